/*
 * Writes true into the selez field of table rows and remembers which rows it marked, so that later
 * clearing touches those alone. A list row is first turned into its table row. Marking and
 * clearing write the field first and change the remembered set after, so a write that throws
 * leaves that row's entry as it was.
 */
#include "taxonomy/rules/editmarks.h"

#include "model/checklist.h"
#include "platform/services/errorhook.h"

#include <algorithm>

namespace taxonomy::rules {
namespace {

constexpr char16_t kMark[] = u"selez";

} // namespace

EditMarks::~EditMarks()
{
    // An exception leaving a destructor would end the program, so the failure is reported here
    // instead.
    try {
        clearAll();
    } catch (...) {
        platform::reportError(platform::reportForCurrentException(QStringLiteral("EditMarks"),
                                                                  QStringLiteral("clear selez")));
    }
}

void EditMarks::set(const Mark& mark, bool value)
{
    mark.table->setValue(mark.row, kMark, value);
}

void EditMarks::forget(const Mark& mark)
{
    marks_.erase(std::remove(marks_.begin(), marks_.end(), mark), marks_.end());
}

void EditMarks::add(const Mark& mark)
{
    set(mark, true);
    // A row marked twice is written again but remembered once, so a single clear is enough to drop
    // it.
    if (std::find(marks_.begin(), marks_.end(), mark) == marks_.end())
        marks_.push_back(mark);
}

void EditMarks::remove(const Mark& mark)
{
    if (std::find(marks_.begin(), marks_.end(), mark) == marks_.end())
        return;
    set(mark, false);
    forget(mark);
}

void EditMarks::mark(dbf::Table& table, int row) { add({&table, row}); }
void EditMarks::mark(model::Checklist& checklist, int listRow)
{
    add({&checklist.table(), checklist.tableRowOf(listRow)});
}
void EditMarks::clear(dbf::Table& table, int row) { remove({&table, row}); }

void EditMarks::clearAll()
{
    // Forget each mark only once it is cleared, so a failed write can be retried.
    while (!marks_.empty()) {
        set(marks_.back(), false);
        marks_.pop_back();
    }
}

bool isMarked(const dbf::RecordView& row)
{
    // A source without the field counts as unmarked.
    const int field = row.schema().indexOf(kMark);
    return field >= 0 && row.logical(field);
}

int findMarked(const dbf::RecordSource& source)
{
    for (int row = 0; row < source.rowCount(); ++row) {
        const dbf::RecordView view = source.row(row);
        if (!view.isDeleted() && isMarked(view))
            return row;
    }
    return -1;
}

} // namespace taxonomy::rules
