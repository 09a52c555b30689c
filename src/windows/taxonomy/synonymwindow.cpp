/*
 * Records one taxon as a synonym of another, which the user picks through four dependent combo
 * boxes. A choice in one box refills those below it from the checklist's table: genus feeds
 * subgenus, subgenus feeds species, species feeds subspecies, and the chain ends by updating Ok.
 * The taxon's own row carries an edit mark while the window is open. Ok lifts the mark, sends one
 * change to the edit path and puts the mark back if that path answers with a message. Closing goes
 * through done(), which clears the marks and moves the list back to the taxon.
 */
#include "synonymwindow.h"

#include "entryboxes.h"
#include "windows/taxonomy/messagebox.h"

#include "data/rules.h"
#include "model/editpath.h"
#include "model/session.h"
#include "platform/services/services.h"
#include "taxonomy/acts/synonymy.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <set>

namespace windows {

SynonymWindow::SynonymWindow(Kind kind, qint64 key, model::ChecklistSession& session, platform::Services& services,
                             QWidget* parent)
    : QDialog(parent), kind_(kind), key_(key), session_(session), services_(services),
      checklist_(kind == Kind::Italian ? static_cast<model::Checklist&>(session.italian()) : session.world())
{
    setObjectName(kind == Kind::Italian ? QStringLiteral("synon") : QStringLiteral("wsynon"));
    setWindowTitle(QStringLiteral("Registra sinonimia"));
    setModal(true);
    setProperty("helpTopic", 32);
    // A key without a row gives a negative row_: nothing is marked, the two display boxes stay
    // empty, and values() has no own row to leave out.
    row_ = checklist_.tableRowOfKey(key);
    if (row_ >= 0)
        marks_.mark(checklist_.table(), row_);

    const auto display = [this](const char* name) { return entry::displayBox(this, name); };
    taxa_ = display("Text1");
    taxon_ = display("Text2");
    if (row_ >= 0) {
        const dbf::Table& table = checklist_.table();
        taxa_->setText(table.row(row_).trimmed(table.requireField(u"taxa")));
        taxon_->setText(table.row(row_).trimmed(table.requireField(u"taxon")));
    }
    auto* said = new QLabel(QStringLiteral("E' un sinonimo di:"), this);
    said->setObjectName(QStringLiteral("Label2"));
    const auto combo = [this](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setMaxVisibleItems(12);
        return box;
    };
    genus_ = combo("comboGenere");
    subgenus_ = combo("comboSubgen");
    species_ = combo("comboSpecie");
    subspecies_ = combo("comboSubsp");
    ok_ = new QPushButton(QStringLiteral("  Ok"), this);
    ok_->setObjectName(QStringLiteral("cmdOk"));
    auto* cancel = new QPushButton(QStringLiteral(" Annulla"), this);
    cancel->setObjectName(QStringLiteral("cmdAnnulla"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(taxa_);
    layout->addWidget(taxon_);
    layout->addWidget(said);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Genere"), genus_);
    form->addRow(QStringLiteral("Sottogenere"), subgenus_);
    form->addRow(QStringLiteral("Specie"), species_);
    form->addRow(QStringLiteral("Subsp"), subspecies_);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // activated is emitted for the user's choices only, not when code changes the index. The
    // refills therefore start no slot by themselves, and each choose method calls the next one
    // down.
    connect(genus_, &QComboBox::activated, this, &SynonymWindow::chooseGenus);
    connect(subgenus_, &QComboBox::activated, this, &SynonymWindow::chooseSubgenus);
    connect(species_, &QComboBox::activated, this, &SynonymWindow::chooseSpecies);
    connect(subspecies_, &QComboBox::activated, this, &SynonymWindow::updateOk);
    connect(ok_, &QPushButton::clicked, this, &SynonymWindow::apply);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The list starts on the taxon's own genus.
    refill(genus_, values(QStringLiteral("genere"), false));
    // The first word of the taxa text is taken as the genus: "Carabus (Carabus)" gives "Carabus".
    // Since the own row is left out of the list, a genus found in no other row is missing, and the
    // first entry is chosen instead.
    const int own = genus_->findText(taxa_->text().section(u' ', 0, 0));
    genus_->setCurrentIndex(own >= 0 ? own : 0);
    chooseGenus();
}

void SynonymWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    setWindowTitle(QStringLiteral("[ID=%1] Registra sinonimia").arg(key_));
}

QStringList SynonymWindow::values(const QString& field, bool includeOwnRow) const
{
    // One pass over the table, with filters that depend on the field asked for. "genere" takes no
    // filter from the boxes, "subgen" follows the genus, "specie" adds the subgenus, and "subsp"
    // adds the species. The boxes above the wanted one must therefore be set before the call.
    const dbf::Table& table = checklist_.table();
    const int genus = table.requireField(u"genere"), subgenus = table.requireField(u"subgen"),
              species = table.requireField(u"specie"), wanted = table.requireField(field);
    const bool byGenus = field != QLatin1String("genere");
    const bool bySpecies = field == QLatin1String("subsp");
    const QString chosenGenus = genus_->currentText(), chosenSubgenus = subgenus_->currentText(),
                  chosenSpecies = species_->currentText();
    // The set drops duplicates and keeps the names sorted, so an empty value, where there is one,
    // comes first.
    std::set<QString> found;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.isDeleted(row) || (row == row_ && !includeOwnRow))
            continue;
        const dbf::RecordView record = table.row(row);
        if (record.trimmed(genus).isEmpty())
            continue; // the control row
        if (byGenus && !data::beginsWith(record.trimmed(genus), chosenGenus))
            continue;
        // An empty subgenus box means no restriction, so species of all subgenera in the genus are
        // listed. The subgenus list itself skips this test, or it would shrink to the current
        // choice.
        if (field != QLatin1String("subgen") && byGenus && !chosenSubgenus.isEmpty()
            && record.trimmed(subgenus) != chosenSubgenus)
            continue;
        if (bySpecies && record.trimmed(species) != chosenSpecies)
            continue;
        found.insert(record.trimmed(wanted));
    }
    QStringList list(found.begin(), found.end());
    // Genus and species must be chosen, so a blank entry is no use there. For subgenus and
    // subspecies the blank stays in the list, as the way to choose none.
    if (field == QLatin1String("genere") || field == QLatin1String("specie"))
        list.removeAll(QString());
    return list;
}

