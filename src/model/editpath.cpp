/*
 * Turns a user's change into record writes on up to three tables and keeps it as a command made of
 * before and after images, so that undo and redo only have to put images back. A Change merely
 * collects writes, appends and removals; EditPath::write() checks the values, writes the rows,
 * rolls them back on a table error and stores the command. Undo and redo run through step() and
 * restore(). Both routes end alike: relist() moves rows into or out of the working lists, then
 * settle() refreshes the row flags and announces the change. Tables, checklists and write stamps
 * share one index, int(Side).
 */
#include "editpath.h"

#include "checklist.h"
#include "entrycheck.h"

#include "platform/dbf/errors.h"

#include <QVarLengthArray>
#include <stdexcept>

namespace model {
namespace {

// The constructor with a length copies the bytes, so an image stays as it was when the row is
// written later. It covers the whole record, the deletion mark in byte 0 included.
QByteArray imageOf(const dbf::Table& table, int row)
{
    return QByteArray(table.row(row).bytes(), table.schema().recordLength());
}

// Whether the value would store what the row holds already (a memo by its text).
bool alreadyStored(const dbf::Table& table, int row, int field, const QVariant& value)
{
    const dbf::Field& f = table.schema().field(field);
    if (f.isMemo())
        return table.memoText(row, field) == value.toString();
    // The value goes through the field's own encoding and back before it is compared, so a
    // difference that the encoding drops does not count as a change. encodeValue can throw for a
    // value that does not fit; write() calls this only after checkEntry() has accepted the value.
    QVarLengthArray<char, 256> encoded(f.width);
    dbf::encodeValue(f, value, table.codePage(), table.name(), encoded.data());
    return dbf::decodeValue(f, encoded.data(), table.codePage()) == table.value(row, field);
}

// Compares raw record bytes, so both images must be full records of this table: a shorter one
// would break the bounds that sliced() requires.
bool namesDiffer(const dbf::Table& table, const QByteArray& a, const QByteArray& b)
{
    for (const dbf::Field& f : table.schema().fields())
        if (isNameField(f.name) && QByteArrayView(a).sliced(f.offset, f.width) != QByteArrayView(b).sliced(f.offset, f.width))
            return true;
    return false;
}

} // namespace

bool isNameField(QStringView field)
{
    static const char16_t* const names[] = {u"ordine", u"famiglia", u"subfam", u"genere", u"subgen",
                                            u"specie", u"subsp",    u"taxa",   u"taxon"};
    for (const char16_t* name : names)
        if (field.compare(QStringView(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// One row of a side gets one Write, however often set() is called for it. Field names match
// without regard to case: "Numero" set to 3 and then "numero" set to 4 leaves a single entry,
// under the first spelling, with the value 4.
void Change::set(Side side, int tableRow, const dbf::RowValues& values)
{
    Write* write = nullptr;
    for (Write& w : writes_)
        if (w.side == side && w.row == tableRow)
            write = &w;
    if (!write)
        write = &writes_.emplace_back(Write{side, tableRow, {}});
    for (const auto& [field, value] : values) {
        bool replaced = false;
        for (auto& [name, old] : write->values)
            if (name.compare(field, Qt::CaseInsensitive) == 0) {
                old = value;
                replaced = true;
            }
        if (!replaced)
            write->values.emplace_back(field, value);
    }
}

// The number returned counts from 0 and stays valid because appends are only added at the end. It
// is what landOnAppended() expects, and it also indexes appendedRows() after the change is
// written.
int Change::append(Side side, const dbf::RowValues& values, bool listed)
{
    appends_.push_back(Append{side, values, listed});
    return int(appends_.size()) - 1;
}

void Change::remove(Side side, int tableRow, const dbf::RowValues& values)
{
    removals_.push_back(Removal{side, tableRow, values});
}

bool ChangeNotice::touches(Side side) const
{
    for (const Row& row : rows)
        if (row.side == side)
            return true;
    return false;
}

bool ChangeNotice::touches(Side side, int tableRow) const
{
    for (const Row& row : rows)
        if (row.side == side && row.tableRow == tableRow)
            return true;
    return false;
}

// The order of the tables must follow the enum Side (Italian 0, World 1, Collection 2), since
// every lookup uses int(side) as the index.
EditPath::EditPath(dbf::Table* carabidae, dbf::Table* wcarabidae, dbf::Table* collez, RefreshFlags& flags)
    : tables_{carabidae, wcarabidae, collez}, flags_(flags)
{
}

EditPath::~EditPath() = default;

// A side without a table throws a logic_error, which the handlers for TableError in this class let
// through. In write() the checks ask for the table of each row first, so the exception comes
// before any row is written.
dbf::Table& EditPath::table(Side side)
{
    if (!tables_[int(side)])
        throw std::logic_error("the edit path has no table for this side");
    return *tables_[int(side)];
}

EditResult EditPath::apply(const Change& change) { return write(change, true); }

EditResult EditPath::applyOutsideHistory(const Change& change) { return write(change, false); }

EditResult EditPath::write(const Change& change, bool recorded)
{
    if (!recorded && (!change.appends().empty() || !change.removals().empty()))
        throw std::logic_error("an appended or removed row is always a command of its own");
    // Emptied before the checks, so that after a refused or unchanged change the caller does not
    // find the rows of an earlier one.
    appendedRows_.clear();
    // Every value is checked before anything is written.
    for (const Change::Write& write : change.writes()) {
        const dbf::Table& target = table(write.side);
        for (const auto& [field, value] : write.values)
            if (std::optional<QString> refusal = checkEntry(target, field, value))
                return EditResult(EditOutcome::Refused, *refusal);
    }
    for (const Change::Append& append : change.appends()) {
        const dbf::Table& target = table(append.side);
        for (const auto& [field, value] : append.values)
            if (std::optional<QString> refusal = checkEntry(target, field, value))
                return EditResult(EditOutcome::Refused, *refusal);
    }
    for (const Change::Removal& removal : change.removals()) {
        const dbf::Table& target = table(removal.side);
        for (const auto& [field, value] : removal.values)
            if (std::optional<QString> refusal = checkEntry(target, field, value))
                return EditResult(EditOutcome::Refused, *refusal);
    }
    // Only values that differ from the stored ones are kept, and a row with none left is dropped.
    // Setting three fields of which one is new therefore writes that one field.
    std::vector<Change::Write> pending;
    for (const Change::Write& write : change.writes()) {
        const dbf::Table& target = table(write.side);
        Change::Write changed{write.side, write.row, {}};
        for (const auto& [field, value] : write.values)
            if (!alreadyStored(target, write.row, target.requireField(field), value))
                changed.values.emplace_back(field, value);
        if (!changed.values.empty())
            pending.push_back(std::move(changed));
    }
    // Returning here keeps a change without effect out of the history: no empty undo step appears,
    // and commands waiting for a redo are not discarded.
    if (pending.empty() && change.appends().empty() && change.removals().empty())
        return EditOutcome::Unchanged;

    Command command{change.origin(), change.description(), {}, change.landing()};
    // Must be read before the first write: settle() hands these stamps to the row flags as the
    // state the tables had before this change.
    const Stamps stampsBefore = stamps();
    std::vector<int> appended;
    try {
        for (const Change::Write& write : pending) {
            dbf::Table& target = table(write.side);
            const QByteArray before = imageOf(target, write.row);
            target.setValues(write.row, write.values);
            // The after image is read back from the table, not built from the values, so that redo
            // restores exactly the bytes that setValues left.
            command.rows.push_back(RowImage{write.side, write.row, before, imageOf(target, write.row)});
        }
        for (const Change::Append& append : change.appends()) {
            dbf::Table& target = table(append.side);
            const int row = target.append(append.values);
            QByteArray after = imageOf(target, row);
            QByteArray before = after;
            before[0] = '*'; // the deletion mark: undone, the row is gone from every search
            command.rows.push_back(RowImage{append.side, row, before, after, true, false, append.listed});
            appended.push_back(row);
        }
        for (const Change::Removal& removal : change.removals()) {
            dbf::Table& target = table(removal.side);
            const QByteArray before = imageOf(target, removal.row);
            QByteArray after;
            try {
                if (!removal.values.empty())
                    target.setValues(removal.row, removal.values);
                // The image is taken once the values are in the row and is then marked, so a
                // single after image carries both the values and the deletion.
                after = imageOf(target, removal.row);
                after[0] = '*';
                target.restoreRecord(removal.row, after);
            } catch (const dbf::TableError&) {
                // Its values may be written already: the row goes back with the others.
                command.rows.push_back(RowImage{removal.side, removal.row, before, before, false, true});
                // Passed on to the outer handler, which puts back this row and all those written
                // before it.
                throw;
            }
            command.rows.push_back(RowImage{removal.side, removal.row, before, after, false, true});
        }
    } catch (const dbf::TableError& error) {
        // The rows written so far go back as they were: the change is all or nothing.
        for (auto image = command.rows.rbegin(); image != command.rows.rend(); ++image) {
            // Each row has its own try, so one that cannot be put back does not keep the rest from
            // being restored. Going backwards matters when a change both sets and removes the same
            // row: its oldest image has to be written last. An appended row goes back to its
            // before image, which leaves it in the table marked deleted.
            try {
                table(image->side).restoreRecord(image->row, image->before);
            } catch (const dbf::TableError&) {
            }
        }
        return EditResult(EditOutcome::Refused,
                          QStringLiteral("La modifica non è stata salvata.\n%1").arg(error.message()));
    }
    // The key of an appended row can only be read now that the row exists; it replaces any landing
    // set with landOn(). The cast to size_t turns a negative number into a huge one, so the one
    // comparison rejects both ends. A side without an attached checklist gets no landing this way,
    // as the key field comes from its list.
    if (const std::optional<int> index = change.landingAppend(); index && size_t(*index) < appended.size()) {
        const Side side = change.appends()[size_t(*index)].side;
        if (Checklist* checklist = checklists_[int(side)])
            command.landing = Change::Landing{
                side, table(side).value(appended[size_t(*index)], checklist->list().keyField()).toLongLong()};
    }
    appendedRows_ = appended;
    bool namesChanged = false;
    // The two images of an appended row differ only in the deletion mark, which namesDiffer() does
    // not look at, so comesOrGoes() has to be asked as well.
    for (const RowImage& image : command.rows) // a row come or gone changes the lists as a name does
        namesChanged = namesChanged || image.comesOrGoes() || namesDiffer(table(image.side), image.before, image.after);
    // Runs before the command is moved into the history, because it may set the listed mark of an
    // image, and before settle(), so that listeners find the lists already up to date.
    relist(command.rows);
    if (!recorded) {
        for (const Change::Write& write : pending) {
            const dbf::Table& target = table(write.side);
            // Goes through the whole history, commands waiting for a redo included, and patches
            // both images of the row. If a command on row 12 changed another field, undoing it
            // rewrites the full record of row 12, and without the patch that would also bring back
            // the old value of this field.
            for (Command& held : commands_)
                for (RowImage& image : held.rows)
                    if (image.side == write.side && image.row == write.row)
                        for (const auto& [field, value] : write.values) {
                            const dbf::Field& f = target.schema().field(target.requireField(field));
                            if (f.isMemo())
                                continue; // a memo's image holds a block number, not the text
                            for (QByteArray* bytes : {&image.before, &image.after})
                                dbf::encodeValue(f, value, target.codePage(), target.name(), bytes->data() + f.offset);
                        }
        }
        settle(command.rows, change.origin(), namesChanged, stampsBefore);
        return EditOutcome::Written;
    }
    // A new change drops the commands that were undone. With five commands and two undone, done_
    // is 3: the last two go, the new one becomes the fourth and done_ becomes 4.
    commands_.resize(size_t(done_));
    commands_.push_back(std::move(command));
    ++done_;
    // The rows are read from the history because command has been moved from.
    settle(commands_.back().rows, change.origin(), namesChanged, stampsBefore);
    return EditOutcome::Written;
}

void EditPath::restore(const Command& command, bool before)
{
    std::vector<const RowImage*> order;
    for (const RowImage& image : command.rows)
        order.push_back(&image);
    // A row can occur twice, once for its values and once for its removal. With images A to B and
    // then B to C, undo must write B first and A last; in forward order the row would end as B.
    if (before)
        std::reverse(order.begin(), order.end());
    size_t written = 0;
    try {
        for (; written < order.size(); ++written)
            table(order[written]->side)
                .restoreRecord(order[written]->row, before ? order[written]->before : order[written]->after);
    } catch (const dbf::TableError&) {
        // Puts back only the rows that succeeded, last one first: if the third write fails,
        // written is 2 and the loop restores entries 1 and 0.
        for (size_t i = written; i-- > 0;) {
            try {
                table(order[i]->side).restoreRecord(order[i]->row, before ? order[i]->after : order[i]->before);
            } catch (const dbf::TableError&) {
            }
        }
        throw;
    }
}

HistoryStep EditPath::step(bool undo)
{
    HistoryStep result;
    if (undo ? !canUndo() : !canRedo())
        return result;
    // Undo takes the last applied command, redo the first one not applied: with done_ at 3 these
    // are commands_[2] and commands_[3].
    const Command& command = commands_[size_t(undo ? done_ - 1 : done_)];
    const Stamps before = stamps();
    try {
        restore(command, undo);
    } catch (const dbf::TableError& error) {
        result.message = QStringLiteral("%1 non è riuscito.\n%2")
                             .arg(undo ? QStringLiteral("L'annullamento") : QStringLiteral("Il ripristino"),
                                  error.message());
        return result;
    }
    // Moved only after every image is written, so a failed step leaves the history where it was
    // and can be tried again. It also precedes the announcement, so listeners asking canUndo() or
    // canRedo() get the new state.
    done_ += undo ? -1 : 1;
    bool namesChanged = false;
    for (const RowImage& image : command.rows) // a row come or gone changes the lists as a name does
        namesChanged = namesChanged || image.comesOrGoes() || namesDiffer(table(image.side), image.before, image.after);
    result.done = true;
    result.notice = (undo ? QStringLiteral("Annullato: ") : QStringLiteral("Ripristinato: ")) + command.description;
    result.landing = command.landing;
    relist(command.rows);
    settle(command.rows, command.origin, namesChanged, before);
    return result;
}

HistoryStep EditPath::undo() { return step(true); }
HistoryStep EditPath::redo() { return step(false); }

void EditPath::clearHistory()
{
    commands_.clear();
    done_ = 0;
}

EditPath::Stamps EditPath::stamps() const
{
    Stamps out{};
    for (int side = 0; side < 3; ++side)
        out[size_t(side)] = tables_[side] ? tables_[side]->writeStamp() : 0;
    return out;
}

// Compares the deletion mark in the table with the presence in the list, and acts only where the
// two disagree. It therefore serves a new change, an undo and a redo alike, and a row that the
// list already shows is not added twice.
void EditPath::relist(const std::vector<RowImage>& rows)
{
    int cameOrWent[3] = {0, 0, 0};
    for (const RowImage& image : rows) {
        Checklist* checklist = checklists_[int(image.side)];
        if (!image.comesOrGoes() || !checklist)
            continue;
        WorkingList& list = checklist->list();
        const int listRow = list.listRowOfTableRow(image.row);
        const bool deleted = table(image.side).isDeleted(image.row);
        if (deleted && listRow >= 0) {
            // Remembered because the row was on the list when it was deleted, whether or not it
            // was appended as listed; the step that brings it back reads this mark.
            image.listed = true;
            const bool wasCurrent = list.current() == listRow;
            list.remove(listRow);
            list.rowsChanged();
            if (wasCurrent)
                list.goFirst();
            --cameOrWent[int(image.side)];
        } else if (!deleted && listRow < 0 && image.listed) {
            list.append(image.row);
            list.rowsChanged();
            ++cameOrWent[int(image.side)];
        }
    }
    // The checklist hears the net count for its side: two rows gone and one come gives -1. A count
    // other than 0 implies an attached checklist, since rows without one were skipped above.
    for (int side = 0; side < 3; ++side)
        if (cameOrWent[side] != 0)
            checklists_[side]->rowsCameOrWent(cameOrWent[side]);
}

// Expects the rows to be written and relisted already. The collection has no row flags or rebuild
// flag here, so its changes are known only through the notice.
void EditPath::settle(const std::vector<RowImage>& rows, Side origin, bool namesChanged, const Stamps& before)
{
    ChangeNotice notice;
    notice.namesChanged = namesChanged;
    bool sideTouched[3] = {false, false, false};
    std::vector<int> rowsOf[3];
    for (const RowImage& image : rows) {
        notice.rows.push_back({image.side, image.row});
        sideTouched[int(image.side)] = true;
        rowsOf[int(image.side)].push_back(image.row);
    }
    // The rows written are read again into the row flags, which then need no full pass.
    for (Side side : {Side::Italian, Side::World})
        if (Checklist* checklist = checklists_[int(side)]; checklist && sideTouched[int(side)])
            checklist->digest().flags().rowsWritten(rowsOf[int(side)], before[size_t(int(side))]);
    if (namesChanged)
        for (Side side : {Side::Italian, Side::World})
            if (Checklist* checklist = checklists_[int(side)]; checklist && sideTouched[int(side)]) {
                checklist->noteTableChanged();
                checklist->list().rowsChanged();
            }
    // A change that reached the other checklist: its grid catches up when shown.
    if (sideTouched[int(Side::Italian)] && origin != Side::Italian)
        flags_.igridrefresh = true;
    if (sideTouched[int(Side::World)] && origin != Side::World)
        flags_.wgridrefresh = true;
    // Comes last, when flags and lists are settled. The notice holds its own copies of the row
    // numbers, so it does not depend on the history, which a listener might change.
    emit notifier_.changed(notice);
}

} // namespace model
