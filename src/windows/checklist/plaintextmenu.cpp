/*
 * Builds a cut, copy and paste menu for a multi-line box, with the clipboard reached through the
 * services. Which entries are enabled is settled when the menu is built, so a new one is needed
 * for each opening. The caller shows it and sees to its deletion.
 */
#include "plaintextmenu.h"

#include "platform/services/services.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

namespace windows {

QMenu* plainTextMenu(QPlainTextEdit* box, platform::Services& services, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("tci"));
    const bool writable = !box->isReadOnly();
    const bool selected = box->textCursor().hasSelection();
    const auto add = [&](const QString& text, QKeyCombination keys, bool enabled, auto edit) {
        QAction* action = menu->addAction(text);
        action->setShortcut(QKeySequence(keys));
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, menu, edit);
    };
    // QTextCursor::selectedText() separates paragraphs with U+2029 instead of a newline; without
    // the replacement, other programs would receive that character.
    const auto selection = [box] { return box->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'); };
    add(QStringLiteral("Taglia"), Qt::CTRL | Qt::Key_X, writable && selected, [box, &services, selection] {
        services.setClipboardText(selection());
        box->textCursor().removeSelectedText();
    });
    add(QStringLiteral("Copia"), Qt::CTRL | Qt::Key_C, selected,
        [&services, selection] { services.setClipboardText(selection()); });
    add(QStringLiteral("Incolla"), Qt::CTRL | Qt::Key_V, writable,
        [box, &services] { box->insertPlainText(services.clipboardText()); });
    return menu;
}

} // namespace windows
