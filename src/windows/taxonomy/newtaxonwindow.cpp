/*
 * Runs the dialog that collects a new species or subspecies of a known genus and hands it to the
 * session as one edit. Control moves down the form: the option fills the genus list, the genus
 * fills the read-only boxes and either the subgenus or the species list, and an accepted name
 * opens the author box. Which widgets are hidden is part of the state, because it decides which
 * name and subgenus are written. Region clicks go at once into a work row, while the other values
 * stay in the widgets until insert() gathers, checks and applies them. The Italian and the world
 * window share this code; a widget that only one of them has is a null pointer in the other.
 */
#include "windows/taxonomy/newtaxonwindow.h"

#include "windows/taxonomy/messagebox.h"
#include "windows/taxonomy/entryboxes.h"
#include "taxonomy/acts/newtaxon.h"
#include "taxonomy/acts/workrow.h"

#include "data/folders.h"
#include "windows/distribution/map/distributionmap.h"
#include "distribution/regions.h"
#include "model/editpath.h"
#include "platform/dbf/errors.h"
#include "model/editresult.h"
#include "model/session.h"
#include "platform/services/services.h"
#include "taxonomy/rules/author.h"
#include "taxonomy/rules/forbiddennames.h"
#include "taxonomy/rules/namechecks.h"
#include "taxonomy/rules/names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace windows {

namespace rules = taxonomy::rules;

namespace {

constexpr int kHelpTopic = 7;
// Compared exactly, capitals included, with the family box in setWorldCheckFor. A genus of any
// other family cannot be ticked for the world checklist.
const char* const kWorldFamilies[] = {"Carabidae", "Cicindelidae", "Anthicidae"};

QString s(const char* text) { return QString::fromUtf8(text); }

// Refills a list without sending signals and lands on its first entry, or on none (-1) when the
// list is empty. A caller that needs the effects of a choice must call the matching choose method
// itself.
void setItems(QComboBox* box, const QStringList& items)
{
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(items.isEmpty() ? -1 : 0);
}

} // namespace

