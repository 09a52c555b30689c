#include "generations.h"

#include "backup.h"

#include "data/folders.h"
#include "data/handover.h"
#include "platform/dbf/errors.h"
#include "platform/dbf/table_io.h"

#include <QDir>
#include <algorithm>
#include <set>

namespace model::backup {

namespace {

constexpr char kDayFormat[] = "yyyy-MM-dd";
// A generation being written, one being replaced and one being removed.
constexpr char kDraftSuffix[] = ".new";
constexpr char kReplacedSuffix[] = ".old";
constexpr char kRemovedSuffix[] = ".del";

QString backupFolder(const QString& appDir) { return data::folders::path(appDir, data::folders::kBackup); }

// The whole name must match, so "2026-12-25.new" or any other suffixed folder gives an invalid
// date and is not taken for a generation.
QDate dayOf(const QString& folderName)
{
    return QDate::fromString(folderName, QLatin1String(kDayFormat));
}

// The days of the dated folders in Backup (whole or not), newest first.
std::vector<QDate> generationDays(const QString& appDir)
{
    std::vector<QDate> days;
    for (const QString& name : QDir(backupFolder(appDir)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (const QDate day = dayOf(name); day.isValid())
            days.push_back(day);
    std::sort(days.begin(), days.end(), std::greater<>());
    return days;
}

// Opens the three copies of a folder; false when one is missing or does not open.
bool readSet(const QString& folder, StoredSet& set)
{
    // On failure the set may already hold some row counts, so callers drop it. The folder is
    // filled in only once each copy has opened.
    for (const QString& table : backedUpTables()) {
        const QString path = QDir(folder).filePath(copyName(table) + QStringLiteral(".dbf"));
        if (!dbf::io::exists(path))
            return false;
        try {
            set.rows[table] = liveRows(*dbf::Table::open(path, dbf::OpenMode::ReadOnly));
        } catch (const dbf::TableError&) {
            return false;
        }
    }
    set.folder = folder;
    return true;
}

// The text takes in the last system error, so this has to be called right after the failed
// operation, before another file call.
dbf::TableError folderError(const QString& what)
{
    return dbf::TableError(dbf::ErrorCode::WriteFailed, QString(),
                           QStringLiteral("Impossibile %1: %2").arg(what, dbf::io::lastError()));
}

void removeFolder(const QString& path)
{
    if (QDir(path).exists())
        QDir(path).removeRecursively();
}

// Removes a generation by first renaming it, so that a folder cut off halfway is
// never taken for a generation.
void removeGeneration(const QString& folder)
{
    // If the rename fails, the folder stays complete under its own name. If the removal is cut
    // short, the suffix lets finishInterruptedGenerations() complete it.
    const QString doomed = folder + QLatin1String(kRemovedSuffix);
    if (dbf::io::renameFile(folder, doomed))
        removeFolder(doomed);
}

bool isWhole(const QString& folder)
{
    StoredSet set;
    return readSet(folder, set);
}

// A dated folder that is not a whole set is moved aside; false when it is whole.
// A rename that fails leaves it where it is, still not counted.
bool movedAsideUnlessWhole(const QString& appDir, const QDate& day)
{
    const QString folder = generationFolder(appDir, day);
    if (isWhole(folder))
        return false;
    dbf::io::renameFile(folder, freeDatedFolder(appDir, kIncompletePrefix, day));
    return true;
}

} // namespace

// These names are also the keys of the maps given to shrunkTables(), of StoredSet::rows and of the
// tables passed to add(); commit() refuses to go on while one of them is missing.
const QStringList& backedUpTables()
{
    static const QStringList tables = {QStringLiteral("carabidae"), QStringLiteral("wcarabidae"), QStringLiteral("collez")};
    return tables;
}

QString copyName(const QString& table) { return QStringLiteral("bk_") + table; }

QString generationFolder(const QString& appDir, const QDate& day)
{
    return QDir(backupFolder(appDir)).filePath(day.toString(QLatin1String(kDayFormat)));
}

QString freeDatedFolder(const QString& appDir, const char* prefix, const QDate& day)
{
    const QDir backup(backupFolder(appDir));
    const QString base = QLatin1String(prefix) + day.toString(QLatin1String(kDayFormat));
    QString name = base;
    for (int n = 2; backup.exists(name); ++n)
        name = base + QStringLiteral("-%1").arg(n);
    return backup.filePath(name);
}

std::vector<QDate> daysToKeep(std::vector<QDate> days, const QDate& today)
{
    days.erase(std::remove_if(days.begin(), days.end(), [&](const QDate& day) { return day > today; }), days.end());
    std::sort(days.begin(), days.end(), std::greater<>());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    std::set<QDate, std::greater<>> kept;
    for (std::size_t i = 0; i < days.size() && i < std::size_t(kNewestKept); ++i)
        kept.insert(days[i]);
    const QDate thisMonth(today.year(), today.month(), 1);
    for (int back = 1; back <= kMonthsKept; ++back) {
        const QDate first = thisMonth.addMonths(-back);
        const QDate last = first.addMonths(1).addDays(-1);
        // days is newest first: the first one in the month is its newest.
        const auto newest = std::find_if(days.begin(), days.end(),
                                         [&](const QDate& day) { return day >= first && day <= last; });
        if (newest != days.end())
            kept.insert(*newest);
    }
    return {kept.begin(), kept.end()};
}

QString StoredSet::label() const
{
    const QString day = date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("senza data");
    return setAside ? day + QStringLiteral(" (prima del ripristino)") : day;
}

std::vector<StoredSet> storedSets(const QString& appDir)
{
    std::vector<StoredSet> sets;
    const QDir backup(backupFolder(appDir));
    for (const QString& name : backup.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        StoredSet set;
        if (const QDate day = dayOf(name); day.isValid()) {
            set.date = day;
        } else if (name.startsWith(QLatin1String(kSetAsidePrefix))) {
            // prima-del-ripristino-2026-12-25, or -2026-12-25-2 for a later one that day.
            set.date = dayOf(name.mid(int(qstrlen(kSetAsidePrefix)), 10));
            set.setAside = true;
        } else {
            // Folders with the draft, replaced or removed suffix end up here too, so a half-made
            // generation is not offered.
            continue;
        }
        if (readSet(backup.filePath(name), set))
            sets.push_back(std::move(set));
    }
    // The loose copies in Backup are offered only when no dated generation could be read. Sets
    // moved aside by a restore do not count as one.
    const bool anyGeneration = std::any_of(sets.begin(), sets.end(), [](const StoredSet& set) { return !set.setAside; });
    if (!anyGeneration) {
        StoredSet legacy;
        legacy.date = data::handover::readBackupDate(appDir).value.value_or(QDate());
        if (readSet(backup.path(), legacy))
            sets.push_back(std::move(legacy));
    }
    // Newest first; on one day the generation before the sets moved aside, and
    // among those the later restore first.
    std::stable_sort(sets.begin(), sets.end(), [](const StoredSet& a, const StoredSet& b) {
        if (a.date != b.date)
            return a.date > b.date;
        if (a.setAside != b.setAside)
            return !a.setAside;
        // A longer name means a later restore: the one ending in "-2" comes before the one without
        // a number, and "-10" before "-9", which a plain text comparison would reverse.
        return a.folder.size() != b.folder.size() ? a.folder.size() > b.folder.size() : a.folder > b.folder;
    });
    return sets;
}

std::optional<StoredSet> newestGeneration(const QString& appDir, const QDate& today)
{
    for (const QDate& day : generationDays(appDir)) {
        if (day > today)
            continue;
        StoredSet set;
        set.date = day;
        if (readSet(generationFolder(appDir, day), set))
            return set;
    }
    // No whole generation: the copies of Backup itself, made before generations were kept.
    StoredSet legacy;
    legacy.date = data::handover::readBackupDate(appDir).value.value_or(QDate());
    if (readSet(backupFolder(appDir), legacy))
        return legacy;
    return std::nullopt;
}

bool hasStoredSet(const QString& appDir) { return !storedSets(appDir).empty(); }

// Deleted rows are only marked and still count in rowCount(), so they are left out here; otherwise
// a table emptied by deletions would look full.
int liveRows(const dbf::Table& table)
{
    int rows = 0;
    for (int row = 0; row < table.rowCount(); ++row)
        if (!table.isDeleted(row))
            ++rows;
    return rows;
}

QString shrunkTableQuestion(const ShrunkTable& shrunk)
{
    return QStringLiteral("La tabella %1 ha molte meno righe dell'ultima copia di sicurezza (%2 righe contro %3). "
                          "Salvare comunque?")
        .arg(shrunk.table)
        .arg(shrunk.rows)
        .arg(shrunk.newestRows);
}

GenerationWriter::GenerationWriter(const QString& appDir, const QDate& today)
    : appDir_(appDir), today_(today), draft_(generationFolder(appDir, today) + QLatin1String(kDraftSuffix))
{
}

// Clears the draft when the writer is dropped before commit() or after an error. After a
// successful commit the draft has been renamed, so there is nothing left to remove.
GenerationWriter::~GenerationWriter() { removeFolder(draft_); }

std::vector<ShrunkTable> GenerationWriter::shrunkTables(const std::map<QString, const dbf::Table*>& tables) const
{
    std::vector<ShrunkTable> shrunk;
    const std::optional<StoredSet> newest = newestGeneration(appDir_, today_);
    if (!newest)
        return shrunk;
    for (const QString& name : backedUpTables()) {
        const auto table = tables.find(name);
        const auto before = newest->rows.find(name);
        if (table == tables.end() || before == newest->rows.end())
            continue;
        const int rows = liveRows(*table->second);
        if (rows * 2 < before->second)
            shrunk.push_back({name, rows, before->second});
    }
    return shrunk;
}

void GenerationWriter::add(const QString& name, const dbf::Table& table)
{
    // The first table starts a new draft and clears what an earlier run may have left. Since
    // added_ is filled only after a verified copy, a failed first table starts afresh on the next
    // call.
    if (added_.empty()) {
        removeFolder(draft_);
        if (!QDir().mkpath(draft_))
            throw folderError(QStringLiteral("creare la cartella %1").arg(QDir::toNativeSeparators(draft_)));
    }
    const QString path = QDir(draft_).filePath(copyName(name) + QStringLiteral(".dbf"));
    table.copyTo(path);
    // A copy that does not open again, or lost rows on the way, never becomes a generation.
    const int copied = liveRows(*dbf::Table::open(path, dbf::OpenMode::ReadOnly));
    if (copied != liveRows(table))
        throw dbf::TableError(dbf::ErrorCode::Damaged, name,
                              QStringLiteral("La copia della tabella %1 non contiene tutte le sue righe.").arg(name));
    // The address is kept, not a copy: the table must live until commit(), which copies from it
    // again.
    added_[name] = &table;
}

void GenerationWriter::commit()
{
    for (const QString& name : backedUpTables())
        if (!added_.count(name))
            throw dbf::TableError(dbf::ErrorCode::FileNotFound, name,
                                  QStringLiteral("Manca la copia della tabella %1.").arg(name));
    const QString target = generationFolder(appDir_, today_);
    const QString replaced = target + QLatin1String(kReplacedSuffix);
    const QString backup = backupFolder(appDir_);
    // A folder of today that is not a whole set is not ours to replace.
    if (QDir(target).exists())
        movedAsideUnlessWhole(appDir_, today_);
    // A generation of the same day is kept aside until the new one is in place.
    if (QDir(target).exists() && !dbf::io::renameFile(target, replaced))
        throw folderError(QStringLiteral("sostituire la cartella %1").arg(QDir::toNativeSeparators(target)));
    if (!dbf::io::renameFile(draft_, target)) {
        const dbf::TableError error = folderError(QStringLiteral("creare la cartella %1").arg(QDir::toNativeSeparators(target)));
        dbf::io::renameFile(replaced, target);
        throw error;
    }
    dbf::io::syncFolder(backup);
    removeFolder(replaced);

    // The copies in Backup itself are the generation's, under a second name where the disk allows it.
    for (const QString& name : backedUpTables())
        if (!dbf::linkTableFiles(QDir(target).filePath(copyName(name) + QStringLiteral(".dbf")),
                                 QDir(backup).filePath(copyName(name) + QStringLiteral(".dbf"))))
            copyTable(*added_[name], appDir_, copyName(name).toLatin1().constData());

    // Only whole generations count; those dated after today are left alone.
    std::vector<QDate> whole;
    for (const QDate& day : generationDays(appDir_))
        if (day == today_ || (day < today_ && !movedAsideUnlessWhole(appDir_, day)))
            whole.push_back(day);
    const std::vector<QDate> kept = daysToKeep(whole, today_);
    for (const QDate& day : whole)
        if (std::find(kept.begin(), kept.end(), day) == kept.end())
            removeGeneration(generationFolder(appDir_, day));
    dbf::io::syncFolder(backup);
}

void finishInterruptedGenerations(const QString& appDir)
{
    // Must not run while a GenerationWriter is at work on the same Backup folder, since its draft
    // would be removed as a leftover.
    const QDir backup(backupFolder(appDir));
    for (const QString& name : backup.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString path = backup.filePath(name);
        if (name.endsWith(QLatin1String(kDraftSuffix)) || name.endsWith(QLatin1String(kRemovedSuffix))) {
            removeFolder(path);
        } else if (name.endsWith(QLatin1String(kReplacedSuffix))) {
            // Cut off between the two renames: the earlier generation goes back.
            const QString target = path.chopped(int(qstrlen(kReplacedSuffix)));
            // If the day's folder exists, the new generation did get its name and "2026-12-25.old"
            // is surplus. If it does not, that folder is renamed back to "2026-12-25".
            if (QDir(target).exists())
                removeFolder(path);
            else
                dbf::io::renameFile(path, target);
        }
    }
}

} // namespace model::backup