void SynonymWindow::refill(QComboBox* box, const QStringList& entries)
{
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(entries.isEmpty() ? -1 : 0);
}

void SynonymWindow::chooseGenus()
{
    // The world window lists the subgenera of its own row too.
    refill(subgenus_, values(QStringLiteral("subgen"), kind_ == Kind::World));
    // Starts without a subgenus. If the list holds no blank entry, findText() returns -1 and the
    // box shows nothing, where refill() had selected the first subgenus and would have narrowed
    // the species.
    subgenus_->setCurrentIndex(subgenus_->findText(QString()));
    chooseSubgenus();
}

void SynonymWindow::chooseSubgenus()
{
    refill(species_, values(QStringLiteral("specie"), false));
    chooseSpecies();
}

void SynonymWindow::chooseSpecies()
{
    refill(subspecies_, values(QStringLiteral("subsp"), false));
    // With a single entry there is nothing to choose, so the box is disabled, but its text still
    // goes into validName().
    subspecies_->setEnabled(subspecies_->count() > 1);
    updateOk();
}

void SynonymWindow::updateOk()
{
    ok_->setEnabled(!genus_->currentText().isEmpty() && !species_->currentText().isEmpty());
}

QString SynonymWindow::validName() const
{
    return taxonomy::acts::validName(genus_->currentText(), subgenus_->currentText(), species_->currentText(),
                                     subspecies_->currentText());
}

void SynonymWindow::apply()
{
    if (genus_->currentText().isEmpty() || species_->currentText().isEmpty())
        return;
    const model::Side side = kind_ == Kind::Italian ? model::Side::Italian : model::Side::World;
    const taxonomy::acts::Act act = taxonomy::acts::markSynonym(
        checklist_, side, key_, taxa_->text() + u' ' + taxon_->text(), validName());
    // A refusal closes the window, as repeating the same act is not offered here.
    if (act.refusal) {
        showRuleMessage(services_, *act.refusal, this);
        accept();
        return;
    }
    // The mark is the window's work state, not part of what undo brings back.
    marks_.clearAll();
    const model::EditResult result = session_.edits().apply(*act.change);
    if (result.hasMessage()) {
        services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                          result.message, this);
        // The window stays open after this message, so the mark lifted above is set again, on the
        // row looked up afresh by key.
        marks_.mark(checklist_.table(), checklist_.tableRowOfKey(key_));
        return;
    }
    accept();
}

void SynonymWindow::done(int result)
{
    // Every way out clears the mark and returns the list to the taxon.
    marks_.clearAll();
    checklist_.goToKey(key_);
    QDialog::done(result);
}

} // namespace windows
