#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

namespace output {

// A zip archive of stored (uncompressed) entries, as every unzip tool and
// data portal reads it.
class ZipArchive {
public:
    void add(const QString& name, const QByteArray& content);
    QByteArray bytes() const;

private:
    struct Entry {
        QByteArray name;
        QByteArray content;
        quint32 crc;
    };
    std::vector<Entry> entries_;
};

quint32 crc32Of(const QByteArray& data);

} // namespace output