// The tests of order_, map_, regions_, alsoWorld_ and area_ in the other methods stand for tests
// of the kind. They rely on the null defaults in the class, so a widget made for one kind only
// needs such a default too.
NewTaxonWindow::NewTaxonWindow(Kind kind, model::ChecklistSession& session, platform::Services& services,
                               QWidget* parent)
    : QDialog(parent), kind_(kind), session_(session), services_(services)
{
    const QString appDir = session.tables().appDir();
    // Needs kind_ and session_, which the initializer list has already set. It comes before the
    // widgets, so a work row that cannot be made ends the construction before any of the form
    // exists.
    work_ = std::make_unique<taxonomy::acts::WorkRow>(
        ownTable(), italian() ? QStringLiteral("idcarab") : QStringLiteral("idwcarab"),
        data::folders::path(appDir, data::folders::kTemp));
    setObjectName(italian() ? QStringLiteral("newtaxon2") : QStringLiteral("newworldtaxon"));
    setWindowTitle(italian() ? s("Inserimento nuovo taxon") : s("Inserimento nuovo taxon nella checklist mondiale"));
    setModal(true);
    setProperty("helpTopic", kHelpTopic);

    options_ = new QGroupBox(s("Inserimento di una"), this);
    options_->setObjectName(QStringLiteral("Optiongroup1"));
    newSpecies_ = new QRadioButton(s("Nuova specie"), options_);
    newSpecies_->setObjectName(QStringLiteral("Option1"));
    newSubspecies_ = new QRadioButton(s("Nuova sottospecie"), options_);
    newSubspecies_->setObjectName(QStringLiteral("Option2"));
    auto* optionLayout = new QHBoxLayout(options_);
    optionLayout->addWidget(newSpecies_);
    optionLayout->addWidget(newSubspecies_);
    // Qt sends pressed before clicked, so enterOptions empties the form first and chooseOption
    // then fills it. While pressed is handled the buttons still show the former option. A click on
    // the option already checked runs both again.
    for (QRadioButton* button : {newSpecies_, newSubspecies_}) {
        connect(button, &QRadioButton::pressed, this, &NewTaxonWindow::enterOptions);
        connect(button, &QRadioButton::clicked, this, [this, button] { chooseOption(button == newSpecies_ ? 1 : 2); });
    }

    auto* form = new QFormLayout;
    if (italian())
        order_ = displayBox("txtOrdine", s("Ordine"), this);
    family_ = displayBox("Text1", s("Famiglia"), this);
    subfamily_ = displayBox("Text2", s("Sottofamiglia"), this);
    if (order_)
        form->addRow(s("Ordine"), order_);
    form->addRow(s("Famiglia"), family_);
    form->addRow(s("Sottofamiglia"), subfamily_);

    genusList_ = new QComboBox(this);
    genusList_->setObjectName(QStringLiteral("Combo3"));
    genusList_->setEnabled(false);
    form->addRow(s("Genere"), genusList_);
    // activated comes only from a choice by the user, also when the same entry is picked again.
    // Entries set by code do not arrive here, which is why chooseOption calls chooseGenus
    // directly.
    connect(genusList_, &QComboBox::activated, this, &NewTaxonWindow::chooseGenus);

    subgenusListLabel_ = new QLabel(s("Sottogenere"), this);
    subgenusList_ = new QComboBox(this);
    subgenusList_->setObjectName(QStringLiteral("Combo4"));
    form->addRow(subgenusListLabel_, subgenusList_);
    connect(subgenusList_, &QComboBox::activated, this, &NewTaxonWindow::chooseSubgenus);

    subgenusLabel_ = new QLabel(s("Sottogenere"), this);
    subgenus_ = displayBox("txtSubgen", s("Sottogenere"), this);
    form->addRow(subgenusLabel_, subgenus_);

    speciesNameLabel_ = new QLabel(s("Nuova specie"), this);
    speciesName_ = new QLineEdit(this);
    speciesName_->setObjectName(QStringLiteral("Text3"));
    entry::makeNameBox(speciesName_, rules::typed::kName);
    form->addRow(speciesNameLabel_, speciesName_);

    speciesListLabel_ = new QLabel(s("Specie"), this);
    speciesList_ = new QComboBox(this);
    speciesList_->setObjectName(QStringLiteral("Combo1"));
    form->addRow(speciesListLabel_, speciesList_);
    connect(speciesList_, &QComboBox::activated, this, &NewTaxonWindow::chooseSpecies);

    subspeciesNameLabel_ = new QLabel(s("Nuova sottospecie"), this);
    subspeciesName_ = new QLineEdit(this);
    subspeciesName_->setObjectName(QStringLiteral("Text4"));
    entry::makeNameBox(subspeciesName_, rules::typed::kSubspecies);
    form->addRow(subspeciesNameLabel_, subspeciesName_);
    // Enter sends returnPressed and then editingFinished, so one key press reaches both
    // confirmName and leaveName; lastConfirmedName_ tells the second what the first has done.
    // textEdited reports typing only, so code that sets the text must call updateOk itself.
    for (QLineEdit* box : {speciesName_, subspeciesName_}) {
        entry::confirmBeforeTab(box);
        connect(box, &QLineEdit::returnPressed, this, [this, box] { confirmName(box); });
        connect(box, &QLineEdit::editingFinished, this, [this, box] { leaveName(box); });
        connect(box, &QLineEdit::textEdited, this, &NewTaxonWindow::updateOk);
    }

    author_ = new QLineEdit(this);
    author_->setObjectName(QStringLiteral("Text5"));
    author_->setAccessibleName(s("Autore/i"));
    entry::makeTextBox(author_, italian() ? rules::typed::kItalianAuthor : rules::typed::kWorldAuthor, services_);
    // Opened by confirmName once a name that is not empty has been accepted.
    author_->setEnabled(false);
    copy_ = new QPushButton(this);
    copy_->setObjectName(italian() ? QStringLiteral("cmdCopy") : QStringLiteral("Command1"));
    copy_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    copy_->setToolTip(s("Copia"));
    connect(copy_, &QPushButton::clicked, this,
            [this] { services_.setClipboardText(rules::trimBlanks(author_->text())); });
    auto* authorRow = new QHBoxLayout;
    authorRow->addWidget(author_, 1);
    authorRow->addWidget(copy_);
    form->addRow(s("Autore/i"), authorRow);
    connect(author_, &QLineEdit::textEdited, this, &NewTaxonWindow::updateOk);
    entry::confirmBeforeTab(author_);
    connect(author_, &QLineEdit::editingFinished, this, &NewTaxonWindow::confirmAuthor);

    if (!italian()) {
        area_ = new QLineEdit(this);
        area_->setObjectName(QStringLiteral("txtArea"));
        area_->setToolTip(s("E= Europa, M=Mondo"));
        area_->setMaxLength(1);
        area_->setMaximumWidth(40);
        // setText moves the cursor to the end, so its position is put back. It does not send
        // textEdited, so the handler does not call itself.
        connect(area_, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (text != text.toUpper()) {
                const int at = area_->cursorPosition();
                area_->setText(text.toUpper());
                area_->setCursorPosition(at);
            }
        });
        connect(area_, &QLineEdit::editingFinished, this, &NewTaxonWindow::confirmArea);
        form->addRow(s("Area"), area_);
    }

    if (italian()) {
        alsoWorld_ = new QCheckBox(s("Aggiungi anche alla checklist mondiale"), this);
        alsoWorld_->setObjectName(QStringLiteral("Check1"));
        alsoWorld_->setToolTip(
            s("Aggiunge il taxon alla checklist mondiale, se non presente, e/o lo indica per l'Italia"));
        alsoWorld_->setChecked(true);
        form->addRow(QString(), alsoWorld_);
        // Unlike textEdited, textChanged also fires when code sets the order. The family is read
        // from its box at that moment, so the family has to be filled in before the order.
        connect(order_, &QLineEdit::textChanged, this,
                [this](const QString& order) { setWorldCheckFor(order, family_->text()); });

        regions_ = new QWidget(this);
        regions_->setObjectName(QStringLiteral("Container1"));
        regions_->setProperty("helpTopic", 3);
        map_ = new DistributionMap(distribution::RegionShapes::shipped(appDir), DistributionMap::ClickAreas::Regions,
                                   regions_);
        map_->setObjectName(QStringLiteral("Image1"));
        endemic_ = new QCheckBox(s("Endemico"), regions_);
        endemic_->setObjectName(QStringLiteral("ChkEndem"));
        auto* regionLayout = new QVBoxLayout(regions_);
        regionLayout->setContentsMargins(0, 0, 0, 0);
        regionLayout->addWidget(map_, 1);
        regionLayout->addWidget(endemic_);
        connect(map_, &DistributionMap::regionClicked, this, &NewTaxonWindow::advanceRegion);
        regions_->hide();
    }

    ok_ = new QPushButton(s(" Inserisci"), this);
    ok_->setObjectName(QStringLiteral("cmdOk"));
    ok_->setEnabled(false);
    // Without this, Qt could make it the dialog's default button, and the Enter that confirms a
    // name would also insert the taxon.
    ok_->setAutoDefault(false);
    cancel_ = new QPushButton(s(" Annulla"), this);
    cancel_->setObjectName(QStringLiteral("cmdAnnulla"));
    cancel_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &NewTaxonWindow::insert);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* left = new QVBoxLayout;
    left->addWidget(options_);
    left->addLayout(form);
    left->addStretch(1);
    left->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    if (regions_)
        layout->addWidget(regions_, 1);

    // Not only a matter of looks: nameBox() and chosenSubgenus() ask isHidden(), so with these
    // widgets hidden there is no name box and no listed subgenus.
    for (QWidget* hidden : std::initializer_list<QWidget*>{subgenusListLabel_, subgenusList_, subgenusLabel_, subgenus_,
                                                           speciesNameLabel_, speciesName_, speciesListLabel_,
                                                           speciesList_, subspeciesNameLabel_, subspeciesName_})
        hidden->hide();
    // No genus is chosen yet, so the world box starts unticked and disabled. In the world window
    // the call returns at once.
    setWorldCheckFor(QString(), QString());
}

