#pragma once
#include "windows/checklist/editablegrid.h"

#include "collection/lotlist.h"
#include "model/editresult.h"

#include <QWidget>
#include <memory>
#include <vector>

class QPushButton;

namespace model {
class ChecklistSession;
struct ChangeNotice;
}

namespace windows {

class LotGrid;
class LotModel;

// What the two specimen pages share: the grid over their lot list, the
// current lot, the in-place edits and the deletion through the edit path,
// the label button, and the refresh whenever collez changes (an edit, an
// undo or redo, an entry).
class LotsPage : public QWidget {
    Q_OBJECT
public:
    ~LotsPage() override;

    LotGrid* grid() const { return grid_; }
    collection::LotList& lots() { return *lots_; }
    // The table row of the current lot, -1 when none.
    int currentLot() const { return currentLot_; }
    // The lots a sheet of labels takes: those chosen in the grid when there
    // are several, else every lot of the list; in the grid's order.
    std::vector<int> lotsForLabels() const;
    // "Stampa cartellini località" (`cmdEtich`).
    QPushButton* labelsButton() const { return labels_; }

    // A lot was entered on the entry page: shown, and current.
    virtual void onLotInserted(int collezRow);
    // Makes the lot with the key (idcollez) current when the page shows it
    // (an undo or a redo lands on it); false otherwise.
    bool goToKey(qint64 key);

signals:
    // A cell of a lot got the focus: the entry page shows that lot.
    void lotFocused(int collezRow);
    // The page shown made another lot current by itself (an undo, a redo, a
    // deletion): the entry page, when only viewing, shows that one; -1 when none.
    void currentLotMoved(int collezRow);
    // "Stampa cartellini località": the label window for the current lot.
    void labelsRequested(int collezRow);

protected:
    LotsPage(model::ChecklistSession& session, bool collectionPage, QWidget* parent);

    model::ChecklistSession& session() { return session_; }
    // The list read again, the grid on the current lot (else the first).
    void refresh();
    void makeCurrent(int tableRow);
    void makeFirstCurrent();
    // What a page does once a lot is deleted.
    virtual void afterDeletion(int position) = 0;
    // Called after every change of collez that the page has caught up with.
    virtual void collectionChanged() {}

private:
    void onChange(const model::ChangeNotice& notice);
    // The read again after a change and the lot it leaves current told.
    void catchUp();
    void announceCurrent();
    void remove(int tableRow);
    model::EditResult store(int tableRow, const QString& field, const QString& text);
    std::optional<EditableGrid::Refusal> check(int tableRow, const QString& field, const QString& text);

    model::ChecklistSession& session_;
    std::unique_ptr<collection::LotList> lots_;
    LotModel* model_;
    LotGrid* grid_;
    QPushButton* labels_;
    int currentLot_ = -1;
    bool refreshPending_ = false;
};

} // namespace windows
