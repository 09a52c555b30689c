#pragma once
#include <QString>
#include <vector>

// Replaces the files of a table as one step. The new files are written beside the old
// ones with the suffix ".new"; a commit marker listing the renames is made durable
// before the first rename. Whoever opens the table next finishes the renames when the
// marker exists, and removes the ".new" files when it does not: either way the table
// is whole, old or new.
namespace dbf::journal {

struct Step {
    QString from; // file to rename, or to remove when to is empty
    QString to;
};

QString newPath(const QString& path);         // path + ".new"
QString markerPath(const QString& dbfPath);   // path + ".commit"

// True when a marker or half-built files of an earlier change lie beside the table.
bool pending(const QString& dbfPath);
enum class Outcome {
    Done,     // every step carried out
    Undone,   // the marker could not be made durable: nothing changed, the new files are removed
    Finished, // a step failed once the marker was durable, but a second try carried them all out
    Pending,  // the marker is durable but the steps are not all carried out: the next open finishes them
};
// Carries out the steps; error says what failed for every outcome but Done.
Outcome commit(const QString& dbfPath, const std::vector<Step>& steps, QString* error);
// Rolls an interrupted change forward (marker present) or back (no marker).
bool recover(const QString& dbfPath, QString* error);

// A table cut back in place to its first records: its header (count and key
// counters) rewritten and the file ended after them. The marker names the cut
// before the first byte moves, so that a cut broken off is finished by the next
// open, like the renames above.
struct Cut {
    QByteArray header; // the whole header as the cut leaves it
    qint64 size = 0;   // the length of the .dbf afterwards, its end mark included
};
// Makes the marker of a cut durable; false, with nothing changed, when it cannot.
bool beginCut(const QString& dbfPath, const Cut& cut, QString* error);
// Carries out the cut on the table's descriptor (any number of times: each gives the same file).
bool carryOutCut(int fd, const Cut& cut);
// Forces the cut to disk and takes the marker away.
bool endCut(const QString& dbfPath, int fd, QString* error);

} // namespace dbf::journal