// Must run here, while the members still exist. Qt deletes the child widgets later, in the base
// class destructor, and a signal sent then would reach slots that use members already destroyed.
NewTaxonWindow::~NewTaxonWindow() { entry::detachChildren(this); }

// A box the user can neither type in nor reach with Tab. Its text is still data: insert() reads
// the order, family, subfamily and subgenus back from such boxes.
QLineEdit* NewTaxonWindow::displayBox(const char* name, const QString& label, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAccessibleName(label);
    return box;
}

dbf::Table& NewTaxonWindow::ownTable()
{
    return italian() ? session_.tables().carabidae() : session_.tables().wcarabidae();
}

// The same table as ownTable() in the world window. The Italian window needs it too, for the
// subgenera it offers and for the forbidden names.
dbf::Table& NewTaxonWindow::worldTable() { return session_.tables().wcarabidae(); }

int NewTaxonWindow::option() const
{
    return newSpecies_->isChecked() ? 1 : newSubspecies_->isChecked() ? 2 : 0;
}

QString NewTaxonWindow::genus() const { return rules::trimBlanks(genusList_->currentText()); }

// A hidden list gives nullopt, while a shown list with a blank entry gives an empty string, so
// "not asked" and "left blank" reach the rule as different values.
QString NewTaxonWindow::chosenSubgenus()
{
    const std::optional<QString> listed =
        subgenusList_->isHidden() ? std::nullopt : std::optional<QString>(subgenusList_->currentText());
    return taxonomy::acts::subgenusOfNewTaxon(ownTable(), genus(), option() == 2, subgenus_->text(), listed);
}

