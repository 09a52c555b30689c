#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// Zip archives held in memory, read and written through libzip.
namespace platform {

// What libzip could not do, in Italian for the user.
struct ZipError {
    QString message;
};

// Whether the bytes begin as a zip archive does.
bool looksLikeZip(const QByteArray& bytes);

// An archive built entry by entry (deflated), as every unzip tool and data portal reads it.
class ZipWriter {
public:
    void add(const QString& name, const QByteArray& content);
    // Throws ZipError when libzip fails.
    QByteArray bytes() const;

private:
    std::vector<std::pair<QString, QByteArray>> entries_;
};

// The entries of an archive. The constructor throws ZipError for bytes that
// are no zip or a damaged one.
class ZipReader {
public:
    explicit ZipReader(const QByteArray& bytes);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    QStringList names() const;
    // The entry's content; nullopt when it is missing. Throws ZipError when
    // it cannot be read back (a damaged entry) or would be larger than limit.
    std::optional<QByteArray> read(const QString& name, qint64 limit = qint64(512) << 20) const;

private:
    struct Archive;
    QByteArray bytes_;
    std::unique_ptr<Archive> archive_;
};

} // namespace platform
