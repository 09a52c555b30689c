#pragma once
#include "platform/dbf/table.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

// The dated generations of the periodic backup (Backup/2026-12-25/bk_carabidae.dbf
// and so on; the newest is also in Backup itself under the same names) and the
// sets of tables that a restore moved aside.
namespace model::backup {

inline constexpr char kSetAsidePrefix[] = "prima-del-ripristino-";
// A dated folder that does not hold a whole set goes there, not away: the user
// may have put something in it.
inline constexpr char kIncompletePrefix[] = "incompleta-";
inline constexpr int kNewestKept = 7;
inline constexpr int kMonthsKept = 12;

// The tables a backup copies, by their names in Data.
const QStringList& backedUpTables();
// The name of a table's copy: "bk_carabidae" for "carabidae".
QString copyName(const QString& table);
// Backup/2026-12-25 for that day.
QString generationFolder(const QString& appDir, const QDate& day);
// Backup/<prefix><day>, or -2, -3 ... after it when that one exists already.
QString freeDatedFolder(const QString& appDir, const char* prefix, const QDate& day);

// Of the days that have a whole generation, those kept on today: the 7 newest,
// and the newest of each of the 12 calendar months before today's month. Days
// after today (a clock once set ahead) are neither kept nor counted here: the
// pruning leaves their folders alone. Newest first.
std::vector<QDate> daysToKeep(std::vector<QDate> days, const QDate& today);

// A whole set of copies that can be put back: all three tables open.
struct StoredSet {
    QString folder; // absolute
    QDate date;
    bool setAside = false; // the tables a restore moved aside
    std::map<QString, int> rows; // rows of each table, not counting rows marked deleted
    QString label() const; // "25/12/2026", "25/12/2026 (prima del ripristino)"
};
// Newest first. The dated generations and the sets moved aside; when Backup holds
// no dated generation, its own copies (made before generations were kept) stand
// for one, dated by Backup/ultimo.mem.
std::vector<StoredSet> storedSets(const QString& appDir);
bool hasStoredSet(const QString& appDir);
// The newest whole generation not dated after today (what a new one is
// compared with), if any.
std::optional<StoredSet> newestGeneration(const QString& appDir, const QDate& today);

// Rows of a table not marked deleted.
int liveRows(const dbf::Table& table);

// A table that has lost more than half of its rows against the newest generation.
struct ShrunkTable {
    QString table;
    int rows = 0;
    int newestRows = 0;
};
QString shrunkTableQuestion(const ShrunkTable& shrunk);

// Today's generation. Every copy is written into a draft folder first and checked
// by opening it; only a draft holding all three is swapped in, so a generation is
// never replaced by part of a set or by a copy that does not open. Then the copies
// in Backup itself are replaced and the whole generations beyond those kept
// removed; dated folders up to today that are not whole sets are moved aside to
// Backup/incompleta-<day> instead, and those dated after today left as they are.
class GenerationWriter {
public:
    GenerationWriter(const QString& appDir, const QDate& today);
    ~GenerationWriter(); // a draft not swapped in is removed
    GenerationWriter(const GenerationWriter&) = delete;
    GenerationWriter& operator=(const GenerationWriter&) = delete;

    // The tables among these (by their names in Data) that lost more than half of
    // their rows against the newest generation.
    std::vector<ShrunkTable> shrunkTables(const std::map<QString, const dbf::Table*>& tables) const;
    // Copies the table into the draft; throws dbf::TableError.
    void add(const QString& name, const dbf::Table& table);
    // Swaps the draft in, replaces the copies in Backup itself, removes the old
    // generations; throws dbf::TableError.
    void commit();

private:
    QString appDir_;
    QDate today_;
    QString draft_;
    std::map<QString, const dbf::Table*> added_;
};

// Finishes or undoes a generation swap or removal that was cut off.
void finishInterruptedGenerations(const QString& appDir);

} // namespace model::backup
