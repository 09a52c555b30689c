/*
 * Builds the main checklist window and ties two tab sets together: the main pages with the
 * Italian, world and specimen grids, and the side panel with the filters, the distribution area
 * and the specimen entry boxes. The window owns one session, whose lists, tables and edit history
 * the pages work on. A change of tab on one side moves the other, and filters, order, added taxa,
 * undo and redo lead to rebuilding a list or moving its current row. The session must be loaded
 * before the pages are built, and the pages must exist before their signals are connected. Typed
 * notes are written before steps that rebuild a list, and the closing steps run once, from the
 * close event or the destructor.
 */
#include "checklistwindow.h"

#include "applicationmenu.h"
#include "windows/collection/lotentrypage.h"
#include "windows/labels/labelwindow.h"
#include "checklistgrid.h"
#include "duplicatewindow.h"
#include "gridpictures.h"
#include "italianfilterpanel.h"
#include "italianpage.h"
#include "notebox.h"
#include "taxonmenus.h"
#include "worldfilterpanel.h"
#include "worldpage.h"

#include "windows/collection/collectionlotspage.h"
#include "windows/collection/lotgrid.h"
#include "windows/labels/labelwindow.h"
#include "windows/lists/collectionlistwindow.h"
#include "windows/collection/taxonlotspage.h"
#include "windows/taxonomy/newgenuswindow.h"
#include "windows/taxonomy/newtaxonwindow.h"
#include "windows/lists/checklistlistwindow.h"
#include "model/editresult.h"
#include "platform/dbf/errors.h"
#include "platform/dbf/table.h"

#include "model/editpath.h"
#include "model/session.h"
#include "data/dedup/duplicateelimination.h"
#include "data/folders.h"
#include "data/rules.h"
#include "data/user.h"
#include "windows/distribution/editor/distributionarea.h"
#include "windows/distribution/editor/editlock.h"
#include "platform/services/errorhook.h"
#include "windows/support/help/contexthelp.h"
#include "windows/support/settings/windowmemory.h"
#include "support/tablet/tabletmode.h"
#include "windows/support/tablet/onscreenkeyboard.h"
#include "support/web/mapviews.h"
#include "support/web/updatecheck.h"
#include "platform/services/services.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QSplitter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace windows {

namespace {

// These indexes must follow the order of the addTab() calls in buildPages() and buildSidePanel().
// The page-change handlers and the enabling of tabs go by them, so a tab inserted in between
// shifts the later numbers.
constexpr int kItalianPage = 0, kWorldPage = 1, kLotsPage = 2, kCollectionPage = 3;
constexpr int kSideItalia = 0, kSideMondo = 1, kSideCollez = 2;

// The caption of the page being shown is bold, its sisters' normal.
const char kBoldCurrentTab[] = "QTabBar::tab:selected { font-weight: bold; }";

// What the map needs of a stored lot.
support::web::LotPlace lotPlaceOf(const dbf::Table& collez, int row)
{
    // The values fill the fields of LotPlace by position: latitude, longitude, locality, province.
    // The two texts are trimmed because dbf text fields are padded with blanks.
    return {collez.value(row, u"coordlat").toDouble(), collez.value(row, u"coordlong").toDouble(),
            collez.value(row, u"localita").toString().trimmed(), collez.value(row, u"prov").toString().trimmed()};
}

} // namespace

QString ChecklistWindow::captionFor(const QString& startupCaption, const QString& userName)
{
    // The dash is joined without a blank before it, so the startup caption has to bring its own:
    // "Checklist " with the user "abc" gives "Checklist - abc". The right trim matters when there
    // is no user name, where a blank would be left after the dash.
    return data::trimRight(startupCaption + QStringLiteral("- ") + userName.trimmed());
}

// Starts a session of its own on the application folder; the next constructor starts one on tables
// the caller has already opened. Both hand the session to the third, which does all the building
// and owns it from then on.
ChecklistWindow::ChecklistWindow(const QString& appDir, const QString& startupCaption, platform::Services& services,
                                 QWidget* parent)
    : ChecklistWindow(std::make_unique<model::ChecklistSession>(appDir), startupCaption, services, parent)
{
}

ChecklistWindow::ChecklistWindow(data::OpenTables& tables, const QString& startupCaption, platform::Services& services,
                                 QWidget* parent)
    : ChecklistWindow(std::make_unique<model::ChecklistSession>(tables), startupCaption, services, parent)
{
}