// isHidden() reads the widget's own flag, so the answer does not depend on the dialog itself being
// on screen. It is null until a genus, and where needed a subgenus or species, has been chosen;
// callers must test for that.
QLineEdit* NewTaxonWindow::nameBox() const
{
    if (!subspeciesName_->isHidden())
        return subspeciesName_;
    return speciesName_->isHidden() ? nullptr : speciesName_;
}

// Blanks alone do not count as text. The author box is enabled only by confirmName, so the button
// cannot light up before a first name has been accepted.
void NewTaxonWindow::updateOk()
{
    QLineEdit* name = nameBox();
    ok_->setEnabled(author_->isEnabled() && !rules::trimBlanks(author_->text()).isEmpty() && name
                    && !rules::trimBlanks(name->text()).isEmpty());
}

// Scans in table order and returns -1 when nothing matches. Only the row's side is trimmed, so
// callers pass values already trimmed. An empty list of conditions would match the first row not
// deleted.
int NewTaxonWindow::firstRow(const dbf::Table& table, const std::vector<std::pair<QString, QString>>& equal) const
{
    std::vector<int> fields;
    for (const auto& [name, value] : equal)
        fields.push_back(table.requireField(name));
    for (int r = 0; r < table.rowCount(); ++r) {
        if (table.isDeleted(r))
            continue;
        const dbf::RecordView row = table.row(r);
        bool all = true;
        for (size_t i = 0; i < fields.size() && all; ++i)
            all = rules::namesEqual(rules::trimBlanks(row.trimmed(fields[i])), equal[i].second);
        if (all)
            return r;
    }
    return -1;
}

