#include "renamewindow.h"

#include "windows/taxonomy/messagebox.h"
#include "entryboxes.h"

#include "data/rules.h"
#include "model/editpath.h"
#include "model/session.h"
#include "platform/services/services.h"
#include "taxonomy/rules/author.h"
#include "taxonomy/rules/forbiddennames.h"
#include "taxonomy/rules/namechecks.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace windows {
namespace {

using model::Side;

QString text(const dbf::Table& table, int row, QStringView field)
{
    return table.row(row).trimmed(table.requireField(field));
}

// The taxon with its first word, when it is the old name, replaced by the new one.
QString withLeadingName(const QString& taxon, const QString& oldName, const QString& newName)
{
    if (taxon.section(u' ', 0, 0) != oldName)
        return taxon;
    return newName + taxon.mid(oldName.size());
}

// The rows of a table (not deleted) of exactly this genus.
template <typename Act>
void forGenus(const dbf::Table& table, const QString& genus, Act act)
{
    for (int row = 0; row < table.rowCount(); ++row)
        if (!table.isDeleted(row) && text(table, row, u"genere") == genus)
            act(row);
}

} // namespace

RenameSpeciesWindow::RenameSpeciesWindow(Kind kind, qint64 key, model::ChecklistSession& session,
                                         platform::Services& services, QWidget* parent)
    : QDialog(parent), kind_(kind), key_(key), session_(session), services_(services)
{
    setObjectName(kind == Kind::Italian ? QStringLiteral("cambiaNomeSpecie") : QStringLiteral("cambiaNomeWorldSpecie"));
    setWindowTitle(QStringLiteral("Cambia nome specie"));
    setModal(true);
    setProperty("helpTopic", 33);
    model::Checklist& checklist =
        kind == Kind::Italian ? static_cast<model::Checklist&>(session.italian()) : session.world();
    const int row = checklist.list().findKey(key);
    QString taxa;
    if (row >= 0) {
        genus_ = checklist.list().trimmed(row, u"genere");
        oldName_ = checklist.list().trimmed(row, u"specie");
        taxa = checklist.list().trimmed(row, u"taxa");
    }

    oldTaxon_ = new QLineEdit(taxa + u' ' + oldName_, this);
    oldTaxon_->setObjectName(QStringLiteral("txtOldTaxon"));
    oldTaxon_->setReadOnly(true);
    oldTaxon_->setFocusPolicy(Qt::NoFocus);
    newName_ = new QLineEdit(this);
    newName_->setObjectName(QStringLiteral("txtNewName"));
    newName_->setToolTip(QStringLiteral("Inserisci solo il nome della speie"));
    entry::makeNameBox(newName_, 20);
    author_ = new QLineEdit(this);
    author_->setObjectName(QStringLiteral("txtAutore"));
    entry::makeTextBox(author_, 60, services_);
    ok_ = new QPushButton(QStringLiteral("  Ok"), this);
    ok_->setObjectName(QStringLiteral("cmdOk"));
    ok_->setEnabled(false);
    ok_->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    cancel->setObjectName(QStringLiteral("cmdAnnulla"));
    cancel->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Denominazione attuale della specie"), oldTaxon_);
    form->addRow(QStringLiteral("Nuovo nome della specie (e ssp)"), newName_);
    form->addRow(QStringLiteral("Autore"), author_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    entry::onConfirmed(newName_, [this] { confirmName(); });
    entry::onConfirmed(author_, [this] { confirmAuthor(); });
    connect(ok_, &QPushButton::clicked, this, &RenameSpeciesWindow::apply);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void RenameSpeciesWindow::confirmName()
{
    // Every name the world uses in the genus is refused, the current one included.
    const taxonomy::rules::ForbiddenNameList forbidden =
        taxonomy::rules::creaListaForbiddenName(session_.tables().wcarabidae(), genus_);
    const taxonomy::rules::NewNameCheck check =
        taxonomy::rules::checkNewName(newName_->text(), forbidden, taxonomy::rules::Trim::Yes);
    newName_->setText(check.value);
    if (check.refused()) {
        showRuleMessage(*check.message, this);
        ok_->setEnabled(false);
        newName_->setFocus();
        return;
    }
    if (!check.value.isEmpty() && !entry::accepted(newName_, session_.tables().carabidae(), u"specie", check.value,
                                                   services_))
        return;
    ok_->setEnabled(!check.value.isEmpty());
}

void RenameSpeciesWindow::confirmAuthor()
{
    const QString normal = taxonomy::rules::formatAutore(author_->text());
    if (normal != author_->text())
        author_->setText(normal);
}

int RenameSpeciesWindow::worldRowsNamed() const
{
    const dbf::Table& world = session_.tables().wcarabidae();
    int count = 0;
    for (int row = 0; row < world.rowCount(); ++row)
        count += !world.isDeleted(row) && data::beginsWith(text(world, row, u"genere"), genus_)
              && data::beginsWith(text(world, row, u"specie"), oldName_) && !text(world, row, u"taxon").isEmpty();
    return count;
}

void RenameSpeciesWindow::apply()
{
    const QString newName = newName_->text().trimmed();
    confirmAuthor();
    const QString author = author_->text().trimmed();
    if (newName.isEmpty() || oldName_.isEmpty())
        return;
    if (const int count = worldRowsNamed(); count > 1
        && services_.message(platform::MessageIcon::Information, platform::MessageButtons::YesNo,
                             QStringLiteral("ATTENZIONE!"),
                             QStringLiteral("Sarà cambiato il nome della specie a %1 taxa.\nConfermi?").arg(count),
                             this)
               != platform::Answer::Yes) {
        reject();
        return;
    }
    const bool fromItalian = kind_ == Kind::Italian;
    const dbf::Table& italian = session_.tables().carabidae();
    const dbf::Table& world = session_.tables().wcarabidae();
    const QString nominotypical = newName + u' ' + newName + u' ' + author;
    model::Change change(fromItalian ? Side::Italian : Side::World,
                         QStringLiteral("Cambio nome di %1 %2 in %3").arg(genus_, oldName_, newName));

    // The checklist of the window: names, authors and taxon composed again by its own rule.
    // The other one: names and authors, and the leading name of taxon only.
    forGenus(italian, genus_, [&](int row) {
        const QString species = text(italian, row, u"specie");
        if (species != oldName_ && !(fromItalian && species == newName))
            return;
        QString subspecies = text(italian, row, u"subsp");
        QString subspeciesAuthor = text(italian, row, u"autsubsp");
        QString speciesAuthor = text(italian, row, u"autspec");
        dbf::RowValues values;
        const bool type = species == oldName_ && subspecies == oldName_;
        if (type) {
            subspecies = newName;
            subspeciesAuthor = author;
            values = {{QStringLiteral("subsp"), newName}, {QStringLiteral("autsubsp"), author}};
        }
        if (species == oldName_) {
            speciesAuthor = author;
            values.emplace_back(QStringLiteral("specie"), newName);
            values.emplace_back(QStringLiteral("autspec"), author);
        }
        QString taxon;
        if (type)
            taxon = nominotypical;
        else if (fromItalian)
            taxon = data::composeItalianTaxon(newName, speciesAuthor, subspecies, subspeciesAuthor);
        else
            taxon = withLeadingName(text(italian, row, u"taxon"), oldName_, newName);
        values.emplace_back(QStringLiteral("taxon"), taxon);
        change.set(Side::Italian, row, values);
    });
    forGenus(world, genus_, [&](int row) {
        const QString species = text(world, row, u"specie");
        if (species != oldName_ && !(!fromItalian && species == newName))
            return;
        QString subspecies = text(world, row, u"subsp");
        QString worldAuthor = text(world, row, u"autore");
        dbf::RowValues values;
        const bool type = species == oldName_ && subspecies == oldName_;
        if (type) {
            subspecies = newName;
            worldAuthor = author;
            values = {{QStringLiteral("subsp"), newName}, {QStringLiteral("autore"), author}};
        }
        if (species == oldName_)
            values.emplace_back(QStringLiteral("specie"), newName);
        QString taxon;
        if (type)
            taxon = nominotypical;
        else if (!fromItalian)
            taxon = data::composeWorldTaxon(newName, subspecies, worldAuthor);
        else
            taxon = withLeadingName(text(world, row, u"taxon"), oldName_, newName);
        values.emplace_back(QStringLiteral("taxon"), taxon);
        change.set(Side::World, row, values);
    });
    change.landOn(fromItalian ? Side::Italian : Side::World, key_);
    const model::EditResult result = session_.edits().apply(change);
    if (result.hasMessage()) {
        services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                          result.message, this);
        return;
    }
    services_.message(platform::MessageIcon::Information, platform::MessageButtons::Ok, QString(),
                      QStringLiteral("Cambio nome della specie effettuato"), this);
    model::Checklist& checklist =
        fromItalian ? static_cast<model::Checklist&>(session_.italian()) : session_.world();
    checklist.goToKey(key_);
    accept();
}

} // namespace windows