ChecklistWindow::ChecklistWindow(std::unique_ptr<model::ChecklistSession> session, const QString& startupCaption,
                                 platform::Services& services, QWidget* parent)
    : QMainWindow(parent), services_(services), session_(std::move(session))
{
    // The pages built below take the session's lists by reference and ask for their state at once,
    // such as currentHeld() and hasOdonata(), so the load comes first.
    session_->load();
    // `PTablet`: created with the window, off.
    support::TabletMode::instance().setOn(false);
    // A failed backup is only reported: the window opens all the same.
    if (!session_->backupFailure().isEmpty())
        services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, QStringLiteral("Attenzione"),
                          session_->backupFailureMessage());

    setObjectName(QStringLiteral("CHECKLIST"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setMinimumSize(1100, 564);
    // This is also the upper limit in keepRoomForContents(), which never asks for more width than
    // this even when the contents would need it.
    setMaximumWidth(1600);
    resize(1100, 564);
    memory_ = new WindowMemory(session_->appDir(), this);
    setWindowIcon(QIcon(pictures::insect()));
    setAttribute(Qt::WA_AlwaysShowToolTips);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    // The user may widen the side panel; it never gets narrower than its pages need.
    frames_ = new QSplitter(Qt::Horizontal, central);
    frames_->setObjectName(QStringLiteral("splitFrames"));
    frames_->setChildrenCollapsible(false);
    frames_->setHandleWidth(4);
    frames_->addWidget(buildSidePanel());
    frames_->addWidget(buildPages());
    frames_->setStretchFactor(0, 0);
    frames_->setStretchFactor(1, 1);
    layout->addWidget(frames_, 1);
    layout->addWidget(buildBottomRow());
    setCentralWidget(central);
    // Connected only now because QTabWidget emits currentChanged when its first tab is added. With
    // the handlers already in place, the page change would reach widgets that are not built yet.
    connectPages();
    applicationMenu_ = installApplicationMenu(*this, *session_, services_);
    applicationMenu_->setLabelsOpener(
        [this](QWidget* parent) { LabelWindow::openModal(*session_, -1, true, services_, parent); });
    applicationMenu_->setUpdateCheck([this] { support::web::checkupdate(session_->tables().appDir()); });

    // Init: keys typed within 1.2 seconds extend the incremental search of the lists.
    QApplication::setKeyboardInputInterval(1200);
    setWindowTitle(captionFor(startupCaption, userName()));
    // The list has just been loaded, so no rebuild is due. Left set, this flag would make
    // onMainPageChanged() rebuild the Italian list on the next return to its page.
    session_->flags().igridrefresh = false;

    setHelpTopics();

    // This comes after connectPages() because showRow() ends in rowShown(). For the Italian page
    // that signal reaches onItalianRowShown(), which loads the distribution area and decides
    // whether the specimen tabs are open for the first row.
    for (ChecklistPage* page : {static_cast<ChecklistPage*>(italianPage_), static_cast<ChecklistPage*>(worldPage_)}) {
        page->grid()->showCurrent();
        page->showCounters();
        page->showRow();
    }
}

// Covers a window destroyed without having been closed; after a normal close closed_ is set and
// runClosingSteps() returns at once. The central widget is deleted by hand because members such as
// session_ are destroyed before the QWidget base deletes its children, and the grids would outlive
// the lists they read.
ChecklistWindow::~ChecklistWindow()
{
    // The shutdown path ends here: a failure is reported, never thrown out of a destructor.
    try {
        runClosingSteps();
    } catch (const dbf::TableError& error) {
        tellClosingFailed(error);
    } catch (...) {
        platform::reportError(platform::reportForCurrentException(QStringLiteral("CHECKLIST.Destroy"),
                                                                  QStringLiteral("runClosingSteps()")));
    }
    // The grids read the session's lists: they go before it.
    delete takeCentralWidget();
}

// Must run after both tab sets are filled. The two number arrays are read by tab index, so each
// needs an entry for every tab: four main pages and three side pages. A new tab needs its number
// in the same position.
void ChecklistWindow::setHelpTopics()
{
    const auto topic = [](QWidget* widget, int number) {
        widget->setProperty(ContextHelp::kTopicProperty, number);
    };
    topic(this, 1); // 29 from the first activation on
    const int mainPages[] = {1, 11, 14, 19};
    for (int page = 0; page < pageframe1_->count(); ++page)
        topic(pageframe1_->widget(page), mainPages[page]);
    const int sidePages[] = {10, 12, 15};
    for (int page = 0; page < pageframe2_->count(); ++page)
        topic(pageframe2_->widget(page), sidePages[page]);
    topic(italianPanel_, 10);
    topic(worldPanel_, 10);
    topic(italianPage_->grid(), 29);
    topic(worldPage_->grid(), 11);
    topic(worldPage_->taxonCounter(), 6);
}

QWidget* ChecklistWindow::buildSidePanel()
{
    pageframe2_ = new QTabWidget(this);
    pageframe2_->setObjectName(QStringLiteral("Pageframe2"));
    pageframe2_->tabBar()->setStyleSheet(QString::fromLatin1(kBoldCurrentTab));

    auto* italia = new QWidget;
    italia->setObjectName(QStringLiteral("Page1"));
    italianPanel_ = new ItalianFilterPanel(session_->italian(), services_, italia);
    distributionArea_ = new DistributionArea(
        distribution::RegionShapes::shipped(session_->tables().appDir()), italia);
    distributionArea_->setSource(&session_->edits(),
                                 QDir(session_->tables().appDir()).filePath(QLatin1String(data::folders::kTemp)));
    distributionArea_->editor()->setProperty(ContextHelp::kTopicProperty, 3);
    auto* italiaLayout = new QVBoxLayout(italia);
    italiaLayout->setContentsMargins(0, 0, 0, 0);
    italiaLayout->addWidget(italianPanel_);
    italiaLayout->addWidget(distributionArea_, 1);

    auto* mondo = new QWidget;
    mondo->setObjectName(QStringLiteral("Page2"));
    worldPanel_ = new WorldFilterPanel(session_->world(), services_, mondo);
    auto* mondoLayout = new QVBoxLayout(mondo);
    mondoLayout->setContentsMargins(0, 0, 0, 0);
    mondoLayout->addWidget(worldPanel_);
    auto* newGenus = new QPushButton(QStringLiteral("Nuovo genere/subgen."), mondo);
    newGenus->setObjectName(QStringLiteral("Command1"));
    newGenus->setToolTip(QStringLiteral("Aggiunge una nuova specie di nuovo genere o sottogenere"));
    connect(newGenus, &QPushButton::clicked, this, &ChecklistWindow::addNewGenus);
    mondoLayout->addWidget(newGenus);
    mondoLayout->addStretch(1);

    // The entry page asks for the order each time through this function instead of keeping a copy.
    // The selector is made later, in buildBottomRow(), so until then the answer is "Coleoptera".
    entryPage_ = new LotEntryPage(*session_, services_, [this] {
        return orderBox_ ? orderBox_->currentText() : QStringLiteral("Coleoptera");
    });
    pageframe2_->addTab(italia, QStringLiteral("Italia"));
    pageframe2_->addTab(mondo, QStringLiteral("Mondo"));
    // A negative shownLot() means that no stored lot is in the boxes, and then there is no place
    // to show on the map.
    connect(entryPage_, &LotEntryPage::mapRequested, this, [this] {
        if (entryPage_->shownLot() >= 0)
            support::web::openLotMap(lotPlaceOf(session_->tables().collez(), entryPage_->shownLot()));
    });
    pageframe2_->addTab(entryPage_, QStringLiteral("Collez"));
    // Closed at first; onItalianRowShown() opens it when the current Italian taxon is held, and
    // the two specimen pages open it when they are shown.
    pageframe2_->setTabEnabled(kSideCollez, false);
    // As wide as its widest page needs (the specimen entry boxes), at least the 240 px of the filters.
    italia->setMinimumWidth(240);
    mondo->setMinimumWidth(240);
    return pageframe2_;
}

QWidget* ChecklistWindow::buildPages()
{
    pageframe1_ = new QTabWidget(this);
    pageframe1_->setObjectName(QStringLiteral("Pageframe1"));
    pageframe1_->tabBar()->setStyleSheet(QString::fromLatin1(kBoldCurrentTab));
    italianPage_ = new ItalianPage(session_->italian());
    worldPage_ = new WorldPage(session_->world());
    lotsPage_ = new TaxonLotsPage(*session_);
    collectionPage_ = new CollectionLotsPage(*session_);
    pageframe1_->addTab(italianPage_, QStringLiteral("Elenco &taxa Italiani"));
    pageframe1_->addTab(worldPage_, QStringLiteral("Elenco taxa &mondiali"));
    pageframe1_->addTab(lotsPage_, QStringLiteral("Inserimento &dati di raccolta"));
    pageframe1_->addTab(collectionPage_, QStringLiteral("Elenco &completo dati di raccolta"));
    // No handler is connected yet at this point, so the tab gets its first state directly. Later
    // onItalianRowShown() and onMainPageChanged() keep it in line with the current Italian row.
    pageframe1_->setTabEnabled(kLotsPage, session_->italian().currentHeld());
    return pageframe1_;
}

QWidget* ChecklistWindow::buildBottomRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 0, 2, 0);

    orderLabel_ = new QLabel(QStringLiteral("Ordine"), row);
    orderLabel_->setObjectName(QStringLiteral("lblOrdine"));
    orderBox_ = new QComboBox(row);
    orderBox_->setObjectName(QStringLiteral("cmbOrdine"));
    orderBox_->addItems({QStringLiteral("Coleoptera"), QStringLiteral("Odonata")});
    orderLabel_->setBuddy(orderBox_);
    // Read once, when the row is built. Without Odonata the selector is hidden but still exists
    // with its first item, "Coleoptera", current, so the code that reads currentText() needs no
    // special case.
    const bool odonata = session_->italian().hasOdonata();
    orderLabel_->setVisible(odonata);
    orderBox_->setVisible(odonata);
    // The activated signal comes from a choice by the user and not from a change made in code, so
    // only a real choice rebuilds the list through chooseOrder(). Choosing the same item again
    // rebuilds it too.
    connect(orderBox_, &QComboBox::activated, this, [this] { chooseOrder(orderBox_->currentText()); });

    auto* note = new QLabel(QStringLiteral("Vardelio - checklist dei Carabidi d'Italia e del mondo"), row);
    note->setEnabled(false);

    magnifier_ = new QPushButton(row);
    magnifier_->setObjectName(QStringLiteral("cmdLente"));
    magnifier_->setIcon(QIcon(pictures::magnifier()));
    magnifier_->setToolTip(QStringLiteral("Ingrandisce il testo nella griglia"));
    connect(magnifier_, &QPushButton::clicked, this, &ChecklistWindow::magnify);

    closeButton_ = new QPushButton(QStringLiteral("   Chiudi"), row);
    closeButton_->setObjectName(QStringLiteral("cmdChiudi"));
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);

    layout->addWidget(orderLabel_);
    layout->addWidget(orderBox_);
    layout->addStretch(1);
    layout->addWidget(note);
    layout->addStretch(1);
    tabletBox_ = new QCheckBox(QStringLiteral("Tablet"), row);
    tabletBox_->setObjectName(QStringLiteral("chkTablet"));
    tabletBox_->setToolTip(QStringLiteral("Attiva modalità d'uso con tablet e videotastiera"));
    connect(tabletBox_, &QCheckBox::toggled, this, &ChecklistWindow::switchTabletMode);
    keyboardButton_ = new QPushButton(row);
    keyboardButton_->setObjectName(QStringLiteral("cmdOsk"));
    keyboardButton_->setIcon(QIcon(pictures::keyboard()));
    keyboardButton_->setToolTip(QStringLiteral("Tastiera video"));
    keyboardButton_->hide();
    connect(keyboardButton_, &QPushButton::clicked, this, [this] {
        // What the user confirms stays on the clipboard for any later paste.
        services_.setClipboardText(QString());
        openOnScreenKeyboard(this);
    });

    layout->addWidget(magnifier_);
    layout->addWidget(closeButton_);
    layout->addWidget(tabletBox_);
    layout->addWidget(keyboardButton_);
    return row;
}

