/*
 * Runs the dialog that corrects a taxon of the Italian or the world list, demotes a species to a
 * subspecies or raises a subspecies to a species. The constructor builds the boxes, finds the row
 * by key and, on the Italian side, its twin in the world table, marks these rows and fills the
 * boxes. Boxes are checked as their editing finishes, while the two toggles prepare a change of
 * rank that exists only in the boxes and flags. apply() gathers all of it into a
 * TaxonModification, and the resulting change goes through session_.edits().
 */
#include "windows/taxonomy/modifytaxonwindow.h"

#include "windows/taxonomy/messagebox.h"
#include "windows/taxonomy/entryboxes.h"

#include "data/handover.h"
#include "data/rules.h"
#include "model/checklist.h"
#include "model/editpath.h"
#include "model/editresult.h"
#include "model/session.h"
#include "platform/services/services.h"
#include "taxonomy/acts/modifytaxon.h"
#include "taxonomy/acts/rowtext.h"
#include "taxonomy/rules/author.h"
#include "taxonomy/rules/composition.h"
#include "taxonomy/rules/namechecks.h"
#include "taxonomy/rules/names.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace windows {

namespace rules = taxonomy::rules;

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// Both rank buttons show this caption while their change is pending, and demoting() and raising()
// compare with it. The caption is thus the state itself: it must differ from the two below, and
// setting it switches the mode.
const QString kCancelCaption = QStringLiteral("Annulla");
const QString kDemoteCaption = QStringLiteral("Declassa a ssp");
const QString kRaiseCaption = QStringLiteral("Eleva a specie");

// The world area as the modify window accepts it: two letters of Italy,
// Europe and the world, or one of them beside a blank; nullopt otherwise.
std::optional<QString> acceptedArea(const QString& typed)
{
    // Pads or cuts to exactly two characters, so "E" and " E" both give "E", and "IE" stays as it
    // is. An empty text becomes two blanks, matches nothing and gives nullopt.
    const QString padded = typed.leftJustified(2, u' ', true);
    static const QStringList pairs = {QStringLiteral("IE"), QStringLiteral("EI"), QStringLiteral("IM"),
                                      QStringLiteral("MI")};
    if (pairs.contains(padded))
        return padded;
    for (const QChar letter : {u'I', u'M', u'E'})
        if (padded == QString(letter) + u' ' || padded == QString(u' ') + letter)
            return QString(letter);
    return std::nullopt;
}

} // namespace

