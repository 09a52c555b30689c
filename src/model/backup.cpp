#include "backup.h"

#include "data/folders.h"
#include "data/handover.h"

namespace model::backup {

bool dropUnreadableDateFile(const QString& appDir)
{
    if (!data::handover::readBackupDate(appDir).unreadable)
        return false;
    return data::handover::remove(appDir, data::handover::kBackupDate);
}

bool due(const QString& appDir, const QDate& today)
{
    const data::handover::Reading<QDate> last = data::handover::readBackupDate(appDir);
    if (!last.value)
        return true;
    return *last.value < today.addDays(-2);
}

namespace {

QString copyPath(const QString& appDir, const char* name)
{
    return data::folders::filePath(appDir, data::folders::kBackup, QString::fromLatin1(name) + QStringLiteral(".dbf"));
}

} // namespace

void finishInterruptedCopies(const QString& appDir)
{
    // One that cannot be finished now is finished by the next copy onto it, which
    // refuses to go on otherwise.
    for (const char* name : {kCollez, kWorld, kItalian})
        dbf::finishInterruptedChange(copyPath(appDir, name));
}

void copyTable(const dbf::Table& table, const QString& appDir, const char* name)
{
    data::folders::ensure(appDir, data::folders::kBackup);
    table.copyTo(copyPath(appDir, name));
}

} // namespace model::backup