// Needs every page, both filter panels, the distribution area and the entry page to exist. From
// here on a filter change rebuilds its own list, and a newly shown Italian row updates the
// distribution area and the specimen tabs.
void ChecklistWindow::connectPages()
{
    connect(pageframe1_, &QTabWidget::currentChanged, this, &ChecklistWindow::onMainPageChanged);
    connect(pageframe2_, &QTabWidget::currentChanged, this, &ChecklistWindow::onSidePageChanged);
    connect(italianPanel_, &FilterPanel::filtersChanged, this, &ChecklistWindow::repopulategrid);
    connect(worldPanel_, &FilterPanel::filtersChanged, this, &ChecklistWindow::repopulategrid2);
    connect(italianPage_, &ChecklistPage::rowShown, this, &ChecklistWindow::onItalianRowShown);
    taxonMenus_ = new TaxonMenus(*session_, services_, italianPage_, worldPage_, pageframe1_, this);
    connect(italianPage_, &ChecklistPage::taxonMenuRequested, this,
            [this](const QPoint& at) { taxonMenus_->open(true, at); });
    connect(worldPage_, &ChecklistPage::taxonMenuRequested, this,
            [this](const QPoint& at) { taxonMenus_->open(false, at); });
    connect(italianPage_->addButton(), &QPushButton::clicked, this, [this] { addTaxon(true); });
    connect(worldPage_->addButton(), &QPushButton::clicked, this, [this] { addTaxon(false); });
    // The checklist list over what the page shows: a typed note is written first.
    connect(italianPage_->saveButton(), &QPushButton::clicked, this, [this] {
        if (italianPage_->commitNote())
            openChecklistList(*session_, 1, this);
    });
    connect(worldPage_->saveButton(), &QPushButton::clicked, this, [this] {
        if (worldPage_->commitNote())
            openChecklistList(*session_, 2, this);
    });
    // Fixed keys on every platform (an open cell editor or notes box keeps its own undo).
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this), &QShortcut::activated, this,
            &ChecklistWindow::undo);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), this), &QShortcut::activated, this,
            &ChecklistWindow::redo);
    connect(distributionArea_, &DistributionArea::editingStarted, this,
            [this] { lockForDistributionEditing(true); });
    // The lock goes first, then the row is shown again. While the editor was open
    // onItalianRowShown() returned early, so the distribution and the state of the specimen tabs
    // have to be brought up to the current row now.
    connect(distributionArea_, &DistributionArea::editingFinished, this, [this] {
        lockForDistributionEditing(false);
        onItalianRowShown();
    });
    connectSpecimenPages();
}

