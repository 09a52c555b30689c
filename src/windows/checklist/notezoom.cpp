/*
 * Edits one taxon's note in a modal dialog that stays bound to a key, not to a row. The
 * constructor looks the key up once to fill the title and the box. Every way out runs through
 * done(), which closes only if write() agrees, so a refused note keeps the window open with its
 * text.
 */
#include "notezoom.h"

#include "plaintextmenu.h"
#include "refusalbox.h"

#include "model/checklist.h"
#include "model/editresult.h"
#include "platform/services/services.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace windows {

NoteZoom::NoteZoom(model::Checklist& checklist, qint64 key, platform::Services& services, QWidget* parent)
    : QDialog(parent), checklist_(checklist), key_(key), services_(services)
{
    setObjectName(QStringLiteral("notezoom"));
    setModal(true);
    resize(520, 320);
    const model::WorkingList& list = checklist.list();
    const int row = list.findKey(key);
    box_ = new QPlainTextEdit(this);
    box_->setObjectName(QStringLiteral("Edit1"));
    // A key that is not in the list leaves the title unset and the box empty.
    if (row >= 0) {
        setWindowTitle(QStringLiteral("Note su %1 %2").arg(list.trimmed(row, u"taxa"), list.trimmed(row, u"taxon")));
        box_->setPlainText(list.value(row, u"collnote").toString());
    }
    box_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(box_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = plainTextMenu(box_, services_, box_);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(box_->mapToGlobal(at));
    });
    auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
    close->setObjectName(QStringLiteral("cmdChiudi"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

bool NoteZoom::write()
{
    // The note goes to the taxon of the key, whichever row the list shows now.
    if (!checklist_.goToKey(key_))
        return true;
    // setNote() takes no key, so the goToKey() above has to succeed first; when it fails, nothing
    // is written and the dialog may close.
    const model::EditResult result = checklist_.setNote(box_->toPlainText());
    if (!result.hasMessage())
        return true;
    const QString typed = box_->toPlainText();
    const QString kept =
        showRefusal(services_, platform::MessageIcon::Warning, model::refusalTitle(), result.message, typed, this);
    // The text is set again only when it changed, because setPlainText() also drops the cursor
    // position and the undo history.
    if (kept != typed)
        box_->setPlainText(kept);
    box_->setFocus();
    return false;
}

void NoteZoom::done(int result)
{
    // QDialog's accept() and reject() both end here, so "Chiudi" and Escape save as well.
    if (write())
        QDialog::done(result);
}

void NoteZoom::closeEvent(QCloseEvent* event)
{
    // done() writes and decides: the close box is one more way to close.
    event->ignore();
    done(QDialog::Rejected);
}

} // namespace windows