// Builds the window for one side and one taxon, and throws std::invalid_argument when the key has
// no row. The row is looked up after the widgets exist; marks, visibility and texts depend on it
// and come last.
ModifyTaxonWindow::ModifyTaxonWindow(Kind kind, bool hasSubspecies, qint64 key, model::ChecklistSession& session,
                                     platform::Services& services, QWidget* parent)
    : QDialog(parent), kind_(kind), hasSubspecies_(hasSubspecies), key_(key), session_(session), services_(services)
{
    setObjectName(italian() ? QStringLiteral("modiftaxon") : QStringLiteral("modifworldtaxon"));
    setWindowTitle(italian() ? s("Modifica taxon") : s("Modifica taxon #%1").arg(key));
    setModal(true);
    setProperty("helpTopic", 6);

    auto* form = new QFormLayout;
    family_ = box("txtFamiglia", s("Famiglia"));
    subfamily_ = box("txtSubfam", s("Sottofamiglia"));
    genus_ = box("txtGenere", s("Genere"));
    subgenus_ = box("txtSubgen", s("Sottogenere"));
    species_ = box("txtSpecie", s("Specie"), false);
    entry::makeNameBox(species_, rules::typed::kName);
    subspecies_ = box("txtSubsp", s("Subsp"), false);
    entry::makeNameBox(subspecies_, rules::typed::kSubspecies);
    author_ = box(italian() ? "txtAutTaxon" : "txtAutore", s("Autore"), false);
    entry::makeTextBox(author_, italian() ? rules::typed::kModifyAuthor : rules::typed::kWorldAuthor, services_);
    form->addRow(s("Famiglia"), family_);
    form->addRow(s("Sottofamiglia"), subfamily_);
    form->addRow(s("Genere"), genus_);
    form->addRow(s("Sottogenere"), subgenus_);
    form->addRow(s("Specie"), species_);
    subspeciesLabel_ = new QLabel(s("Subsp"), this);
    form->addRow(subspeciesLabel_, subspecies_);
    form->addRow(s("Autore"), author_);
    // These three boxes are never shown and only carry values: fillFromList() loads them, a
    // demotion rewrites the species and subgenus authors, and apply() reads those two.
    if (italian()) {
        speciesAuthor_ = box("txtAutspec", QString());
        subspeciesAuthor_ = box("txtAutsubsp", QString());
        subgenusAuthor_ = box("txtAutsubg", QString());
        for (QLineEdit* hidden : {speciesAuthor_, subspeciesAuthor_, subgenusAuthor_})
            hidden->hide();
    } else {
        area_ = box("txtArea", s("Area"), false);
        area_->setMaxLength(2);
        area_->setMaximumWidth(50);
        form->addRow(s("Area"), area_);
        // textEdited comes from typing only, so the setText() inside does not call this again.
        // setText() moves the cursor to the end, hence the saved position: a letter typed in front
        // of another leaves the cursor between them.
        connect(area_, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (text != text.toUpper()) {
                const int at = area_->cursorPosition();
                area_->setText(text.toUpper());
                area_->setCursorPosition(at);
            }
        });
        entry::onConfirmed(area_, [this] { confirmArea(); });
    }
    hint_ = box("Text1", QString());
    // The hint line is as wide as the longest hint it can show.
    int widestHint = 0;
    for (const QString& hint : {s("Puoi fare correzioni oppure declassare la specie a ssp"),
                                s("Puoi fare correzioni oppure elevare la ssp a specie"),
                                s("Valori ammessi per Area: I, IE, E, M"), s("Selezionare la specie di cui diviene ssp."),
                                QString::fromUtf8(rules::kSpeciesHintForbidden),
                                QString::fromUtf8(rules::kSubspeciesHintForbidden)})
        widestHint = std::max(widestHint, hint_->fontMetrics().horizontalAdvance(hint));
    hint_->setMinimumWidth(widestHint + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, hint_) + 8);

    demote_ = new QPushButton(kDemoteCaption, this);
    demote_->setObjectName(QStringLiteral("cmdDeclassa"));
    raise_ = new QPushButton(kRaiseCaption, this);
    raise_->setObjectName(QStringLiteral("cmdEleva"));
    candidates_ = new QComboBox(this);
    candidates_->setObjectName(QStringLiteral("Combo1"));
    // Eight rows, then it scrolls: a style whose popup opens over the
    // current entry ignores the limit unless told to keep it.
    candidates_->setMaxVisibleItems(8);
    candidates_->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    candidates_->hide();
    ok_ = new QPushButton(s("  Ok"), this);
    ok_->setObjectName(QStringLiteral("cmdOk"));
    cancel_ = new QPushButton(s(" Annulla"), this);
    cancel_->setObjectName(QStringLiteral("cmdAnnulla"));
    // Without autoDefault, Return in a box confirms that box and does not press a button. The
    // filter lets eventFilter() change the hint when a button takes the focus.
    for (QPushButton* button : {demote_, raise_, ok_, cancel_}) {
        button->setAutoDefault(false);
        button->installEventFilter(this);
    }
    for (QWidget* watched : std::initializer_list<QWidget*>{species_, subspecies_, candidates_})
        watched->installEventFilter(this);
    // area_ is created on the world side only, so each use has to be limited to that side or test
    // the pointer.
    if (area_)
        area_->installEventFilter(this);

    auto* rankRow = new QHBoxLayout;
    rankRow->addWidget(demote_);
    rankRow->addWidget(raise_);
    rankRow->addWidget(candidates_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint_);
    layout->addLayout(rankRow);
    layout->addLayout(buttons);

    // area_ is not in this list because onConfirmed() has already given it the same Tab handling.
    for (QLineEdit* box : {species_, subspecies_, author_})
        entry::confirmBeforeTab(box);
    connect(species_, &QLineEdit::editingFinished, this, &ModifyTaxonWindow::confirmSpecies);
    connect(subspecies_, &QLineEdit::editingFinished, this, &ModifyTaxonWindow::confirmSubspecies);
    connect(author_, &QLineEdit::editingFinished, this, &ModifyTaxonWindow::confirmAuthor);
    connect(demote_, &QPushButton::clicked, this, &ModifyTaxonWindow::toggleDemotion);
    connect(raise_, &QPushButton::clicked, this, &ModifyTaxonWindow::toggleRaising);
    connect(candidates_, &QComboBox::activated, this, &ModifyTaxonWindow::chooseCandidate);
    connect(ok_, &QPushButton::clicked, this, &ModifyTaxonWindow::apply);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // Opening: the flags are set above; the forbidden names, the twin, the marks.
    model::Checklist& list = checklist();
    row_ = list.tableRowOfKey(key);
    // Checked before the handover file is written and the rows are marked: a constructor that
    // throws does not run ~ModifyTaxonWindow(), which removes that file.
    if (row_ < 0)
        throw std::invalid_argument("the taxon to modify is not in its table");
    const QString genus = listText("genere");
    const QString species = listText("specie");
    const QString subspecies = listText("subsp");
    // The names not allowed come from the world table for both sides; confirmSpecies() and
    // confirmSubspecies() check against this list.
    forbidden_ = rules::creaListaForbiddenName(session_.tables().wcarabidae(), genus, species, subspecies);
    if (italian()) {
        dbf::Table& world = session_.tables().wcarabidae();
        const QString family = listText("famiglia");
        int first = -1;
        // Looks for the world row of an Italian taxon. The first row that passes the prefix tests
        // is kept as a fallback, and the search ends at a row whose subspecies is equal. If row 10
        // passes with a different subspecies and row 12 with the same one, twin_ becomes 12;
        // without row 12 it becomes 10.
        for (int r = 0; r < world.rowCount() && twin_ < 0; ++r) {
            if (world.isDeleted(r) || !rules::nameBeginsWith(taxonomy::acts::rowText(world, r, u"famiglia"), family)
                || !rules::nameBeginsWith(taxonomy::acts::rowText(world, r, u"genere"), genus)
                || !rules::nameBeginsWith(taxonomy::acts::rowText(world, r, u"specie"), species)
                || !rules::nameBeginsWith(taxonomy::acts::rowText(world, r, u"subsp"), subspecies))
                continue;
            if (first < 0)
                first = r;
            // A species of Italy takes the world's species-level row before its subspecies.
            if (rules::namesEqual(taxonomy::acts::rowText(world, r, u"subsp"), subspecies))
                twin_ = r;
        }
        if (twin_ < 0)
            twin_ = first;
        // twin_ stays -1 when no world row fits. The window opens all the same, and apply() tells
        // the user after a correction.
        if (twin_ >= 0)
            marks_.mark(world, twin_);
        // The name is kept twice, in memory and in the handover file. apply() reads the file for
        // its message and falls back on remembered_ when the file gives nothing.
        remembered_ = data::collectionName(genus, species, subspecies);
        data::handover::writeTaxonToModify(session_.tables().appDir(), genus, species, subspecies);
    }
    marks_.mark(table(), row_);

    subspecies_->setEnabled(hasSubspecies_);
    // A species shows a subspecies box only while it is being demoted.
    subspecies_->setVisible(hasSubspecies_);
    subspeciesLabel_->setVisible(hasSubspecies_);
    demote_->setVisible(!hasSubspecies_);
    // A subspecies that repeats the name of its species cannot be raised: the result would have
    // the name the species already has.
    raise_->setVisible(hasSubspecies_ && !rules::namesEqual(species, subspecies));
    // A locked species box is disabled and says why in its tooltip; confirmSpecies() then leaves
    // it alone.
    const rules::SpeciesLock lock = rules::speciesLock(table(), genus, species);
    species_->setEnabled(!lock.locked);
    species_->setToolTip(lock.tooltip);
    fillFromList();
    author_->setFocus(); // the species box would clear the hint line on taking the focus
    // Asks isHidden() and not isVisible(), which is false for every child until the dialog itself
    // is shown. The text must be set after the focus, since on the world side focus changes can
    // alter the hint.
    hint_->setText(!demote_->isHidden() ? s("Puoi fare correzioni oppure declassare la specie a ssp")
                   : !raise_->isHidden() ? s("Puoi fare correzioni oppure elevare la ssp a specie")
                                         : s("Puoi fare correzioni"));
}