// The specimen grids and the entry page drive each other.
void ChecklistWindow::connectSpecimenPages()
{
    // Both specimen pages drive the same entry page, and an inserted lot is announced to both, so
    // the one not being shown learns of it as well. The labels request captures its page, so that
    // the label window gets the lots of the grid where it was made.
    for (LotsPage* page : {static_cast<LotsPage*>(lotsPage_), static_cast<LotsPage*>(collectionPage_)}) {
        connect(page, &LotsPage::lotFocused, entryPage_, &LotEntryPage::showLot);
        connect(page, &LotsPage::currentLotMoved, entryPage_, &LotEntryPage::followLot);
        connect(page, &LotsPage::labelsRequested, this, [this, page](int lot) {
            LabelWindow::openModal(*session_, lot, false, services_, this, page->lotsForLabels());
        });
        connect(entryPage_, &LotEntryPage::lotInserted, page, &LotsPage::onLotInserted);
    }
    connect(lotsPage_, &TaxonLotsPage::newEntryRequested, entryPage_, &LotEntryPage::startNewEntry);
    connect(lotsPage_, &TaxonLotsPage::captureMethodPicked, entryPage_, &LotEntryPage::setCaptureMethod);
    connect(entryPage_, &LotEntryPage::pickerToggleRequested, lotsPage_, &TaxonLotsPage::togglePicker);
    connect(collectionPage_, &CollectionLotsPage::listRequested, this, [this] { openCollectionList(*session_, this); });
}

