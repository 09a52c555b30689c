#pragma once
#include "collection/newlot.h"

#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace model {
class ChecklistSession;
}
namespace platform {
class Services;
}

namespace windows {

class CoordinateConverter;

// The page "Collez." of the side panel: the collecting data of a lot, shown
// for reading while a specimen page is viewed, typed and stored with
// "Inserisci" while a new lot is entered. The lot goes to collez as one
// undoable change of the edit path.
//
// An entry in progress is never thrown away: a page switch (or "Disable
// entry") puts it aside with its box values, the boxes then show the lots the
// grids point at, and coming back to the taxon page (or starting a new entry)
// brings the entry back as it was typed.
class LotEntryPage : public QWidget {
    Q_OBJECT
public:
    enum class View { TaxonPage, WholeCollection };

    // order: the order chosen in the main window, stored in each new lot.
    LotEntryPage(model::ChecklistSession& session, platform::Services& services,
                      std::function<QString()> order, QWidget* parent = nullptr);
    ~LotEntryPage() override;

    // The viewing state of a specimen page: boxes disabled; cmdOk and
    // cmdPulisci visible and disabled on the taxon page, hidden on the other.
    void setView(View view);
    void disableEntry();
    void startNewEntry();
    // A lot of collez into the boxes; a deleted or unknown row is ignored.
    void showLot(int collezRow);
    // The lot a grid moved to by itself (an undo, a deletion), shown unless
    // an entry is being typed; -1: the grid shows none, nor do the boxes.
    void followLot(int collezRow);
    bool isEntering() const { return entering_; }
    // The picker chose a method: it goes into the capture-method box and is F10's text from now on.
    void setCaptureMethod(const QString& method);
    // The page brought to the front: its frame turns grey.
    void showNeutralFrame();

    // The lot last shown (a collez row), -1 before any.
    int shownLot() const { return shownLot_; }
    // The coordinates of the boxes as the copy button writes them.
    QString coordinatesText() const;

signals:
    void lotInserted(int collezRow);
    void pickerToggleRequested();
    void mapRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QLineEdit* addTextBox(const char* name, const char* field, int maxLength);
    void setBoxesEnabled(bool enabled);
    void lockBoxes();
    void setFrameYellow(bool yellow);
    void setMapButtons(bool visible, bool enabled);

    collection::LotBoxes typedBoxes() const;
    void fillBoxes(const collection::LotBoxes& boxes);
    void putAside();
    void resume();

    void emptyForChoice(QComboBox* box);
    void restoreUnchosen(QComboBox* box);
    void stateChosen();
    void regionChosen();
    bool regionLeft();
    // A typed province sets its region, as a chosen one does; an unknown one
    // is refused and keeps the focus. False after the refusal.
    bool provinceLeft();
    void provinceChosen();
    void municipalityChosen();
    void fillStates();
    void fillRegions();
    void fillProvinces(const QString& region);
    void fillMunicipalities(const QString& province);
    bool coordinateLeft(QLineEdit* box);
    void updateCopyButton();
    void copyCoordinates();
    void converted(double latitude, double longitude);
    void empty();
    void insert();
    // The entry check of every box: false after telling the user of the first refusal.
    bool boxesAccepted();
    QString currentTaxon() const;

    model::ChecklistSession& session_;
    platform::Services& services_;
    std::function<QString()> order_;

    QFrame* frame_ = nullptr;
    QComboBox* state_ = nullptr;
    QComboBox* region_ = nullptr;
    QComboBox* province_ = nullptr;
    QComboBox* municipality_ = nullptr;
    QLineEdit* locality_ = nullptr;
    QLineEdit* details_ = nullptr;
    QLineEdit* latitude_ = nullptr;
    QLineEdit* longitude_ = nullptr;
    QPushButton* copyCoordinates_ = nullptr;
    QPushButton* convert_ = nullptr;
    CoordinateConverter* converter_ = nullptr;
    QLineEdit* environment_ = nullptr;
    QLineEdit* captureMethod_ = nullptr;
    QPushButton* picker_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLineEdit* date_ = nullptr;
    QLineEdit* collector_ = nullptr;
    QLabel* collectorKey_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* earth_ = nullptr;
    QPushButton* maps_ = nullptr;
    // Each box with the collez field it feeds, in the order of the page.
    std::vector<std::pair<QWidget*, QString>> fieldBoxes_;

    View view_ = View::TaxonPage;
    bool entering_ = false;
    // Lots shown during the activation that brought an entry back are the
    // grid's first row, not the user's choice: they leave the entry alone.
    bool resuming_ = false;
    std::optional<collection::LotBoxes> putAside_;
    struct Emptied {
        QComboBox* by;
        QString region, province, municipality, locality;
    };
    std::optional<Emptied> emptied_;
    QString lastProvince_;
    QString pickedMethod_;
    int shownLot_ = -1;
};

} // namespace windows
