#include "leftovers.h"

#include "folders.h"
#include "handover.h"

#include "platform/atomicfile.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/table.h"
#include "platform/dbf/table_io.h"

#include <QDir>

namespace data::leftovers {

namespace {

// Every file of the tables named (base names), whatever the extension: the
// table, its memo and index, and the ".new" or ".commit" files of a change to it.
void removeTables(const QString& folder, const QStringList& tables)
{
    const QDir dir(folder);
    QStringList patterns;
    for (const QString& table : tables)
        patterns << table + QStringLiteral(".*");
    for (const QString& name : dir.entryList(patterns, QDir::Files | QDir::Hidden))
        dbf::io::removeFile(dir.filePath(name));
}

} // namespace

void removeDataUpdateFiles(const QString& appDir)
{
    removeTables(folders::path(appDir, folders::kTemp), {QStringLiteral("agg_carabidae"), QStringLiteral("agg_wcarabidae")});
    // The new tables are renamed into place by the commit beside carabidae: while
    // it waits to be carried out, they are the update itself.
    const QString italian = dbf::io::existingSpelling(folders::filePath(appDir, folders::kData, QStringLiteral("carabidae.dbf")));
    if (!dbf::io::exists(dbf::journal::markerPath(italian)))
        removeTables(folders::path(appDir, folders::kData), {QStringLiteral("carabidae_agg"), QStringLiteral("wcarabidae_agg")});
}

void removeAll(const QString& appDir)
{
    removeDataUpdateFiles(appDir);
    removeTables(folders::path(appDir, folders::kTemp), {QStringLiteral("dedupl_wcarabidae")});
    // A window's outcome that its grid never read would be taken for a new one.
    for (const char* file : {handover::kDeletedTaxon, handover::kWorldMatch, handover::kCaptureData, handover::kTaxonToModify})
        handover::remove(appDir, file);
    dbf::removeTableFiles(handover::path(appDir, handover::kNewItalianTaxon));
    platform::removeInterruptedWrites(appDir);
    for (const char* folder : {folders::kData, folders::kTemp, folders::kLists, folders::kBackup})
        platform::removeInterruptedWrites(folders::path(appDir, folder));
}

} // namespace data::leftovers