QString ChecklistWindow::userName()
{
    const std::optional<data::UserRecord> user = data::readUser(session_->tables().user());
    return user ? user->name : QString();
}

// The typed note is written before anything else, since the rebuild loads the notes box again; a
// refused note stops the whole action. The list is rebuilt after the window closes even when there
// is no key to land on, and the key is looked up only then, because the new row is not in the list
// before the rebuild.
void ChecklistWindow::addTaxon(bool italian)
{
    ChecklistPage* page = italian ? static_cast<ChecklistPage*>(italianPage_) : worldPage_;
    if (!page->commitNote())
        return;
    // Declared outside the try block because the window that supplies it is gone when the block
    // ends.
    std::optional<qint64> key;
    try {
        NewTaxonWindow add(italian ? NewTaxonWindow::Kind::Italian : NewTaxonWindow::Kind::World, *session_,
                           services_, this);
        add.exec();
        key = add.landingKey();
    } catch (const dbf::TableError& error) {
        // The work row could not be written in TEMP: nothing was changed.
        services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                          QStringLiteral("Non è possibile aggiungere un taxon ora.\n%1").arg(error.message()), this);
        return;
    }
    if (italian)
        repopulategrid();
    else
        repopulategrid2();
    // When the rebuilt list does not hold the key, for example because the filters leave the new
    // taxon out, the page stays as repopulate() showed it.
    if (key && page->checklist().goToKey(*key)) {
        page->grid()->showCurrent();
        page->showRow();
    }
}

// Follows the order of addTaxon() for the world list: note, window, rebuild, and only then the
// move to the new row.
void ChecklistWindow::addNewGenus()
{
    if (!worldPage_->commitNote())
        return;
    NewGenusWindow add(NewGenusWindow::Target::World, *session_, services_, this);
    add.exec();
    repopulategrid2();
    if (add.landingKey() && session_->world().goToKey(*add.landingKey())) {
        worldPage_->grid()->showCurrent();
        worldPage_->showRow();
    }
}

void ChecklistWindow::repopulategrid()
{
    italianPage_->repopulate();
}

void ChecklistWindow::repopulategrid2()
{
    worldPage_->repopulate();
}

void ChecklistWindow::setSpecimenPagesEnabled(bool enabled)
{
    pageframe1_->setTabEnabled(kLotsPage, enabled);
    pageframe2_->setTabEnabled(kSideCollez, enabled);
}

void ChecklistWindow::onItalianRowShown()
{
    // An activation while the editor is open shows the row too: the pages it
    // locked stay locked until it closes.
    if (distributionArea_->isEditing())
        return;
    // The distribution area takes the row of the table, not the row of the filtered list. The
    // specimen tabs open only for a taxon held in the collection.
    distributionArea_->showRow(session_->italian().currentTableRow());
    setSpecimenPagesEnabled(session_->italian().currentHeld());
}