// Returns the sorted values of one field over the matching rows, blanks included: rows holding
// "b", "", "a" and "b" give "", "a", "b". Callers that want no blank remove it themselves. With
// genusBeginsWith the rows are also matched against the genus now chosen in the list, so one must
// be chosen first.
QStringList NewTaxonWindow::distinct(const dbf::Table& table, const QString& field,
                                     const std::vector<std::pair<QString, QString>>& equal, bool genusBeginsWith) const
{
    const int target = table.requireField(field);
    const int genusField = table.requireField(u"genere");
    std::vector<int> fields;
    for (const auto& [name, value] : equal)
        fields.push_back(table.requireField(name));
    QStringList values;
    for (int r = 0; r < table.rowCount(); ++r) {
        if (table.isDeleted(r))
            continue;
        const dbf::RecordView row = table.row(r);
        // The control row has no genus: it names no subgenus of any.
        const QString rowGenus = rules::trimBlanks(row.trimmed(genusField));
        if (genusBeginsWith && (rowGenus.isEmpty() || !rules::namesQueryMatch(rowGenus, genus())))
            continue;
        bool all = true;
        for (size_t i = 0; i < fields.size() && all; ++i)
            all = rules::namesEqual(rules::trimBlanks(row.trimmed(fields[i])), equal[i].second);
        if (all)
            values << rules::trimBlanks(row.trimmed(target));
    }
    values.removeDuplicates();
    std::sort(values.begin(), values.end());
    return values;
}

void NewTaxonWindow::showEvent(QShowEvent* event)
{
    // Shown is activated too, where the platform does not activate windows.
    if (area_)
        area_->setText(QStringLiteral("M"));
    QDialog::showEvent(event);
}

void NewTaxonWindow::changeEvent(QEvent* event)
{
    // The area is offered as "M" each time the window comes to the front.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && area_)
        area_->setText(QStringLiteral("M"));
    QDialog::changeEvent(event);
}

// Leaves the genus list alone, so that chooseOption can keep the genus. The regions are only
// hidden here; chooseOption blanks them.
void NewTaxonWindow::enterOptions()
{
    landingKey_.reset(); // the table is left with no current row
    for (QLineEdit* box : {family_, subfamily_, speciesName_, subspeciesName_, author_})
        box->clear();
    setItems(subgenusList_, {});
    setItems(speciesList_, {});
    for (QWidget* hidden : std::initializer_list<QWidget*>{subgenusListLabel_, subgenusList_, subgenusLabel_, subgenus_,
                                                           speciesListLabel_, speciesList_})
        hidden->hide();
    setNamesVisible(false, false);
    if (regions_)
        regions_->hide();
}

void NewTaxonWindow::chooseOption(int option)
{
    genusList_->setEnabled(true);
    subgenusList_->setEnabled(option == 1);
    for (QLineEdit* box : {family_, subfamily_, speciesName_, subspeciesName_})
        box->clear();
    // The regions set for the other option go with it: nothing the map no longer
    // shows is written.
    if (map_) {
        // All regions are blanked in one write, and the map is cleared only if it succeeds. After
        // a failure the map still shows what the work row holds.
        dbf::RowValues blank;
        for (const distribution::Region& region : distribution::regions())
            blank.emplace_back(region.field(), QString());
        if (writeWork(blank))
            map_->clearPresence();
    }
    // The genus list as it is when the user first reaches it, without the
    // control row; a genus chosen for the other option stays chosen.
    QStringList genera = distinct(ownTable(), QStringLiteral("genere"), {}, false);
    genera.removeAll(QString());
    // Read before setItems, which empties the list and lands on its first genus.
    const QString kept = genusList_->currentText();
    setItems(genusList_, genera);
    {
        const QSignalBlocker quiet(genusList_);
        // A genus that is no longer listed, or none at all as on the first choice, gives index -1.
        // genus() is then empty and chooseGenus is not called, so the first genus is never taken
        // by default.
        genusList_->setCurrentIndex(int(genera.indexOf(kept)));
    }
    enterGenus();
    if (!genus().isEmpty())
        chooseGenus();
}

// Drops what belonged to the former genus. Clearing a filled order also unticks the world box
// through textChanged. Clearing the author sends no textEdited, so the button is disabled by hand.
void NewTaxonWindow::enterGenus()
{
    if (regions_)
        regions_->hide();
    speciesList_->hide();
    speciesListLabel_->hide();
    for (QLineEdit* box : {family_, subfamily_, author_})
        box->clear();
    if (order_)
        order_->clear();
    ok_->setEnabled(false);
}

