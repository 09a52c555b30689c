/*
 * Packs named byte arrays into a zip in memory and reads archives back through libzip. ZipWriter
 * only collects entries until bytes() does the libzip work, leaving entries_ untouched. ZipReader
 * opens the archive in its constructor and keeps it open for names() and read(). Ownership shapes
 * the error paths: libzip takes over a source only when the call that receives it succeeds, so a
 * failure must free what is still held here.
 */
#include "zipfile.h"

#include <zip.h>

namespace platform {

namespace {

ZipError damaged() { return ZipError{QStringLiteral("Il file zip è danneggiato o non è un archivio zip.")}; }

} // namespace

bool looksLikeZip(const QByteArray& bytes) { return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06"); }

void ZipWriter::add(const QString& name, const QByteArray& content) { entries_.emplace_back(name, content); }

QByteArray ZipWriter::bytes() const
{
    const ZipError failed{QStringLiteral("L'archivio zip non si è potuto comporre.")};
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target)
        throw failed;
    zip_source_keep(target); // it outlives the archive: the bytes are read from it after closing
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!archive) {
        // Two references to give back: the one from creation, which the failed open did not take,
        // and the one zip_source_keep added.
        zip_source_free(target);
        zip_source_free(target);
        throw failed;
    }
    for (const auto& [name, content] : entries_) {
        // The last argument 0 leaves the bytes with entries_: libzip reads them at zip_close, so
        // content must stay put until then.
        zip_source_t* entry = zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        // ZIP_FL_OVERWRITE makes a name added twice keep the later content.
        if (!entry || zip_file_add(archive, name.toUtf8().constData(), entry, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(entry);
            zip_discard(archive);
            zip_source_free(target);
            throw failed;
        }
    }
    if (zip_close(archive) < 0) {
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(archive);
        zip_source_free(target);
        throw failed;
    }
    QByteArray out;
    if (zip_source_open(target) == 0) {
        zip_source_seek(target, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(target);
        zip_source_seek(target, 0, SEEK_SET);
        if (size > 0) {
            out.resize(qsizetype(size));
            if (zip_source_read(target, out.data(), zip_uint64_t(size)) != size)
                out.clear();
        }
        zip_source_close(target);
    }
    zip_source_free(target);
    if (out.isEmpty())
        throw failed;
    return out;
}

struct ZipReader::Archive {
    zip_t* zip = nullptr;
    ~Archive()
    {
        if (zip)
            zip_discard(zip);
    }
};

ZipReader::ZipReader(const QByteArray& bytes) : bytes_(bytes), archive_(std::make_unique<Archive>())
{
    zip_error_t error;
    zip_error_init(&error);
    // libzip reads straight from bytes_, without a copy; bytes_ is declared before archive_ and so
    // is destroyed after it.
    zip_source_t* source = zip_source_buffer_create(bytes_.constData(), zip_uint64_t(bytes_.size()), 0, &error);
    if (!source)
        throw damaged();
    archive_->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive_->zip) {
        zip_source_free(source);
        throw damaged();
    }
}

// Defaulted here because unique_ptr needs the complete Archive to delete it.
ZipReader::~ZipReader() = default;

QStringList ZipReader::names() const
{
    QStringList names;
    const zip_int64_t count = zip_get_num_entries(archive_->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = zip_get_name(archive_->zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS))
            names << QString::fromUtf8(name);
    return names;
}

std::optional<QByteArray> ZipReader::read(const QString& name, qint64 limit) const
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive_->zip, name.toUtf8().constData(), ZIP_FL_ENC_GUESS, &stat) < 0)
        return std::nullopt;
    // Tested before the buffer is allocated. The default limit is 512 << 20 = 536870912 bytes, and
    // an entry of exactly that size passes.
    if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > zip_uint64_t(limit))
        throw ZipError{QStringLiteral("Il file %1 dell'archivio zip è troppo grande.").arg(name)};
    zip_file_t* file = zip_fopen_index(archive_->zip, stat.index, 0);
    if (!file)
        throw damaged();
    QByteArray content(qsizetype(stat.size), Qt::Uninitialized);
    qsizetype done = 0;
    // zip_fread may deliver less than asked. An entry of 0 bytes skips the loop and returns an
    // empty array, unlike nullopt for a missing one.
    while (done < content.size()) {
        const zip_int64_t got = zip_fread(file, content.data() + done, zip_uint64_t(content.size() - done));
        if (got <= 0)
            break;
        done += qsizetype(got);
    }
    const bool closed = zip_fclose(file) == 0; // a CRC mismatch shows here
    if (done != content.size() || !closed)
        throw damaged();
    return content;
}

} // namespace platform