// While the distribution editor is open the taxon cannot change.
void ChecklistWindow::lockForDistributionEditing(bool locked)
{
    // The filter panel goes as a whole, its reset buttons included (they would
    // rebuild the list); its controls keep their own enabled state meanwhile.
    // The order selector too: choosing an order rebuilds the list under the editor.
    const QList<QWidget*> widgets = {static_cast<QWidget*>(pageframe1_), pageframe2_->widget(kSideMondo),
                                     pageframe2_->widget(kSideCollez), italianPanel_, orderBox_};
    setLockedForEditing(widgets, locked);
    // After the unlock the two limits that chooseOrder() sets for Odonata are applied again, so
    // that leaving the editor does not open the subgenus box or the Mondo tab for that order.
    if (!locked && session_->italian().filter().order == QLatin1String("Odonata")) {
        italianPanel_->subgenusBox()->setEnabled(false);
        pageframe2_->setTabEnabled(kSideMondo, false);
    }
}

// Does nothing while the distribution editor is open: showHistoryStep() can change the page and
// the current row, and the taxon under the editor must stay the same. The same holds for redo().
void ChecklistWindow::undo()
{
    if (!distributionArea_->isEditing())
        showHistoryStep(session_->edits().undo());
}

void ChecklistWindow::redo()
{
    if (!distributionArea_->isEditing())
        showHistoryStep(session_->edits().redo());
}

// A step ends in one of three ways: a message means it was refused and is shown as a warning, a
// step not done without a message passes in silence, and a step done moves to the row it touched
// and shows its notice.
void ChecklistWindow::showHistoryStep(const model::HistoryStep& step)
{
    if (!step.message.isEmpty()) {
        services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                          step.message);
        return;
    }
    if (!step.done)
        return;
    // The view moves only if one of the two specimen pages is already in front. On a checklist
    // page the step is still done and announced, but the page does not change.
    if (step.landing && step.landing->side == model::Side::Collection) {
        if (auto* lots = qobject_cast<LotsPage*>(pageframe1_->currentWidget()))
            lots->goToKey(step.landing->key);
    } else if (step.landing) {
        const bool italian = step.landing->side == model::Side::Italian;
        ChecklistPage* page = italian ? static_cast<ChecklistPage*>(italianPage_) : worldPage_;
        const int index = italian ? kItalianPage : kWorldPage;
        // A disabled tab is not forced open: with Odonata chosen a world step is carried out while
        // the view stays where it is. When the page does change, onMainPageChanged() runs inside
        // this call and may rebuild the list, so the key is looked up afterwards.
        if (pageframe1_->currentIndex() != index && pageframe1_->isTabEnabled(index))
            pageframe1_->setCurrentIndex(index);
        if (pageframe1_->currentIndex() == index && page->checklist().goToKey(step.landing->key)) {
            page->grid()->showCurrent();
            page->showRow();
        }
    }
    services_.showNotice(step.notice, this);
}

// Works in a pair with onSidePageChanged(): each sets the tab of the other. This does not go round
// in circles because QTabWidget signals only a real change. Clicking Mondo, for instance, sets
// main page 1, which sets side page 1, already current, and there it stops.
void ChecklistWindow::onMainPageChanged(int index)
{
    switch (index) {
    case kItalianPage:
        pageframe1_->setTabEnabled(kLotsPage, session_->italian().currentHeld());
        pageframe2_->setCurrentIndex(kSideItalia);
        italianPanel_->refillFamilies();
        // The flag is a request left by other code while this page was not in front. It is cleared
        // before the rebuild, so each request is served once.
        if (session_->flags().igridrefresh) {
            session_->flags().igridrefresh = false;
            repopulategrid();
        }
        break;
    case kWorldPage:
        // The lots page belongs to the current Italian taxon, so it is closed while the world list
        // is in front.
        pageframe1_->setTabEnabled(kLotsPage, false);
        pageframe2_->setCurrentIndex(kSideMondo);
        // The offer is made at most once for each window, on the first visit to the world page. It
        // comes before the test of wgridrefresh because a successful elimination sets that flag,
        // which is then served in this same pass.
        if (firstpass2_) {
            firstpass2_ = false;
            offerDuplicateElimination();
        }
        if (session_->flags().wgridrefresh) {
            session_->flags().wgridrefresh = false;
            worldPage_->refreshRows();
            worldPage_->grid()->showCurrent();
            worldPage_->showRow(); // the notes box too: the alignment may have changed the note
        }
        break;
    case kLotsPage: {
        pageframe2_->setTabEnabled(kSideCollez, true);
        pageframe2_->setCurrentIndex(kSideCollez);
        model::ItalianChecklist& italian = session_->italian();
        const int row = italian.current();
        // Cleared first, so that with no current row the lots page is activated with an empty name
        // and not with the previous taxon's. The side tab change above has already run
        // onSidePageChanged(), which put the entry page in its neutral frame; the view for this
        // page is set after that.
        filtrocollez_.clear();
        if (row >= 0) {
            const dbf::RecordView record = italian.list().row(row);
            const auto text = [&](const char16_t* field) { return record.trimmed(italian.list().field(field)); };
            filtrocollez_ = data::collectionName(text(u"genere"), text(u"specie"), text(u"subsp"));
        }
        entryPage_->setView(LotEntryPage::View::TaxonPage);
        // The ordering of the whole-collection page is passed on, so both specimen pages sort
        // alike.
        lotsPage_->activate(filtrocollez_, collectionPage_->ordering());
        break;
    }
    case kCollectionPage:
        entryPage_->setView(LotEntryPage::View::WholeCollection);
        pageframe2_->setTabEnabled(kSideCollez, true);
        pageframe2_->setCurrentIndex(kSideCollez);
        collectionPage_->activate(orderBox_->currentText());
        break;
    default:
        break;
    }
}

