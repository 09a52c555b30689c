/*
 * Lets the user enter a species under a genus or subgenus that is not yet in the world list, and
 * writes it as one new row of the target table. The choice between genus and subgenus sets which
 * boxes show, and each confirmed box unlocks the next: family, genus and species, or listed genus,
 * subgenus and species, then author and area. Lists and duplicate checks read the world table
 * whatever the target is. The display boxes for family and subfamily, and the genus box, carry the
 * values to be written even while hidden. updateOk decides whether the entries suffice, and apply
 * asks it again before it builds the change and hands it to the session.
 */
#include "newgenuswindow.h"

#include "windows/taxonomy/messagebox.h"
#include "entryboxes.h"

#include "model/editpath.h"
#include "model/session.h"
#include "platform/services/services.h"
#include "taxonomy/acts/newgenus.h"
#include "taxonomy/rules/author.h"
#include "taxonomy/rules/message.h"
#include "taxonomy/rules/names.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <set>

namespace windows {
namespace {

namespace rules = taxonomy::rules;

// Values are compared and listed trimmed, so padding around a stored name makes no difference.
QString text(const dbf::Table& table, int row, QStringView field)
{
    return table.row(row).trimmed(table.requireField(field));
}

// The distinct non-empty values of a field of the live rows that pass, ascending.
template <typename Pass>
QStringList distinct(const dbf::Table& table, QStringView field, Pass pass)
{
    // The set both drops repeats and sorts: rows holding B, nothing, A and B give the list A, B.
    std::set<QString> found;
    for (int row = 0; row < table.rowCount(); ++row)
        if (!table.isDeleted(row) && pass(row))
            if (QString value = text(table, row, field); !value.isEmpty())
                found.insert(value);
    return QStringList(found.begin(), found.end());
}

// The first live row whose field holds exactly the value, or -1.
int firstWith(const dbf::Table& table, QStringView field, const QString& value)
{
    // The comparison is case sensitive, so callers that check typed names put them into their
    // normal form first. Row 0 is a valid answer; test the result with >= 0.
    for (int row = 0; row < table.rowCount(); ++row)
        if (!table.isDeleted(row) && text(table, row, field) == value)
            return row;
    return -1;
}

} // namespace

// The lists stay empty here; chooseOption fills them once a radio button is clicked.
NewGenusWindow::NewGenusWindow(Target target, model::ChecklistSession& session, platform::Services& services,
                               QWidget* parent)
    : QDialog(parent), target_(target), session_(session), services_(services)
{
    setObjectName(QStringLiteral("newgen"));
    setProperty("helpTopic", 35);
    setWindowTitle(QStringLiteral("Aggiungi taxon di nuovo genere/sottogenere"));
    setModal(true);

    auto* options = new QGroupBox(this);
    options->setObjectName(QStringLiteral("Optiongroup1"));
    newGenus_ = new QRadioButton(QStringLiteral("Nuovo genere"), options);
    newGenus_->setObjectName(QStringLiteral("Option1"));
    newSubgenus_ = new QRadioButton(QStringLiteral("Nuovo sottogenere"), options);
    newSubgenus_->setObjectName(QStringLiteral("Option2"));
    auto* optionRow = new QHBoxLayout(options);
    optionRow->addWidget(newGenus_);
    optionRow->addWidget(newSubgenus_);

    const auto combo = [this](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    families_ = combo("Combo1");
    subfamilies_ = combo("Combo2");
    genera_ = combo("Combo3");
    const auto display = [this](const char* name) { return entry::displayBox(this, name); };
    family_ = display("txtFamiglia");
    subfamily_ = display("TxtSubfam");
    const auto name = [this](const char* objectName, int maxLength) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(objectName));
        entry::makeNameBox(box, maxLength);
        return box;
    };
    // The boxes take more than the table holds: a longer name is refused
    // with its length, never cut.
    genus_ = name("txtGenere", rules::typed::kNewGenus);
    subgenus_ = name("txtSubgen", rules::typed::kNewGenus);
    species_ = name("txtSpecie", rules::typed::kName);
    author_ = new QLineEdit(this);
    author_->setObjectName(QStringLiteral("txtAutore"));
    author_->setAccessibleName(QStringLiteral("Autore/i"));
    entry::makeTextBox(author_, rules::typed::kWorldAuthor, services_);
    area_ = new QLineEdit(this);
    area_->setObjectName(QStringLiteral("txtArea"));
    area_->setToolTip(QStringLiteral("E= Europa, M=Mondo"));
    area_->setMaxLength(1);
    ok_ = new QPushButton(QStringLiteral("Inserisci"), this);
    ok_->setObjectName(QStringLiteral("cmdOk"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a box would
    // then press one. Enter should only confirm the box.
    ok_->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral(" Annulla"), this);
    cancel->setObjectName(QStringLiteral("cmdAnnulla"));
    cancel->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Famiglia"), families_);
    form->addRow(QStringLiteral("Sottofamiglia"), subfamilies_);
    form->addRow(QString(), family_);
    form->addRow(QString(), subfamily_);
    form->addRow(QStringLiteral("Genere"), genera_);
    form->addRow(QStringLiteral("Genere"), genus_);
    form->addRow(QStringLiteral("Sottogenere"), subgenus_);
    form->addRow(QStringLiteral("Nuova specie"), species_);
    form->addRow(QStringLiteral("Autore/i"), author_);
    form->addRow(QStringLiteral("Area"), area_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(options);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // Nothing but the two options and the cancel button can be used at first. The confirm methods
    // enable the boxes step by step, so a later box opens only after the one it depends on.
    for (QWidget* off : std::initializer_list<QWidget*>{families_, subfamilies_, genera_, genus_, subgenus_, species_,
                                                        author_, area_, ok_})
        off->setEnabled(false);
    connect(newGenus_, &QRadioButton::clicked, this, [this] { chooseOption(1); });
    connect(newSubgenus_, &QRadioButton::clicked, this, [this] { chooseOption(2); });
    // The activated signal comes only from a choice by the user, so refilling a list or resetting
    // its index in code does not run these handlers.
    connect(families_, &QComboBox::activated, this, &NewGenusWindow::confirmFamily);
    connect(subfamilies_, &QComboBox::activated, this, &NewGenusWindow::confirmSubfamily);
    connect(genera_, &QComboBox::activated, this, &NewGenusWindow::confirmGenusList);
    entry::onConfirmed(genus_, [this] { confirmGenus(); });
    entry::onConfirmed(subgenus_, [this] { confirmSubgenus(); });
    entry::onConfirmed(species_, [this] { confirmSpecies(); });
    // The author is followed at each keystroke, so that Ok becomes available while the user is
    // still typing it; the other boxes count when confirmed.
    connect(author_, &QLineEdit::textEdited, this, &NewGenusWindow::updateOk);
    entry::onConfirmed(author_, [this] { confirmAuthor(); });
    entry::onConfirmed(area_, [this] { confirmArea(); });
    connect(ok_, &QPushButton::clicked, this, &NewGenusWindow::apply);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The table that receives the row, and whose field lengths limit the names. It is not the one
// searched for duplicates.
const dbf::Table& NewGenusWindow::targetTable()
{
    return target_ == Target::World ? session_.tables().wcarabidae() : session_.tables().carabidae();
}

// Runs on each click, even on the option already chosen, and restarts the choice of family and
// genus. Option 1 is a new genus, 2 a new subgenus; updateOk takes 0 as no choice made.
void NewGenusWindow::chooseOption(int option)
{
    option_ = option;
    ok_->setEnabled(false);
    for (QLineEdit* box : {family_, subfamily_, genus_, subgenus_})
        box->clear();
    subgenus_->setEnabled(false);
    const dbf::Table& world = session_.tables().wcarabidae();
    families_->clear();
    families_->addItems(distinct(world, u"famiglia", [](int) { return true; }));
    subfamilies_->clear();
    genera_->clear();
    genera_->addItems(distinct(world, u"genere", [](int) { return true; }));
    // Filling an empty combo box selects its first entry. Index -1 undoes that, so no family or
    // genus looks chosen before the user picks one.
    families_->setCurrentIndex(-1);
    genera_->setCurrentIndex(-1);

    const bool genus = option == 1;
    families_->setVisible(genus);
    families_->setEnabled(genus);
    subfamilies_->setVisible(genus);
    subfamilies_->setEnabled(false);
    genera_->setVisible(!genus);
    genera_->setEnabled(!genus);
    // With a new subgenus the family and subfamily follow from the genus, so they are shown as
    // text instead of being picked from lists.
    family_->setVisible(!genus);
    subfamily_->setVisible(!genus);
    genus_->setVisible(genus);
    genus_->setEnabled(false);
}

void NewGenusWindow::confirmFamily()
{
    const QString family = families_->currentText();
    const dbf::Table& world = session_.tables().wcarabidae();
    subfamilies_->clear();
    subfamilies_->addItems(distinct(world, u"subfam", [&](int row) { return text(world, row, u"famiglia") == family; }));
    // A subfamily of the family left behind is not one of this family: the
    // list shows none until one is chosen, as the row would be written.
    subfamilies_->setCurrentIndex(-1);
    subfamilies_->setEnabled(true);
    genus_->setEnabled(true);
    // The display box is hidden in this mode, but apply takes the family from it and not from the
    // list.
    family_->setText(family);
    subfamily_->clear();
}

void NewGenusWindow::confirmSubfamily() { subfamily_->setText(subfamilies_->currentText()); }

void NewGenusWindow::confirmGenusList()
{
    const dbf::Table& world = session_.tables().wcarabidae();
    const QString genus = genera_->currentText();
    // The first live row of the genus supplies its family and subfamily; the other rows of that
    // genus are not compared with it.
    if (const int row = firstWith(world, u"genere", genus); row >= 0) {
        family_->setText(text(world, row, u"famiglia"));
        subfamily_->setText(text(world, row, u"subfam"));
    }
    // The genus box is hidden here but must be filled: updateOk requires it and apply reads it.
    genus_->setText(genus);
    subgenus_->setEnabled(true);
}

void NewGenusWindow::confirmGenus()
{
    // With a new subgenus the genus comes from the list and so exists already; the duplicate check
    // below would refuse it.
    if (newSubgenus() || genus_->text().trimmed().isEmpty())
        return;
    const QString genus = rules::genusNameAsTyped(genus_->text());
    genus_->setText(genus);
    // A refused name stays in the box so that it can be shortened, whereas a duplicate is cleared
    // below. Both lock the species again and recompute Ok.
    if (!entry::accepted(genus_, targetTable(), u"genere", genus, services_)) {
        species_->setEnabled(false);
        updateOk();
        return;
    }
    if (firstWith(session_.tables().wcarabidae(), u"genere", genus) >= 0) {
        showRuleMessage(rules::information(QStringLiteral("Nome non valido"), QStringLiteral("Il genere esiste già")),
                        this);
        genus_->clear();
        species_->setEnabled(false);
        updateOk();
        return;
    }
    species_->setEnabled(true);
}

void NewGenusWindow::confirmSubgenus()
{
    // Normalised before the searches, since firstWith matches exactly.
    const QString subgenus = rules::genusNameAsTyped(subgenus_->text());
    subgenus_->setText(subgenus);
    // An empty subgenus blocks Ok only when a new subgenus is being added; otherwise it is simply
    // absent.
    if (subgenus.isEmpty()) {
        if (newSubgenus())
            ok_->setEnabled(false);
        return;
    }
    if (!entry::accepted(subgenus_, targetTable(), u"subgen", subgenus, services_)) {
        species_->setEnabled(false);
        updateOk();
        return;
    }
    if (firstWith(session_.tables().wcarabidae(), u"subgen", subgenus) >= 0) {
        showRuleMessage(
            rules::information(QStringLiteral("Nome non valido"), QStringLiteral("Il sottogenere esiste già")), this);
        species_->setEnabled(false);
        subgenus_->clear();
        updateOk();
        return;
    }
    species_->setEnabled(true);
}

// Author and area open only for a named species. Emptying the species locks them again but keeps
// their text.
void NewGenusWindow::confirmSpecies()
{
    species_->setText(rules::speciesNameAsTyped(species_->text()));
    const bool named = !species_->text().isEmpty();
    author_->setEnabled(named);
    area_->setEnabled(named);
    updateOk();
}

void NewGenusWindow::confirmAuthor()
{
    const QString normal = rules::formatAutore(author_->text());
    // Setting the text in code does not emit textEdited, hence the explicit updateOk below.
    if (normal != author_->text())
        author_->setText(normal);
    updateOk();
}

void NewGenusWindow::confirmArea()
{
    const QString area = area_->text().trimmed().toUpper();
    // Typing "m" gives "M", while "x" gives an empty box. The area may stay empty, as updateOk
    // does not ask for it.
    area_->setText(area == QLatin1String("M") || area == QLatin1String("E") ? area : QString());
}

void NewGenusWindow::updateOk()
{
    // The subgenus is required only when it is the new name.
    if (newSubgenus() && subgenus_->text().trimmed().isEmpty()) {
        ok_->setEnabled(false);
        return;
    }
    // A name longer than its field is refused when confirmed and stays in its box to be shortened.
    const auto fits = [](QLineEdit* box) { return box->text().trimmed().size() <= rules::typed::kName; };
    ok_->setEnabled(option_ != 0 && !author_->text().trimmed().isEmpty() && !species_->text().trimmed().isEmpty()
                    && !genus_->text().trimmed().isEmpty() && fits(genus_) && fits(subgenus_));
}

void NewGenusWindow::apply()
{
    // The button may reflect an earlier state of the boxes, so it is recomputed and then serves as
    // the test. The author is formatted again below for the same reason.
    updateOk();
    if (!ok_->isEnabled())
        return;
    const QString genus = genus_->text().trimmed(), subgenus = subgenus_->text().trimmed(),
                  species = species_->text().trimmed(), author = rules::formatAutore(author_->text()).trimmed();
    const bool world = target_ == Target::World;
    const model::Side side = world ? model::Side::World : model::Side::Italian;
    const taxonomy::acts::Act act = taxonomy::acts::addGenus(
        targetTable(), {side, family_->text(), subfamily_->text(), genus, subgenus, species, author, area_->text(),
                        entry::captionOf(author_)});
    // The act yields a refusal or a change, and the change is read only once a refusal is ruled
    // out. Either failure below returns before accept, leaving the window open with its entries.
    if (act.refusal) {
        showRuleMessage(*act.refusal, this);
        return;
    }
    const model::EditResult result = session_.edits().apply(*act.change);
    if (result.hasMessage()) {
        services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                          result.message, this);
        return;
    }
    // The key is read back from the first appended row after the write. If nothing was written or
    // appended, landingKey_ keeps its previous value, yet the window still closes as accepted.
    if (result.written() && !session_.edits().appendedRows().empty()) {
        const dbf::Table& table = session_.edits().table(side);
        landingKey_ = table.value(session_.edits().appendedRows().front(), world ? u"idwcarab" : u"idcarab").toLongLong();
    }
    accept();
}

} // namespace windows