// Decides what nameBox() returns and so whether a species or a subspecies is written. No caller
// shows both; if one did, the subspecies box would win.
void NewTaxonWindow::setNamesVisible(bool species, bool subspecies)
{
    speciesName_->setVisible(species);
    speciesNameLabel_->setVisible(species);
    subspeciesName_->setVisible(subspecies);
    subspeciesNameLabel_->setVisible(subspecies);
}

// Fills the form from the genus. A new species goes straight to its name box, or first through the
// subgenus list; a new subspecies goes through the species list.
void NewTaxonWindow::chooseGenus()
{
    enterGenus();
    const QString chosen = genus();
    if (chosen.isEmpty()) {
        family_->clear();
        subfamily_->clear();
        speciesList_->hide();
        speciesListLabel_->hide();
        setNamesVisible(false, false);
        return;
    }
    const int mode = option();
    // Subgenera counted where the window adds; offered from the world checklist.
    const bool fewSubgenera = taxonomy::acts::subgeneraOf(ownTable(), chosen).size() < 2;
    // With no subgenus or one there is nothing to choose, so the name box opens at once. With two
    // or more the list appears, and the name box waits for chooseSubgenus. A new subspecies takes
    // its subgenus from its species instead.
    const bool showList = !fewSubgenera && mode == 1;
    subgenusList_->setVisible(showList);
    subgenusListLabel_->setVisible(showList);
    subgenusList_->setEnabled(showList);
    // Blanks are kept here and sort first, so the list opens on a blank entry when a matching
    // world row has no subgenus. It is filled even while hidden, which has no effect because
    // chosenSubgenus() ignores a hidden list.
    setItems(subgenusList_, distinct(worldTable(), QStringLiteral("subgen"), {}, true));

    dbf::Table& table = ownTable();
    const int first = firstRow(table, {{QStringLiteral("genere"), chosen}});
    if (first >= 0) {
        const dbf::RecordView row = table.row(first);
        // The first row of the genus speaks for all of it. The family goes in before the order,
        // whose change makes the world box look at both. Without a row the boxes stay empty, as
        // enterGenus left them.
        family_->setText(row.trimmed(table.requireField(u"famiglia")));
        subfamily_->setText(row.trimmed(table.requireField(u"subfam")));
        if (order_)
            order_->setText(row.trimmed(table.requireField(u"ordine")));
    }
    // Called directly as well, because a row with a blank order changes nothing in the box and so
    // sends no textChanged.
    if (alsoWorld_)
        setWorldCheckFor(order_->text(), family_->text());

    // chosenSubgenus() passes this text on even when the box is hidden, so the subgenus of the
    // former genus must not remain.
    subgenus_->clear();
    subgenus_->hide();
    subgenusLabel_->hide();
    if (mode == 1) {
        setNamesVisible(fewSubgenera, false);
    } else {
        // The list lands on its first species, as if chosen.
        QStringList species = distinct(table, QStringLiteral("specie"), {{QStringLiteral("genere"), chosen}}, false);
        // A blank would sort first and be landed on, and chooseSpecies would then keep the
        // subspecies box hidden.
        species.removeAll(QString());
        setItems(speciesList_, species);
        speciesList_->show();
        speciesList_->setEnabled(true);
        speciesListLabel_->show();
        setNamesVisible(false, false);
        chooseSpecies();
    }
}

// Ticks and enables the box together, or does neither: Carabidae with Coleoptera gives a ticked
// box the user may untick, while Carabidae with an empty order gives an unticked, disabled one. A
// new choice of genus sets it afresh.
void NewTaxonWindow::setWorldCheckFor(const QString& order, const QString& family)
{
    if (!alsoWorld_)
        return;
    const bool worldFamily = std::any_of(std::begin(kWorldFamilies), std::end(kWorldFamilies),
                                         [&](const char* f) { return family == QLatin1String(f); });
    const bool allowed = worldFamily && order == QLatin1String("Coleoptera");
    alsoWorld_->setChecked(allowed);
    alsoWorld_->setEnabled(allowed);
}