QString ChecklistWindow::duplicateOfferText()
{
    return QStringLiteral("Sono presenti numerosi duplicati nella checklist mondiale.\n"
                          "Possono essere eliminati con una procedura apposita che verrà eseguita una sola volta.\n\n"
                          "ATTENZIONE: questa procedura scansiona oltre 45.000 record; richiede pochi secondi e, se "
                          "viene interrotta, lascia la checklist mondiale com'era.\n\n"
                          "Durante l'esecuzione NON SPEGNERE IL COMPUTER.\n"
                          "Al termine, il programma va chiuso e può essere riavviato.\n"
                          "Premere Sì per ulteriori informazioni, No per rinunciare (verrà riproposta all'avvio del "
                          "programma)");
}

// Three conditions stop it early: the table does not call for the procedure, the user declines, or
// the procedure ends without replacing the table.
void ChecklistWindow::offerDuplicateElimination()
{
    dbf::Table& world = session_->tables().wcarabidae();
    if (!data::dedup::offered(world))
        return;
    if (services_.message(platform::MessageIcon::Information, platform::MessageButtons::YesNo,
                          QStringLiteral("Attenzione"), duplicateOfferText(), this)
        != platform::Answer::Yes)
        return;
    DuplicateEliminationWindow window(
        world, QDir(session_->tables().appDir()).filePath(QLatin1String(data::folders::kTemp)), services_, this);
    window.exec();
    if (!window.tableReplaced())
        return;
    // The session learns of the replaced table first, then the filter panel reloads its choices,
    // and last the list is rebuilt from both. The flag set at the end is picked up by
    // onMainPageChanged(), which made this call.
    session_->worldDuplicatesEliminated();
    worldPanel_->refreshAll();
    repopulategrid2();
    session_->flags().wgridrefresh = true;
}

void ChecklistWindow::onSidePageChanged(int index)
{
    switch (index) {
    case kSideItalia:
        pageframe1_->setCurrentIndex(kItalianPage);
        italianPanel_->refillFamilies();
        break;
    case kSideMondo:
        pageframe1_->setCurrentIndex(kWorldPage);
        pageframe1_->setTabEnabled(kLotsPage, false);
        break;
    case kSideCollez:
        entryPage_->showNeutralFrame();
        // Coming from a checklist page, the tab leads to the whole collection. If the lots page is
        // in front it stays, since that page selects this tab itself when it opens.
        if (pageframe1_->currentIndex() == kItalianPage || pageframe1_->currentIndex() == kWorldPage)
            pageframe1_->setCurrentIndex(kCollectionPage);
        break;
    default:
        break;
    }
}

// The model takes the new order first, so that the panel shows choices already blanked. The
// Italian list is rebuilt last, when filter, panel and specimen ordering agree.
void ChecklistWindow::chooseOrder(const QString& order)
{
    model::ItalianChecklist& italian = session_->italian();
    italian.setOrder(order); // the levels below, the subgenus included, go blank
    italianPanel_->orderChanged();
    const bool odonata = order == QLatin1String("Odonata");
    italianPanel_->subgenusBox()->setEnabled(!odonata);
    pageframe1_->setTabEnabled(kWorldPage, !odonata);
    pageframe2_->setTabEnabled(kSideMondo, !odonata);
    // Qt leaves a tab that is disabled while current and picks another enabled one by itself.
    // Setting the Italian page here makes the result the same whichever page was in front.
    if (odonata)
        pageframe1_->setCurrentIndex(kItalianPage);
    collectionPage_->setOrder(order);
    repopulategrid();
}

void ChecklistWindow::magnify()
{
    italianPage_->grid()->magnify();
    worldPage_->grid()->magnify();
    lotsPage_->grid()->magnify();
    collectionPage_->grid()->magnify();
}

