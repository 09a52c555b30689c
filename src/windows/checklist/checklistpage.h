#pragma once
#include "checklistmodel.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace windows {

class ChecklistGrid;
class NoteBox;
class OptionGroup;

// What the two checklist grid pages of `Pageframe1` share: the grid over
// the working list, the notes box, the collection-state choice and the
// counters. The page keeps the grid, the list's current row and the notes
// box in step; the main window decides when the list is rebuilt.
class ChecklistPage : public QWidget {
    Q_OBJECT
public:
    model::Checklist& checklist() { return checklist_; }
    ChecklistGrid* grid() const { return grid_; }
    ChecklistModel* model() const { return model_; }
    NoteBox* noteBox() const { return note_; }
    QLineEdit* taxonCounter() const { return taxonCount_; }
    QLineEdit* specimenCounter() const { return specimenCount_; }
    OptionGroup* stateChoice() const { return state_; }
    // "Aggiungi taxon" (`cmdAdd`): the main window opens its new-taxon window.
    QPushButton* addButton() const { return add_; }

    // repopulategrid / repopulategrid2 as the page sees it: rebuild, counters,
    // the grid reset on the kept row, the row-change handling.
    void repopulate();
    // Counters as the list stands (at load: list rows less one).
    void showCounters();
    // The typed note goes to the current row; nothing when it is unchanged.
    // False when the table refused it: the text stays in the box with the
    // focus (the message is shown once for the same text), and the caller
    // must not leave the row.
    bool commitNote();
    // `cmdEdit`, the tablet-mode paste: the clipboard text added to the note,
    // after a line break when the note is not empty, and the note written.
    void pasteIntoNote();
    // The row-change handling: notes box from the current row, then rowShown().
    void showRow();
    // The list rows changed from outside (an alignment from the other side).
    void refreshRows();

signals:
    void rowShown();
    // A right click on the genus or the species of a row with a taxon, now current.
    void taxonMenuRequested(const QPoint& globalPosition);

protected:
    ChecklistPage(model::Checklist& checklist, std::vector<GridColumn> columns, const QString& addToolTip,
                  QWidget* parent);

    // The columns whose right click opens the taxonomy tip.
    void setTipFields(QStringList fields) { tipFields_ = std::move(fields); }
    // Row of buttons under the grid, for what each page adds.
    QHBoxLayout* bottomRow() const { return bottom_; }
    void resizeEvent(QResizeEvent* event) override;

private:
    void moveTo(int listRow);
    void onChange(const model::ChangeNotice& notice);
    void changeOrdering(int orderBy);
    void chooseState(int value);
    void onRightClick(const QPoint& position);
    // The notes menu: the typed note is written first, so that the zoom starts from it.
    void openNotesMenu(const QPoint& position);

    model::Checklist& checklist_;
    ChecklistModel* model_;
    ChecklistGrid* grid_;
    QLabel* noteLabel_;
    NoteBox* note_;
    OptionGroup* state_;
    QLineEdit* taxonCount_;
    QLineEdit* specimenCount_;
    QHBoxLayout* bottom_;
    QPushButton* add_;
    QString shownNote_; // the note as loaded into the box
    int shownTableRow_ = -1; // the table row showRow() last showed
    QString refusedNote_; // the last typed note the table refused
    QStringList tipFields_;
};

} // namespace windows
