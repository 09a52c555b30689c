#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace builddata {

// Translations of a GNU gettext catalogue (.mo): message id -> translated text.
// Only singular messages without context are kept; untranslated ones are absent.
class MoCatalog {
public:
    static MoCatalog fromFile(const QString& path); // throws BuildFailure
    static MoCatalog fromBytes(const QByteArray& bytes, const QString& origin);

    std::optional<QString> translate(const QString& id) const;
    int size() const { return int(translations_.size()); }

private:
    QHash<QString, QString> translations_;
};

} // namespace builddata
