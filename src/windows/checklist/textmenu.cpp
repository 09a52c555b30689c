/*
 * Replaces the context menu of a one-line box with cut, copy and paste through the services'
 * clipboard. attach() creates a helper that listens for the box's menu request, and open() builds
 * a new menu each time, so the entries match the selection of that moment.
 */
#include "textmenu.h"

#include "platform/services/services.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

namespace windows {

void TextMenu::attach(QLineEdit* box, platform::Services& services)
{
    // No pointer is kept: the box is the parent and deletes the helper with itself.
    new TextMenu(box, services);
}

TextMenu::TextMenu(QLineEdit* box, platform::Services& services) : QObject(box), box_(box), services_(services)
{
    setObjectName(QStringLiteral("tci"));
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(box, &QWidget::customContextMenuRequested, this, &TextMenu::open);
}

QMenu* TextMenu::build(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("tci"));
    const bool writable = !box_->isReadOnly();
    const bool selected = box_->hasSelectedText();
    const auto add = [&](const QString& text, QKeyCombination keys, bool enabled, auto edit) {
        QAction* action = menu->addAction(text);
        action->setShortcut(QKeySequence(keys));
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, this, edit);
    };
    // del() and insert() are user edits of the box: they reach its textEdited handlers.
    add(QStringLiteral("Taglia"), Qt::CTRL | Qt::Key_X, writable && selected, [this] {
        services_.setClipboardText(box_->selectedText());
        box_->del();
    });
    add(QStringLiteral("Copia"), Qt::CTRL | Qt::Key_C, selected,
        [this] { services_.setClipboardText(box_->selectedText()); });
    // insert() replaces the selected text, if there is any, and respects the box's validator and
    // maximum length.
    add(QStringLiteral("Incolla"), Qt::CTRL | Qt::Key_V, writable,
        [this] { box_->insert(services_.clipboardText()); });
    return menu;
}

void TextMenu::open(const QPoint& position)
{
    // The focus is set before build() reads the selection. The mouse reason matters: a QLineEdit
    // selects all its text when focused by Tab, but keeps the selection here.
    box_->setFocus(Qt::MouseFocusReason);
    QMenu* menu = build(box_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(box_->mapToGlobal(position));
}

} // namespace windows
