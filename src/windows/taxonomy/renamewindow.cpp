/*
 * Lets the user give one species a new name and author, starting from the row found by its key.
 * Confirming the name box checks the text and switches Ok on or off; confirming the author box
 * only puts its text into the standard form. Ok runs the name check again, asks for consent when
 * the world table holds several rows of the species, and hands one change to the session's edit
 * path. The genus and old name are read once at construction and steer both the check and the
 * change.
 */
#include "renamewindow.h"

#include "windows/taxonomy/messagebox.h"
#include "entryboxes.h"

#include "model/editpath.h"
#include "model/session.h"
#include "platform/services/services.h"
#include "taxonomy/acts/renaming.h"
#include "taxonomy/rules/author.h"
#include "taxonomy/rules/forbiddennames.h"
#include "taxonomy/rules/namechecks.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace windows {

using model::Side;

RenameSpeciesWindow::RenameSpeciesWindow(Kind kind, qint64 key, model::ChecklistSession& session,
                                         platform::Services& services, QWidget* parent)
    : QDialog(parent), kind_(kind), key_(key), session_(session), services_(services)
{
    setObjectName(kind == Kind::Italian ? QStringLiteral("cambiaNomeSpecie") : QStringLiteral("cambiaNomeWorldSpecie"));
    setWindowTitle(QStringLiteral("Cambia nome specie"));
    setModal(true);
    setProperty("helpTopic", 33);
    // The cast gives both branches the common type model::Checklist, so the reference binds to the
    // session's own list.
    model::Checklist& checklist =
        kind == Kind::Italian ? static_cast<model::Checklist&>(session.italian()) : session.world();
    // A key without a row leaves genus_ and oldName_ empty. The window still opens, but apply()
    // stops at its test for an empty oldName_.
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
    // Ok starts disabled because no name has been typed; nameAccepted() is the one place that
    // enables it. With autoDefault off, Return in a text box does not press Ok or Annulla.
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

void RenameSpeciesWindow::confirmName() { nameAccepted(); }

bool RenameSpeciesWindow::nameAccepted()
{
    // Every name the world uses in the genus is refused, the current one included.
    const taxonomy::rules::ForbiddenNameList forbidden =
        taxonomy::rules::creaListaForbiddenName(session_.tables().wcarabidae(), genus_);
    const taxonomy::rules::NewNameCheck check =
        taxonomy::rules::checkNewName(newName_->text(), forbidden, taxonomy::rules::Trim::Yes);
    // The checked text goes back into the box before the refusal is tested, so after a refusal too
    // the box shows the value that the check returned.
    newName_->setText(check.value);
    if (check.refused()) {
        showRuleMessage(*check.message, this);
        ok_->setEnabled(false);
        entry::focusAfterRefusal(newName_);
        return false;
    }
    // An empty name skips this test and brings no message here; the lines below then disable Ok
    // and return false.
    if (!check.value.isEmpty() && !entry::accepted(newName_, session_.tables().carabidae(), u"specie", check.value,
                                                   services_)) {
        ok_->setEnabled(false);
        return false;
    }
    ok_->setEnabled(!check.value.isEmpty());
    return !check.value.isEmpty();
}

void RenameSpeciesWindow::confirmAuthor()
{
    const QString normal = taxonomy::rules::formatAutore(author_->text());
    // setText() moves the cursor to the end and clears the box's undo history, so it is called
    // only for a real difference.
    if (normal != author_->text())
        author_->setText(normal);
}

void RenameSpeciesWindow::apply()
{
    // The name is checked once more, however the focus left its box.
    if (!nameAccepted())
        return;
    // Read after nameAccepted(), which may have rewritten the box; the author is read after
    // confirmAuthor() for the same reason.
    const QString newName = newName_->text().trimmed();
    confirmAuthor();
    const QString author = author_->text().trimmed();
    if (newName.isEmpty() || oldName_.isEmpty())
        return;
    // With a count of 1 the rename goes straight on; with 3 the user is asked about "3 taxa". Any
    // answer but Yes closes the window before a change is built.
    if (const int count = taxonomy::acts::worldRowsNamed(session_.tables().wcarabidae(), genus_, oldName_);
        count > 1
        && services_.message(platform::MessageIcon::Information, platform::MessageButtons::YesNo,
                             QStringLiteral("ATTENZIONE!"),
                             QStringLiteral("Sarà cambiato il nome della specie a %1 taxa.\nConfermi?").arg(count),
                             this)
               != platform::Answer::Yes) {
        reject();
        return;
    }
    const bool fromItalian = kind_ == Kind::Italian;
    const taxonomy::acts::Act act = taxonomy::acts::renameSpecies(
        session_.tables(),
        {fromItalian ? Side::Italian : Side::World, key_, genus_, oldName_, newName, author, entry::captionOf(author_)});
    // A refused act leaves the window open with the focus on the author box, so the user can edit
    // it and press Ok again.
    if (act.refusal) {
        showRuleMessage(*act.refusal, this);
        entry::focusAfterRefusal(author_);
        return;
    }
    // A message from the edit path also keeps the window open, with the typed texts still in their
    // boxes.
    const model::EditResult result = session_.edits().apply(*act.change);
    if (result.hasMessage()) {
        services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                          result.message, this);
        return;
    }
    showRuleMessage(services_, *act.done, this);
    model::Checklist& checklist =
        fromItalian ? static_cast<model::Checklist&>(session_.italian()) : session_.world();
    checklist.goToKey(key_);
    accept();
}

} // namespace windows