void NewTaxonWindow::chooseSubgenus()
{
    if (option() == 1 && !rules::trimBlanks(subgenusList_->currentText()).isEmpty())
        setNamesVisible(true, false);
}

// Takes the subgenus from the first row of that genus and species; chosenSubgenus() later hands it
// on for the new subspecies.
void NewTaxonWindow::chooseSpecies()
{
    const QString species = rules::trimBlanks(speciesList_->currentText());
    if (species.isEmpty()) {
        subgenus_->clear();
        subgenus_->hide();
        subgenusLabel_->hide();
        setNamesVisible(false, false);
        return;
    }
    dbf::Table& table = ownTable();
    const int first = firstRow(table, {{QStringLiteral("genere"), genus()}, {QStringLiteral("specie"), species}});
    subgenus_->setText(first < 0 ? QString() : table.row(first).trimmed(table.requireField(u"subgen")));
    subgenus_->show();
    subgenusLabel_->show();
    setNamesVisible(false, true);
    // Stays off until the name or the author is edited or confirmed again, when updateOk decides
    // anew.
    ok_->setEnabled(false);
}

// Puts the checked form of the name back in the box, then asks whether the table's column accepts
// it. The forbidden names are gathered anew for the current genus on each call, from the world
// checklist even in the Italian window.
void NewTaxonWindow::confirmName(QLineEdit* box)
{
    const rules::ForbiddenNameList forbidden = rules::creaListaForbiddenName(worldTable(), genus());
    const rules::NewNameCheck check = rules::checkNewName(box->text(), forbidden);
    box->setText(check.value);
    // Stored before any refusal is shown: after Enter, leaveName runs next and would otherwise
    // report the same name again.
    lastConfirmedName_ = check.value;
    updateOk();
    if (check.refused()) {
        showRuleMessage(*check.message, this);
        box->setFocus();
        return;
    }
    const QString field = box == speciesName_ ? QStringLiteral("specie") : QStringLiteral("subsp");
    if (!entry::accepted(box, ownTable(), field, check.value, services_))
        return;
    // An empty name can pass the check but opens nothing. Enabling the author box changes the
    // answer of updateOk, hence the second call.
    if (!check.value.isEmpty()) {
        author_->setEnabled(true);
        if (regions_)
            regions_->show();
        updateOk();
    }
}

// An untouched empty box equals the initial lastConfirmedName_, so passing through it checks
// nothing. Text that still holds a capital is confirmed again even if it equals the last confirmed
// name.
void NewTaxonWindow::leaveName(QLineEdit* box)
{
    // Leaving confirms the value too, unless Enter already did.
    if (box->text() != lastConfirmedName_ || box->text() != box->text().toLower())
        confirmName(box);
    // Read after confirmName, which may have replaced the text. An emptied name hides the map but
    // does not blank the regions in the work row.
    if (regions_)
        regions_->setVisible(!box->text().isEmpty());
}


// Runs when the box is left and again from insert(), which stops on false. The text is replaced
// only when the rule changes it, so the cursor does not jump needlessly.
bool NewTaxonWindow::confirmAuthor()
{
    const QString normal = rules::formatAutore(author_->text());
    if (normal != author_->text())
        author_->setText(normal);
    updateOk();
    return entry::accepted(author_, ownTable(), italian() ? QStringLiteral("autspec") : QStringLiteral("autore"), normal,
                    services_);
}

// "e" becomes "E", and anything other than M or E empties the box.
void NewTaxonWindow::confirmArea()
{
    const QString area = area_->text().trimmed().toUpper();
    area_->setText(area == QLatin1String("M") || area == QLatin1String("E") ? area : QString());
}

// The next state is worked out from the work row, not from the map, and the map follows only after
// a successful write, so the two stay in step.
void NewTaxonWindow::advanceRegion(const QString& presenceField)
{
    const QString next = distribution::nextPresence(work_->text(presenceField));
    if (writeWork({{presenceField, next}}))
        map_->setPresence(presenceField, next);
}

