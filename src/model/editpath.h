#pragma once
#include "editresult.h"

#include "platform/dbf/table.h"

#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace model {

class Checklist;
// The rebuild flags of the main window.
struct RefreshFlags {
    bool igridrefresh = true; // the Italian list must be rebuilt when its page is next shown
    bool wgridrefresh = true; // Italian edits were copied into the world list
};

// The three tables whose changes are the user's and can be undone.
enum class Side { Italian, World, Collection };

// One user change as a set of row writes, checked and applied as a whole.
class Change {
public:
    // description: what the change did, as the undo notice names it ("N° di Carabus italicus").
    Change(Side origin, QString description) : origin_(origin), description_(std::move(description)) {}

    // Values for a table row; later values for the same row and field replace earlier ones.
    void set(Side side, int tableRow, const dbf::RowValues& values);
    // A new row of the side's table, appended when the change is applied (the
    // table gives it its key); listed: it joins that side's working list too,
    // whatever its filters. Undo marks it deleted and takes it off the list;
    // redo brings both back. For the collection, whose rows no list keeps by
    // number, undo takes rows still last in the table off it instead, so that
    // the table is byte for byte what it was. Returns its number among the change's appends.
    int append(Side side, const dbf::RowValues& values, bool listed = false);
    // A row of the side's table marked deleted when the change is applied,
    // after the values are written to it; it leaves every working list at
    // once. Undo puts back its image and its list row, redo deletes it again.
    void remove(Side side, int tableRow, const dbf::RowValues& values = {});
    // The row that undo and redo bring back into view.
    void landOn(Side side, qint64 key) { landing_ = Landing{side, key}; }
    // The same for a row the change appends (its key is known once it is written).
    void landOnAppended(int append) { landingAppend_ = append; }

    struct Write {
        Side side;
        int row;
        dbf::RowValues values;
    };
    struct Landing {
        Side side;
        qint64 key;
    };
    struct Append {
        Side side;
        dbf::RowValues values;
        bool listed;
    };
    struct Removal {
        Side side;
        int row;
        dbf::RowValues values;
    };
    Side origin() const { return origin_; }
    const QString& description() const { return description_; }
    const std::vector<Write>& writes() const { return writes_; }
    const std::vector<Append>& appends() const { return appends_; }
    const std::vector<Removal>& removals() const { return removals_; }
    const std::optional<Landing>& landing() const { return landing_; }
    std::optional<int> landingAppend() const { return landingAppend_; }

private:
    Side origin_;
    QString description_;
    std::vector<Write> writes_;
    std::vector<Append> appends_;
    std::vector<Removal> removals_;
    std::optional<Landing> landing_;
    std::optional<int> landingAppend_;
};

// What a change, an undo or a redo touched, as every grid, counter and panel hears it.
struct ChangeNotice {
    struct Row {
        Side side;
        int tableRow;
    };
    std::vector<Row> rows;
    bool namesChanged = false; // a field of the orderings or filters: the lists were sorted again
    bool touches(Side side) const;
    bool touches(Side side, int tableRow) const;
};

class EditNotifier : public QObject {
    Q_OBJECT
signals:
    void changed(const model::ChangeNotice& notice);
};

// The outcome of an undo or a redo.
struct HistoryStep {
    bool done = false;
    QString notice;  // "Annullato: ..." / "Ripristinato: ..."
    QString message; // why it could not be done (a failed write), for a message box
    std::optional<Change::Landing> landing;
};

// The one way a window changes carabidae, wcarabidae and collez: each change
// is checked first (code page, width), then written in one place (the table
// rows, and with them every working list showing them; the list orderings and
// digest when a name field moved; the rebuild flags), kept as one undoable
// command with the before- and after-images of every row it touched, and
// announced through the notifier.
class EditPath {
public:
    // The tables of the three sides (a side a caller never edits may be null).
    EditPath(dbf::Table* carabidae, dbf::Table* wcarabidae, dbf::Table* collez, RefreshFlags& flags);
    ~EditPath();
    EditPath(const EditPath&) = delete;
    EditPath& operator=(const EditPath&) = delete;

    void attach(Side side, Checklist* checklist) { checklists_[int(side)] = checklist; }
    dbf::Table& table(Side side);
    EditNotifier& notifier() { return notifier_; }

    EditResult apply(const Change& change);
    // A change that is no command of its own (the document marker, which
    // follows links that undo does not touch): checked, written and announced
    // like any other, and carried into the images the history holds of its
    // rows, so that no undo or redo brings back the value it replaced. Row
    // writes only: an appended row is always a command of its own.
    EditResult applyOutsideHistory(const Change& change);
    // The table rows of the last applied change's appends, in their order.
    const std::vector<int>& appendedRows() const { return appendedRows_; }

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return size_t(done_) < commands_.size(); }
    HistoryStep undo();
    HistoryStep redo();
    // The commands name rows by number: after a compaction they name nothing.
    void clearHistory();

private:
    struct RowImage {
        Side side;
        int row;
        QByteArray before; // an appended row: its image marked deleted
        QByteArray after;
        bool appended = false;
        bool removed = false; // the change marked the row deleted
        // An appended or removed row that its working list shows (it joined
        // it, or a rebuild let it in before an undo or a redo took it out):
        // the step that brings the row back brings it back there.
        mutable bool listed = false;
        // An appended row that an undo took off the end of its table (instead of marking it deleted).
        mutable bool cut = false;
        bool comesOrGoes() const { return appended || removed; }
    };
    struct Command {
        Side origin;
        QString description;
        std::vector<RowImage> rows;
        std::optional<Change::Landing> landing;
    };

    // Writes the images (before or after) of the command; on a failure puts
    // back what it had already written and rethrows.
    void restore(const Command& command, bool before);
    // The first of the rows the command appended to the side's table, when
    // they are its last rows as the command left them (an undo can then cut
    // them off); none for a checklist's table, whose lists keep row numbers.
    std::optional<int> cutFrom(const Command& command, Side side) const;
    // The tables' write stamps, by side (0 for a side without a table).
    using Stamps = std::array<quint64, 3>;
    Stamps stamps() const;
    void settle(const std::vector<RowImage>& rows, Side origin, bool namesChanged, const Stamps& before);
    EditResult write(const Change& change, bool recorded);
    // Appended or removed rows that a step deleted leave their lists; brought back, they return.
    void relist(const std::vector<RowImage>& rows);
    HistoryStep step(bool undo);

    dbf::Table* tables_[3];
    RefreshFlags& flags_;
    Checklist* checklists_[3] = {nullptr, nullptr, nullptr};
    EditNotifier notifier_;
    std::vector<Command> commands_;
    int done_ = 0; // commands_[0, done_) are applied
    std::vector<int> appendedRows_;
};

// Whether a field keys an ordering or a filter of the working lists.
bool isNameField(QStringView field);

} // namespace model