ModifyTaxonWindow::~ModifyTaxonWindow()
{
    entry::detachChildren(this);
    // Needed when the window is cancelled or nothing has taken the file. It is called on the world
    // side too, where the constructor writes none.
    data::handover::remove(session_.tables().appDir(), data::handover::kTaxonToModify);
}

QLineEdit* ModifyTaxonWindow::box(const char* name, const QString& label, bool display)
{
    QLineEdit* edit = display ? entry::displayBox(this, name) : new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    // captionOf() falls back on this name when no label has the box as its buddy, as for
    // subspecies_, whose label is added as a widget of its own.
    edit->setAccessibleName(label);
    return edit;
}

model::Checklist& ModifyTaxonWindow::checklist()
{
    // The cast gives both branches the common base type, which the conditional operator needs to
    // return a reference to either list.
    return italian() ? static_cast<model::Checklist&>(session_.italian()) : session_.world();
}

dbf::Table& ModifyTaxonWindow::table() { return checklist().table(); }

QString ModifyTaxonWindow::authorField() const
{
    // One author box serves three fields: "autore" in the world table, and "autsubsp" or "autspec"
    // in the Italian one. The entry check needs the field the value is meant for.
    return !italian() ? QStringLiteral("autore") : hasSubspecies_ ? QStringLiteral("autsubsp") : QStringLiteral("autspec");
}

