#include "damage.h"

#include "folders.h"
#include "layouts.h"
#include "opentables.h"

#include "platform/dbf/table.h"

#include <QDir>

namespace data {

namespace {

bool isDamage(dbf::ErrorCode code)
{
    switch (code) {
    case dbf::ErrorCode::Damaged:
    case dbf::ErrorCode::MemoDamaged:
    case dbf::ErrorCode::MemoMissing:
    case dbf::ErrorCode::NotATable:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<DamagedTable> findDamagedTable(OpenTables& tables)
{
    for (const QString& name : tableNames()) {
        try {
            tables.get(name);
        } catch (const dbf::TableError& error) {
            if (isDamage(error.code()))
                return DamagedTable {name, error.message()};
        }
    }
    return std::nullopt;
}

QString damagedTableMessage(const DamagedTable& damaged)
{
    const QString file = QDir::toNativeSeparators(QStringLiteral("%1/%2.dbf").arg(QLatin1String(folders::kData), damaged.table));
    return QStringLiteral("%1\n\nFile: %2\n\n"
                          "Il programma non usa una tabella danneggiata: viene chiuso senza modificare alcun file.\n"
                          "Sostituire la tabella (con il suo file memo .fpt) con una copia integra, per esempio "
                          "quella della cartella Backup, e avviare di nuovo il programma.")
        .arg(damaged.reason, file);
}

} // namespace data
