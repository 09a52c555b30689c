#pragma once
#include "model/checklist.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <functional>
#include <optional>
#include <vector>

namespace windows {

// One column of a checklist grid.
struct GridColumn {
    enum class Kind {
        Text,       // read-only text
        Check,      // logical field shown as a check box
        Edit,       // text typed in place
        Attachment, // docum: the leaf picture when a document is linked
    };
    QString header;
    const char* field = "";
    Kind kind = Kind::Text;
    int orderBy = 0;            // header click: ordering 1, 2 or 3; 0 none
    bool nameFont = false;      // font follows the magnifier
    bool synonymColour = false; // teal italic when synonim is true
    bool upperCase = false;
    QPixmap headerPicture;
    QString headerToolTip;
    QString cellToolTip;
    int width = 60;     // initial width
    bool fixedWidth = false;
    // The edit of the current row (Check: "T"/"" for ticked/clear).

    std::function<model::EditResult(const QString&)> edit;
    bool onlyWhenHeld = false; // the cell takes a value only while in_coll is true
    int helpTopic = 0;         // F1 on a cell of the column; 0: the grid's topic

    static GridColumn of(const QString& header, const char* field, Kind kind, int width, bool fixed = false)
    {
        GridColumn column;
        column.header = header;
        column.field = field;
        column.kind = kind;
        column.width = width;
        column.fixedWidth = fixed;
        return column;
    }
};

// The grid's view of a working list: rows in the list's current ordering,
// read straight from the stored bytes, so that a reset after a rebuild costs
// nothing beyond the rows painted.
class ChecklistModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ChecklistModel(model::Checklist& checklist, std::vector<GridColumn> columns, QObject* parent = nullptr);

    model::Checklist& checklist() { return checklist_; }
    const GridColumn& column(int section) const { return columns_[size_t(section)]; }
    int columnOf(const char* field) const;

    // The list row shown at a grid row, and back (-1 when not shown).
    int listRow(int gridRow) const;
    int gridRow(int listRow) const;

    // Called before an edit so that the edited row is the current one.
    void setMakeCurrent(std::function<void(int listRow)> makeCurrent) { makeCurrent_ = std::move(makeCurrent); }

    // After a rebuild or a change of ordering.
    void reload();
    // After the list rows changed in place (an edit reached them from elsewhere).
    void refreshAll();

    void setNameFontSize(int points);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Why a text typed in a cell cannot be stored (a character or a length the
    // table cannot hold), as the message to show; nullopt when it can.
    std::optional<QString> refusal(const QModelIndex& index, const QString& text) const;
    // The last typed value could not be stored and the user was told why (a failed write).
    bool lastWriteFailed() const { return lastWriteFailed_; }


private:
    bool rowHasTaxon(int listRow) const;
    bool enterable(const GridColumn& column, int listRow) const;

    model::Checklist& checklist_;
    std::vector<GridColumn> columns_;
    std::vector<int> fields_; // list field of each column
    int taxonField_;
    int synonymField_;
    int heldField_;
    QIcon leaf_;
    int nameFontSize_ = 0; // 0: the view's font
    std::function<void(int)> makeCurrent_;
    bool lastWriteFailed_ = false;
};

} // namespace windows