QString ModifyTaxonWindow::listText(const char* name)
{
    // The list row shows the table row: both read the same stored bytes.
    return taxonomy::acts::rowText(table(), row_ >= 0 ? row_ : checklist().tableRowOfKey(key_), QString::fromLatin1(name));
}

void ModifyTaxonWindow::fillFromList()
{
    family_->setText(listText("famiglia"));
    subfamily_->setText(listText("subfam"));
    genus_->setText(listText("genere"));
    subgenus_->setText(listText("subgen"));
    species_->setText(listText("specie"));
    subspecies_->setText(listText("subsp"));
    if (italian()) {
        speciesAuthor_->setText(listText("autspec"));
        subspeciesAuthor_->setText(listText("autsubsp"));
        subgenusAuthor_->setText(listText("autsubg"));
        const QString own = listText("autsubsp");
        // An Italian subspecies without an author of its own shows the author of the species.
        author_->setText(hasSubspecies_ && !own.isEmpty() ? own : listText("autspec"));
    } else {
        author_->setText(listText("autore"));
        area_->setText(listText("area"));
    }
}

// Notes a box's text when it takes the focus, as the value to return to after a refusal, and keeps
// the hint line in step with the focus. It consumes nothing: each event goes on to the base class.
bool ModifyTaxonWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == species_) {
            speciesOnFocus_ = species_->text();
            hint_->clear();
        } else if (watched == subspecies_) {
            subspeciesOnFocus_ = subspecies_->text();
            // On the Italian side the hint stays, so the text shown for a demotion or raising is
            // not lost here.
            if (!italian())
                hint_->clear();
        } else if (watched == area_) {
            areaOnFocus_ = area_->text();
            hint_->setText(s("Valori ammessi per Area: I, IE, E, M"));
            // The filter runs before the box has handled its focus-in; the queued call selects the
            // text after that.
            QMetaObject::invokeMethod(area_, &QLineEdit::selectAll, Qt::QueuedConnection);
        } else if (!italian()) {
            if (watched == ok_ || watched == cancel_ || watched == raise_)
                hint_->clear();
            else if (watched == demote_ || watched == candidates_) {
                hint_->setText(s("Selezionare la specie di cui diviene ssp."));
                // Shows the first entry without choosing it: setCurrentIndex() does not emit
                // activated, so chooseCandidate() does not run and "Ok" stays disabled during a
                // demotion.
                if (watched == candidates_ && candidates_->count() > 0 && candidates_->currentIndex() < 0)
                    candidates_->setCurrentIndex(0);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ModifyTaxonWindow::confirmSpecies()
{
    if (!species_->isEnabled())
        return;
    // The check gets the typed text, the value at focus and the forbidden names, and returns the
    // value the box is to show, with a message or a hint where there is one.
    const rules::ModifyNameCheck check =
        rules::checkModifyName(rules::NameRank::Species, species_->text(), speciesOnFocus_, forbidden_);
    if (check.message)
        showRuleMessage(*check.message, this);
    species_->setText(check.value);
    if (check.hint)
        hint_->setText(*check.hint);
    // A restored value is not checked again. An accepted one becomes the new value to return to,
    // because Enter confirms without moving the focus and no focus-in would record it.
    if (!check.restored && entry::accepted(species_, table(), QStringLiteral("specie"), check.value, services_))
        speciesOnFocus_ = check.value;
}

void ModifyTaxonWindow::confirmSubspecies()
{
    // The box is disabled while a species is being demoted or a subspecies raised. Its text is
    // then set by the toggles and needs no check.
    if (!subspecies_->isEnabled())
        return;
    const rules::ModifyNameCheck check =
        rules::checkModifyName(rules::NameRank::Subspecies, subspecies_->text(), subspeciesOnFocus_, forbidden_);
    if (check.message)
        showRuleMessage(*check.message, this);
    subspecies_->setText(check.value);
    if (check.hint)
        hint_->setText(*check.hint);
    if (!check.restored && entry::accepted(subspecies_, table(), QStringLiteral("subsp"), check.value, services_))
        subspeciesOnFocus_ = check.value;
}

// Writes the author in its normal form and checks it against the table. As a slot its result is
// ignored; apply() calls it again and stops on false.
bool ModifyTaxonWindow::confirmAuthor()
{
    const QString normal = rules::formatAutore(author_->text());
    if (normal != author_->text())
        author_->setText(normal);
    return entry::accepted(author_, table(), authorField(), normal, services_);
}

void ModifyTaxonWindow::confirmArea()
{
    // A value that is not allowed brings no message box: the hint names the values and the last
    // good text returns. With "I" at focus, typing "EM" ends as "I" again.
    if (const std::optional<QString> area = acceptedArea(area_->text())) {
        area_->setText(*area);
        areaOnFocus_ = *area; // Enter keeps the focus: a later refusal returns to this value
        return;
    }
    hint_->setText(s("Valori ammessi per Area: I, IE, E, M, IM"));
    area_->setText(areaOnFocus_);
}

bool ModifyTaxonWindow::demoting() const { return demote_->text() == kCancelCaption; }
bool ModifyTaxonWindow::raising() const { return raise_->text() == kCancelCaption; }

void ModifyTaxonWindow::fillCandidates()
{
    dbf::Table& t = table();
    const QString genus = genus_->text();
    // Taken from the table because the box may already show the subgenus of another candidate.
    const QString subgenus = listText("subgen");
    QStringList seen;
    // Keeps clearing and filling from sending signals as if the user had picked something.
    const QSignalBlocker quiet(candidates_);
    candidates_->clear();
    for (int r = 0; r < t.rowCount(); ++r) {
        if (r == row_ || t.isDeleted(r) || !rules::namesEqual(taxonomy::acts::rowText(t, r, u"genere"), genus)
            || !rules::namesEqual(taxonomy::acts::rowText(t, r, u"subgen"), subgenus))
            continue;
        const QString species = taxonomy::acts::rowText(t, r, u"specie");
        const QString author = italian() ? taxonomy::acts::rowText(t, r, u"autspec") : QString();
        // Entries are distinct by species and author. On the Italian side the same name with two
        // authors gives two entries; on the world side the author part is empty and each name
        // comes once.
        const QString key = species + u'|' + author;
        if (species.isEmpty() || seen.contains(key))
            continue;
        seen << key;
        // chooseCandidate() reads this list by position, subgenus at 0 and author at 1, so both
        // places must keep the same order.
        candidates_->addItem(species, QStringList{taxonomy::acts::rowText(t, r, u"subgen"), author});
    }
    candidates_->setCurrentIndex(candidates_->count() > 0 ? 0 : -1);
}

// The first press prepares the demotion, the second takes it back. Only boxes, buttons and the
// candidate list change; the table is untouched until apply().
void ModifyTaxonWindow::toggleDemotion()
{
    if (!demoting()) {
        if (italian())
            hint_->setText(s("Seleziona la specie di cui il taxon diviene ssp."));
        candidates_->show();
        subspecies_->show();
        subspeciesLabel_->show();
        // "Ok" waits for chooseCandidate(), since a demotion needs the species it goes under.
        // Disabling the other rank button keeps the two changes from being pending together.
        ok_->setEnabled(false);
        raise_->setEnabled(false);
        demote_->setText(kCancelCaption);
        // The species name becomes the subspecies name: a species "minor" placed under "major" is
        // to be "major minor". species_ keeps its text, and the chosen species reaches apply()
        // through the candidate list.
        subspecies_->setText(species_->text());
        if (italian())
            speciesAuthor_->clear();
        else
            subgenus_->setText(listText("subgen"));
        fillCandidates();
        candidates_->setFocus();
        return;
    }
    hint_->clear();
    candidates_->hide();
    subspecies_->setVisible(hasSubspecies_);
    subspeciesLabel_->setVisible(hasSubspecies_);
    ok_->setEnabled(true);
    raise_->setEnabled(true);
    demote_->setText(kDemoteCaption);
    // The names come back from the table, so a correction typed before the demotion was started is
    // dropped with it.
    subgenus_->setText(listText("subgen"));
    species_->setText(listText("specie"));
    subspecies_->setText(listText("subsp"));
    if (italian())
        speciesAuthor_->setText(listText("autspec"));
}

// Takes over the subgenus of the species picked, allows "Ok" and counts the rows of that species
// to decide puAddTypeSubsp_.
void ModifyTaxonWindow::chooseCandidate()
{
    if (candidates_->currentIndex() < 0)
        return;
    const QStringList data = candidates_->currentData().toStringList();
    const QString chosen = candidates_->currentText();
    subgenus_->setText(data.value(0));
    ok_->setEnabled(true);
    dbf::Table& t = table();
    int rows = 0, first = -1;
    bool withSubspecies = false;
    for (int r = 0; r < t.rowCount(); ++r) {
        if (t.isDeleted(r) || !rules::namesEqual(taxonomy::acts::rowText(t, r, u"specie"), chosen))
            continue;
        const QString genus = taxonomy::acts::rowText(t, r, u"genere");
        // The Italian side wants the same genus; the world side is content with a genus that
        // begins with the text of the box.
        if (italian() ? !rules::namesEqual(genus, genus_->text()) : !rules::nameBeginsWith(genus, genus_->text()))
            continue;
        if (first < 0)
            first = r;
        ++rows;
        withSubspecies = withSubspecies || !taxonomy::acts::rowText(t, r, u"subsp").isEmpty();
    }
    if (italian()) {
        hint_->clear();
        speciesAuthor_->setText(data.value(1));
        subgenusAuthor_->setText(first < 0 ? QString() : taxonomy::acts::rowText(t, first, u"autsubg"));
        // True when the chosen species has a single row and that row has no subspecies. With rows
        // "major" and "major minor" the count is 2 and the flag false; a lone "major minor" gives
        // false here, but true on the world side, which looks at the count only.
        puAddTypeSubsp_ = rows == 1 && !withSubspecies;
    } else {
        puAddTypeSubsp_ = rows == 1;
    }
}

// The first press moves the subspecies name into the species box and works out puKeepTypeSubsp_;
// the second reads the names back from the table.
void ModifyTaxonWindow::toggleRaising()
{
    if (!raising()) {
        raise_->setText(kCancelCaption);
        demote_->setEnabled(false);
        dbf::Table& t = table();
        const QString genus = genus_->text();
        const QString species = species_->text();
        int rows = 0;
        bool nominotypical = false;
        for (int r = 0; r < t.rowCount(); ++r) {
            // The control row has no names: a query match would take it for any taxon.
            if (t.isDeleted(r) || taxonomy::acts::rowText(t, r, u"genere").isEmpty()
                || !rules::namesQueryMatch(taxonomy::acts::rowText(t, r, u"genere"), genus)
                || !rules::namesQueryMatch(taxonomy::acts::rowText(t, r, u"specie"), species))
                continue;
            ++rows;
            nominotypical = nominotypical || rules::nameBeginsWith(taxonomy::acts::rowText(t, r, u"subsp"), species);
        }
        // rows includes the taxon being raised. The world side keeps the type subspecies from 3
        // rows on. The Italian side asks the world table only with fewer than 3 rows, one of them
        // with a subspecies beginning like the species: with 2 Italian rows, 4 world rows give
        // true and 2 give false. In the remaining Italian cases it is true.
        if (!italian()) {
            puKeepTypeSubsp_ = rows >= 3;
        } else if (rows < 3 && nominotypical) {
            dbf::Table& world = session_.tables().wcarabidae();
            int worldRows = 0;
            for (int r = 0; r < world.rowCount(); ++r)
                if (!world.isDeleted(r) && rules::namesEqual(taxonomy::acts::rowText(world, r, u"genere"), genus)
                    && rules::namesEqual(taxonomy::acts::rowText(world, r, u"specie"), species))
                    ++worldRows;
            puKeepTypeSubsp_ = worldRows >= 3;
        } else {
            puKeepTypeSubsp_ = true;
        }
        // "major minor" becomes species "minor". The name has to be copied before the subspecies
        // box is cleared, and the disabled box is then passed over by confirmSubspecies().
        species_->setText(subspecies_->text());
        subspecies_->clear();
        subspecies_->setEnabled(false);
        return;
    }
    raise_->setText(kRaiseCaption);
    demote_->setEnabled(true);
    species_->setText(listText("specie"));
    subspecies_->setText(listText("subsp"));
    subspecies_->setEnabled(true);
}

// Checks the author, has modifyTaxon() build the change and applies it. A refusal at any of these
// steps leaves the dialog open with the texts as they stand; only a change that went through
// closes it.
void ModifyTaxonWindow::apply()
{
    if (!confirmAuthor())
        return;
    dbf::Table& t = table();
    using Kind = taxonomy::acts::TaxonModification::Kind;
    // A copy of all the window holds. At most one rank change can be pending, as each toggle
    // disables the other button, so the order of the two tests does not matter. Fields the other
    // side lacks are passed empty, and worldTwin is -1 on the world side or when no twin was
    // found.
    const taxonomy::acts::TaxonModification modification{
        .side = italian() ? model::Side::Italian : model::Side::World,
        .row = row_,
        .key = key_,
        .kind = raising() ? Kind::Raising : demoting() ? Kind::Demotion : Kind::Correction,
        .family = family_->text(),
        .subfamily = subfamily_->text(),
        .genus = genus_->text(),
        .subgenus = subgenus_->text(),
        .subgenusAuthor = italian() ? subgenusAuthor_->text() : QString(),
        .species = species_->text(),
        .subspecies = subspecies_->text(),
        .author = rules::trimBlanks(author_->text()),
        .authorBox = entry::captionOf(author_),
        .speciesAuthor = italian() ? speciesAuthor_->text() : QString(),
        .area = italian() ? QString() : area_->text(),
        .chosenSpecies = demoting() ? candidates_->currentText() : QString(),
        .isSubspecies = hasSubspecies_,
        .keepTypeSubspecies = puKeepTypeSubsp_,
        .addTypeSubspecies = puAddTypeSubsp_,
        .worldTwin = italian() ? twin_ : -1};
    const taxonomy::acts::Act act = taxonomy::acts::modifyTaxon(session_, modification);
    if (act.refusal) {
        showRuleMessage(*act.refusal, this);
        entry::focusAfterRefusal(author_);
        return;
    }
    // Valid only after the refusal test: an act that refuses nothing has to bring a change.
    const model::Change& change = *act.change;
    const bool twinMissing = italian() && modification.kind == Kind::Correction && twin_ < 0;
    // The marks are the window's work state, not part of what undo brings back.
    marks_.clearAll();
    const model::EditResult result = session_.edits().apply(change);
    if (result == model::EditResult::Refused) {
        if (result.hasMessage())
            services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                              result.message, this);
        // The window stays open after a refused edit, so the marks cleared just before are set
        // again on the same rows.
        marks_.mark(t, row_);
        if (twin_ >= 0)
            marks_.mark(session_.tables().wcarabidae(), twin_);
        return;
    }
    // Told only after the Italian correction has been made: the missing world row does not prevent
    // it, it only means that the world list was not updated with it.
    if (twinMissing) {
        const data::handover::Reading<QString> name = data::handover::takeTaxonToModify(session_.tables().appDir());
        showRuleMessage(rules::information(s("Lista mondiale non aggiornabile"),
                                           name.value.value_or(remembered_)
                                               + s(" \n non trovato nella checklist mondiale.")),
                        this);
    }
    model::Checklist& list = checklist();
    // The list is told of the changed rows first, then the taxon is looked up by its key and not
    // by a row number from before the change.
    list.list().rowsChanged();
    list.goToKey(key_);
    accept();
}

// accept(), reject(), Escape and the close box all lead here in QDialog, which makes it the one
// place for the clean-up. After a successful apply() the marks are already gone.
void ModifyTaxonWindow::done(int result)
{
    // Every way out clears the marks set at opening.
    marks_.clearAll();
    QDialog::done(result);
}

} // namespace windows
