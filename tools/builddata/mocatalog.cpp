/*
 * Loads a binary gettext catalogue into a hash for lookups by message id. MoReader settles the
 * byte order from the first word and checks the bounds of each read, while fromBytes walks the two
 * parallel tables of originals and translations with it. A damaged file ends in BuildFailure, not
 * in a partly filled catalogue.
 */
#include "mocatalog.h"
#include "failure.h"

#include <QFile>
#include <QtEndian>

namespace builddata {

namespace {

constexpr quint32 kMagic = 0x950412de;

// Reads the catalogue's 32-bit words in whichever byte order it was written.
class MoReader {
public:
    MoReader(const QByteArray& bytes, const QString& origin) : bytes_(bytes), origin_(origin)
    {
        // Seven 32-bit words, enough for the header words that fromBytes reads up to offset 16.
        if (bytes_.size() < 28)
            fail(QStringLiteral("troppo corto"));
        const quint32 little = qFromLittleEndian<quint32>(bytes_.constData());
        if (little == kMagic)
            bigEndian_ = false;
        else if (qFromBigEndian<quint32>(bytes_.constData()) == kMagic)
            bigEndian_ = true;
        else
            fail(QStringLiteral("non è un catalogo .mo"));
    }

    quint32 word(qint64 offset) const
    {
        // Offsets are 64-bit, so sums of 32-bit values from the file cannot wrap round and pass
        // this test.
        if (offset < 0 || offset + 4 > bytes_.size())
            fail(QStringLiteral("tabella fuori dal file"));
        const char* at = bytes_.constData() + offset;
        return bigEndian_ ? qFromBigEndian<quint32>(at) : qFromLittleEndian<quint32>(at);
    }

    // The string described by the (length, offset) pair at entry.
    QByteArray string(qint64 entry) const
    {
        const qint64 length = word(entry);
        const qint64 offset = word(entry + 4);
        // In a file of 100 bytes, a text of length 9 at offset 90 passes, with its NUL at 99;
        // length 10 is refused.
        if (offset + length >= bytes_.size()) // the terminating NUL must be inside too
            fail(QStringLiteral("testo fuori dal file"));
        return bytes_.mid(offset, length);
    }

    [[noreturn]] void fail(const QString& why) const
    {
        throw BuildFailure(QStringLiteral("%1: catalogo non valido (%2)").arg(origin_, why));
    }

private:
    // A reference, so the bytes must outlive the reader.
    const QByteArray& bytes_;
    QString origin_;
    bool bigEndian_ = false;
};

} // namespace

MoCatalog MoCatalog::fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BuildFailure(QStringLiteral("%1: impossibile leggere il file").arg(path));
    return fromBytes(file.readAll(), path);
}

MoCatalog MoCatalog::fromBytes(const QByteArray& bytes, const QString& origin)
{
    const MoReader reader(bytes, origin);
    const quint32 revision = reader.word(4);
    // The upper half is the major revision, accepted as 0 or 1; the lower half is ignored.
    if ((revision >> 16) > 1)
        reader.fail(QStringLiteral("revisione %1 sconosciuta").arg(revision >> 16));
    const qint64 count = reader.word(8);
    const qint64 originals = reader.word(12);
    const qint64 translations = reader.word(16);

    MoCatalog catalog;
    // Entry i takes 8 bytes in each table. A count too large for the file ends in fail() at the
    // first entry outside it.
    for (qint64 i = 0; i < count; ++i) {
        const QByteArray id = reader.string(originals + 8 * i);
        const QByteArray text = reader.string(translations + 8 * i);
        if (id.isEmpty() && text.contains("charset=") && !text.toLower().contains("charset=utf-8"))
            reader.fail(QStringLiteral("codifica diversa da UTF-8"));
        // The empty id is the header; a context (EOT) or plural forms (NUL) are not looked up here.
        if (id.isEmpty() || id.contains('\x04') || id.contains('\0') || text.isEmpty())
            continue;
        catalog.translations_.insert(QString::fromUtf8(id), QString::fromUtf8(text));
    }
    return catalog;
}

// Matches the id exactly. A missing id gives nullopt rather than the id itself, which lets
// buildStati chain its fallbacks.
std::optional<QString> MoCatalog::translate(const QString& id) const
{
    const auto found = translations_.constFind(id);
    if (found == translations_.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace builddata
