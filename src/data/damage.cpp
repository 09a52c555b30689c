/*
 * Separates the engine's error codes for damaged files from all others, and words the message for
 * a damaged table.
 */
#include "damage.h"

#include "folders.h"

#include <QDir>

namespace data {

bool isDamage(dbf::ErrorCode code)
{
    switch (code) {
    case dbf::ErrorCode::Damaged:
    case dbf::ErrorCode::MemoDamaged:
    case dbf::ErrorCode::MemoMissing:
    case dbf::ErrorCode::NotATable:
        return true;
    // A code not listed above is no damage, so a new damage code has to be added to the list.
    default:
        return false;
    }
}

QString damagedTableMessage(const DamagedTable& damaged)
{
    // For "carabidae" this gives Data\carabidae.dbf on Windows.
    const QString file = QDir::toNativeSeparators(QStringLiteral("%1/%2.dbf").arg(QLatin1String(folders::kData), damaged.table));
    return QStringLiteral("%1\n\nFile: %2\n\n"
                          "Il programma non usa una tabella danneggiata: viene chiuso senza modificare alcun file.\n"
                          "Sostituire la tabella (con il suo file memo .fpt) con una copia integra, per esempio "
                          "quella della cartella Backup, e avviare di nuovo il programma.")
        .arg(damaged.reason, file);
}

} // namespace data