bool NewTaxonWindow::writeWork(const dbf::RowValues& values)
{
    try {
        work_->set(values);
        return true;
    } catch (const dbf::TableError& error) {
        services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                          s("La modifica non è stata salvata.\n%1").arg(error.message()), this);
        return false;
    }
}

// Nothing is given to the session until the author, the required names, checkNewTaxon and
// addNewTaxon have all let the taxon through. The returns before that leave the window open with
// its entries, except for a duplicate, which closes it, and a forbidden name, which is cleared.
void NewTaxonWindow::insert()
{
    if (!confirmAuthor())
        return;
    // This pointer picks the act: with the species box the typed name is the species and the
    // subspecies stays empty; with the subspecies box the species comes from the list.
    QLineEdit* nameBox = this->nameBox();
    taxonomy::acts::NewTaxon taxon{.side = italian() ? model::Side::Italian : model::Side::World,
                                   .order = order_ ? order_->text() : QString(),
                                   .family = family_->text(),
                                   .subfamily = subfamily_->text(),
                                   .genus = genus(),
                                   .subgenus = chosenSubgenus(),
                                   .species = nameBox == speciesName_ ? rules::speciesNameAsTyped(speciesName_->text())
                                                                      : rules::trimBlanks(speciesList_->currentText()),
                                   .subspecies = nameBox == subspeciesName_
                                                     ? rules::speciesNameAsTyped(subspeciesName_->text())
                                                     : QString(),
                                   .author = rules::trimBlanks(author_->text()),
                                   .authorBox = entry::captionOf(author_),
                                   .endemic = endemic_ && endemic_->isChecked(),
                                   .north = {},
                                   .south = {},
                                   .alsoWorld = alsoWorld_ && alsoWorld_->isChecked(),
                                   .area = area_ ? area_->text() : QString()};
    // Covers a null name box too, so the code below may use the pointer freely.
    if (taxon.species.isEmpty() || taxon.genus.isEmpty() || !nameBox)
        return;
    if (italian()) {
        // The macro-areas from the regions marked present; the islands set neither.
        const distribution::MacroAreaCodes areas =
            distribution::macroAreaCodes([this](const QString& field) { return work_->text(field); });
        taxon.north = areas.nord;
        taxon.south = areas.sud;
    }
    const taxonomy::acts::NewTaxonCheck check = taxonomy::acts::checkNewTaxon(session_, taxon);
    if (check.refusal)
        showRuleMessage(*check.refusal, this);
    // Closes as accepted although nothing was written, so that the caller can go to the row that
    // already exists.
    if (check.duplicateKey) {
        landingKey_ = check.duplicateKey;
        accept();
        return;
    }
    if (check.forbiddenName) {
        nameBox->clear();
        // Cleared along with the box; otherwise leaveName would see a difference and confirm the
        // empty name.
        lastConfirmedName_.clear();
        updateOk();
        entry::focusAfterRefusal(nameBox);
        return;
    }
    taxonomy::acts::Act act;
    try {
        act = taxonomy::acts::addNewTaxon(session_, taxon, *work_);
    } catch (const dbf::TableError& error) {
        services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                          s("La modifica non è stata salvata.\n%1").arg(error.message()), this);
        return;
    }
    // The change is used only after a refusal has been ruled out. The focus goes to the author box
    // for another try.
    if (act.refusal) {
        showRuleMessage(*act.refusal, this);
        entry::focusAfterRefusal(author_);
        return;
    }
    const model::EditResult result = session_.edits().apply(*act.change);
    if (!result.written()) {
        if (result.hasMessage())
            services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                              result.message, this);
        return;
    }
    // Relies on the first appended row being one of ownTable(), so an act that also adds a world
    // row must append its own row first. The key is set before accept(), ready for the caller once
    // the window closes.
    landingKey_ = ownTable().value(session_.edits().appendedRows().front(), italian() ? u"idcarab" : u"idwcarab")
                      .toLongLong();
    if (!italian())
        showRuleMessage(rules::information(QString(), s("Taxon aggiunto")), this);
    accept();
}

} // namespace windows
