#pragma once
#include <QMainWindow>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSplitter;
class QTabWidget;

namespace platform {
class Services;
}

namespace windows {
class DistributionArea;
}

namespace dbf {
class TableError;
}

namespace data {
class OpenTables;
}

namespace model {
class ChecklistSession;
struct HistoryStep;
}

namespace windows {

class WindowMemory;
class CollectionLotsPage;
class ApplicationMenu;
class ItalianFilterPanel;
class ItalianPage;
class LotEntryPage;
class TaxonLotsPage;
class TaxonMenus;
class WorldFilterPanel;
class WorldPage;

// The main window `CHECKLIST`: the large page frame `Pageframe1` with the
// two checklist grids and the two specimen pages, the side panel
// `Pageframe2` with the filter panels and the specimen entry, and the
// controls below them. The tables, lists and edits are the session's; the
// window couples the pages and runs the closing steps on every way out.
class ChecklistWindow : public QMainWindow {
    Q_OBJECT
public:
    // Loads the session from appDir (tables, backup, lists); a table that
    // cannot be opened throws before any widget exists. startupCaption is
    // the caption of start-up, which the window extends with the user's name.
    ChecklistWindow(const QString& appDir, const QString& startupCaption, platform::Services& services,
                    QWidget* parent = nullptr);
    // The same, taking the tables the start holds open.
    ChecklistWindow(data::OpenTables& tables, const QString& startupCaption, platform::Services& services,
                    QWidget* parent = nullptr);
    ~ChecklistWindow() override;

    model::ChecklistSession& session() { return *session_; }
    DistributionArea* distributionArea() const { return distributionArea_; }

    // The list rebuilds as every caller reaches them.
    void repopulategrid();
    void repopulategrid2();

    // Collection name of the taxon whose lots the specimen page shows.
    const QString& filtrocollez() const { return filtrocollez_; }
    // The registrations count (rows of collez not deleted), set at the first
    // showing of the whole-collection page.
    int nDatiRaccolta() const;
    // The two specimen pages of Pageframe1.
    TaxonLotsPage* lotsPage() const { return lotsPage_; }
    CollectionLotsPage* collectionPage() const { return collectionPage_; }

    // The activation handling (run on every activation of the window).
    void activate();

    // The closing steps, once: the typed notes are written first.
    void runClosingSteps();
    // The window is to go without its closing steps (its tables are about to be
    // replaced by a restore); the typed notes are still written.
    void skipClosingSteps();

    // Ctrl+Z and Ctrl+Y: the changes made since the window opened, undone and
    // redone with the grid on the row concerned and a notice naming the change.
    void undo();
    void redo();

    // The menu bar, for the entries wired from outside (labels, update check).
    ApplicationMenu* applicationMenu() const { return applicationMenu_; }

    static QString captionFor(const QString& startupCaption, const QString& userName);
    // The question at the first showing of the world page while duplicates are due.
    static QString duplicateOfferText();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ChecklistWindow(std::unique_ptr<model::ChecklistSession> session, const QString& startupCaption,
                    platform::Services& services, QWidget* parent);
    QWidget* buildSidePanel();
    void setHelpTopics();
    QWidget* buildPages();
    QWidget* buildBottomRow();
    void connectPages();
    void connectSpecimenPages();

    void onMainPageChanged(int index);
    void onSidePageChanged(int index);
    void onItalianRowShown();
    void offerDuplicateElimination();
    void showHistoryStep(const model::HistoryStep& step);
    // "Aggiungi taxon" of a grid page: the new-taxon window, then the list
    // rebuilt on the taxon added (or reported as already there).
    void addTaxon(bool italian);
    // "Nuovo genere/subgen." of the side panel's world page: the same for a new genus or subgenus.
    void addNewGenus();
    void tellClosingFailed(const dbf::TableError& error);
    void chooseOrder(const QString& order);
    void magnify();
    void lockForDistributionEditing(bool locked);
    void setSpecimenPagesEnabled(bool enabled);
    QString userName();
    // `chkTablet`: the grids' sizes and the keyboard button follow the mode.
    void switchTabletMode(bool on);
    void keepRoomForContents();

    platform::Services& services_;
    std::unique_ptr<model::ChecklistSession> session_;

    QTabWidget* pageframe1_ = nullptr;
    QTabWidget* pageframe2_ = nullptr;
    QSplitter* frames_ = nullptr;
    ItalianPage* italianPage_ = nullptr;
    WorldPage* worldPage_ = nullptr;
    TaxonLotsPage* lotsPage_ = nullptr;
    CollectionLotsPage* collectionPage_ = nullptr;
    ItalianFilterPanel* italianPanel_ = nullptr;
    WorldFilterPanel* worldPanel_ = nullptr;
    TaxonMenus* taxonMenus_ = nullptr;
    DistributionArea* distributionArea_ = nullptr;
    QLabel* orderLabel_ = nullptr;
    QComboBox* orderBox_ = nullptr;
    QPushButton* magnifier_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QCheckBox* tabletBox_ = nullptr;
    QPushButton* keyboardButton_ = nullptr;
    ApplicationMenu* applicationMenu_ = nullptr;
    WindowMemory* memory_ = nullptr;

    QString filtrocollez_;
    bool firstpassActivate_ = true;
    bool firstpass2_ = true;
    bool centred_ = false;
    bool closed_ = false;
    LotEntryPage* entryPage_ = nullptr;
};

} // namespace windows
