/*
 * Lets function keys enter ready texts into a line edit or a combo box. An event filter on the box
 * looks up the pressed key, calls the function stored for it and consumes the key press. The
 * filter object is a child of the box and is deleted with it.
 */
#include "functionkeys.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace windows {

FunctionKeyTexts* FunctionKeyTexts::attach(QWidget* box, std::map<int, Text> texts)
{
    return new FunctionKeyTexts(box, std::move(texts));
}

FunctionKeyTexts::FunctionKeyTexts(QWidget* box, std::map<int, Text> texts)
    : QObject(box), box_(box), texts_(std::move(texts))
{
    box->installEventFilter(this);
}

bool FunctionKeyTexts::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == box_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto found = texts_.find(key->key());
        // Shift+F2 and other combinations pass through to the box.
        if (found != texts_.end() && key->modifiers() == Qt::NoModifier) {
            type(found->second());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void FunctionKeyTexts::type(const QString& text)
{
    if (text.isEmpty())
        return;
    if (auto* line = qobject_cast<QLineEdit*>(box_)) {
        line->insert(text);
        return;
    }
    auto* combo = qobject_cast<QComboBox*>(box_);
    if (!combo)
        return;
    if (combo->isEditable()) {
        combo->lineEdit()->insert(text);
        return;
    }
    // A drop-down list takes typed text as a choice of the entry it names.
    const int index = combo->findText(text, Qt::MatchFixedString);
    if (index < 0)
        return;
    // Setting the index from code doesn't emit activated, so it is emitted by hand; handlers of a
    // user's choice then run as usual.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

} // namespace windows
