#include "backup.h"

#include "data/folders.h"
#include "data/handover.h"
#include "platform/dbf/errors.h"
#include "platform/dbf/journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace model::backup {
namespace {

// The companion of a table file with another suffix, whatever its case; empty when missing.
QString companion(const QString& dbfPath, const char* suffix)
{
    const QFileInfo info(dbfPath);
    const QString wanted = info.completeBaseName() + u'.' + QLatin1String(suffix);
    for (const QString& entry : info.dir().entryList(QDir::Files))
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return info.dir().filePath(entry);
    return {};
}

[[noreturn]] void fail(const QString& table, const QString& why)
{
    throw dbf::TableError(dbf::ErrorCode::WriteFailed, table,
                          QStringLiteral("Impossibile scrivere la copia di sicurezza di %1: %2").arg(table, why));
}

// A byte copy forced to disk before it takes part in the swap.
void copyDurably(const QString& from, const QString& to, const QString& table)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        fail(table, source.errorString());
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(table, target.errorString());
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() && source.error() != QFile::NoError)
            fail(table, source.errorString());
        if (target.write(chunk) != chunk.size())
            fail(table, target.errorString());
    }
    if (!target.flush() || ::fsync(target.handle()) != 0)
        fail(table, target.errorString());
}

bool hasDeletedRows(const dbf::Table& table)
{
    for (int r = 0; r < table.rowCount(); ++r)
        if (table.isDeleted(r))
            return true;
    return false;
}

} // namespace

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

void copyTable(const dbf::Table& table, const QString& appDir, const char* name)
{
    data::folders::ensure(appDir, data::folders::kBackup);
    const QString target = data::folders::filePath(appDir, data::folders::kBackup,
                                                   QString::fromLatin1(name) + QStringLiteral(".dbf"));
    QString why;
    if (dbf::journal::pending(target) && !dbf::journal::recover(target, &why))
        fail(table.name(), why);

    const QString memoTarget = data::folders::filePath(appDir, data::folders::kBackup,
                                                       QString::fromLatin1(name) + QStringLiteral(".fpt"));
    std::vector<dbf::journal::Step> steps;
    const QString dbfNew = dbf::journal::newPath(target);
    copyDurably(table.path(), dbfNew, table.name());
    steps.push_back({dbfNew, target});
    const QString memo = companion(table.path(), "fpt");
    if (!memo.isEmpty()) {
        const QString memoNew = dbf::journal::newPath(memoTarget);
        copyDurably(memo, memoNew, table.name());
        steps.push_back({memoNew, memoTarget});
    } else if (QFile::exists(memoTarget)) {
        steps.push_back({memoTarget, QString()});
    }
    // Index files of an older copy would describe other rows.
    const QString staleIndex = companion(target, "cdx");
    if (!staleIndex.isEmpty())
        steps.push_back({staleIndex, QString()});
    if (!dbf::journal::commit(target, steps, &why))
        fail(table.name(), why);

    // Rows marked deleted are not part of a copy; packing is itself one swap.
    if (hasDeletedRows(table)) {
        std::unique_ptr<dbf::Table> copy = dbf::Table::open(target, dbf::OpenMode::Exclusive);
        copy->pack();
        copy->close();
    }
}

} // namespace model::backup