int ChecklistWindow::nDatiRaccolta() const { return collectionPage_->registrations(); }

void ChecklistWindow::switchTabletMode(bool on)
{
    // The mode is switched before the grids change. Both text size values grow by a third, 18 to
    // 24 and 9 to 12, and only the two checklist grids follow; the specimen grids keep theirs.
    support::TabletMode::instance().setOn(on);
    keyboardButton_->setVisible(on);
    for (ChecklistGrid* grid : {italianPage_->grid(), worldPage_->grid()})
        grid->setTextSize(on ? 24 : 18, on ? 12 : 9);
}

// Runs each time the window becomes active, so also after a dialog or a message box closes. The
// block under firstpassActivate_ is done once; the rest must bear repeating.
void ChecklistWindow::activate()
{
    pageframe2_->setTabText(kSideCollez, QStringLiteral("Collez."));
    if (firstpassActivate_) {
        services_.showProgress(QStringLiteral("Avvio dell'applicazione..."));
        // With no remembered size only the height is set back to 564. The width stays, since
        // keepRoomForContents() may already have widened the window when it was shown.
        if (!memory_->sizeRestored(this))
            resize(width(), 564);
        session_->firstActivation();
        worldPanel_->refreshAll();
        worldPage_->showCounters();
        italianPanel_->refreshAll();
        italianPage_->showCounters();
        firstpassActivate_ = false;
        setProperty(ContextHelp::kTopicProperty, 29);
        support::web::autoupdate(session_->tables().appDir());
    }
    if (pageframe1_->currentIndex() == kItalianPage) {
        // The note is written before showRow(), which fills the box from the table and would
        // replace what was just typed.
        italianPage_->commitNote();
        italianPage_->showRow();
    }
    services_.clearProgress();
}

void ChecklistWindow::runClosingSteps()
{
    if (closed_)
        return;
    // Set before the work, not after it. If the session's steps throw, closeEvent() reports the
    // failure, and the destructor finds the flag set and does not run them a second time.
    closed_ = true;
    // A note being typed is never lost.
    italianPage_->commitNote();
    worldPage_->commitNote();
    session_->runClosingSteps();
}

// Writes the typed notes but leaves out the session's closing steps. With closed_ set,
// closeEvent() accepts without trying the notes again, and the destructor has nothing left to run.
void ChecklistWindow::skipClosingSteps()
{
    italianPage_->commitNote();
    worldPage_->commitNote();
    closed_ = true;
}

bool ChecklistWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        activate();
    const bool handled = QMainWindow::event(event);
    // The needed width is measured after the base class has handled the request, so a page or font
    // that has grown is taken into account at once.
    if (event->type() == QEvent::LayoutRequest)
        keepRoomForContents();
    return handled;
}

// The width needed is the layout's minimum, held between 1100 and the maximum of 1600: contents
// that need 900 give 1100, 1250 stays 1250, and 1800 gives 1600.
void ChecklistWindow::keepRoomForContents()
{
    // At least its least size, wider when the fonts of the desktop make the pages need it.
    const int needed = std::min(maximumWidth(), std::max(1100, layout()->minimumSize().width()));
    if (minimumWidth() != needed)
        setMinimumWidth(needed);
    if (width() < needed)
        resize(needed, height());
}

void ChecklistWindow::closeEvent(QCloseEvent* event)
{
    // A note the table cannot hold stays in its box: the window stays open to change it.
    if (!closed_ && (!italianPage_->commitNote() || !worldPage_->commitNote())) {
        event->ignore();
        return;
    }
    try {
        runClosingSteps();
    } catch (const dbf::TableError& error) {
        // A failure here does not keep the window open: it is reported and the close is accepted.
        tellClosingFailed(error);
    }
    event->accept();
}

// Used by both closeEvent() and the destructor, so the message is given no parent window. The
// closed_ flag sees to it that only one of them reports a failure of the session's steps.
void ChecklistWindow::tellClosingFailed(const dbf::TableError& error)
{
    services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, QStringLiteral("Attenzione"),
                      QStringLiteral("La compattazione delle tabelle alla chiusura non è riuscita.\n%1\n\n"
                                     "Nessun dato è andato perduto; la compattazione sarà ripetuta alla "
                                     "prossima chiusura.")
                          .arg(error.message()));
}

void ChecklistWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    keepRoomForContents();
    // A window is shown again after it has been hidden; only the first time centres it, so the
    // place the user chose is kept.
    if (centred_)
        return;
    centred_ = true;
    if (const QScreen* screen = this->screen()) {
        // The frame is centred, not just the contents, in the part of the screen that is free of
        // taskbars. A frame 1100 wide in an area 1920 wide that starts at 0 gets its left edge at
        // 410. The width is settled by keepRoomForContents() before this.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace windows
