#include "windows/taxonomy/entryboxes.h"

#include "windows/checklist/refusalbox.h"
#include "windows/checklist/textmenu.h"
#include "model/editresult.h"
#include "model/entrycheck.h"
#include "platform/services/services.h"

#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QScopeGuard>
#include <QSet>
#include <QTimer>
#include <memory>

namespace windows::entry {
namespace {

// Tab leaves a box after its value is confirmed, not before: the confirmation
// may enable the box that comes next (the author after the name), which the
// focus would otherwise skip. The focus-out that follows confirms nothing more.
class ConfirmBeforeTab : public QObject {
public:
    explicit ConfirmBeforeTab(QLineEdit* box) : QObject(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only a key press is looked into: the box may be half destroyed when other events come.
        if (event->type() != QEvent::KeyPress || watched != parent())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) || (key->modifiers() & Qt::ControlModifier))
            return false;
        const QPointer<QLineEdit> box = qobject_cast<QLineEdit*>(watched);
        if (!box)
            return false;
        emit box->editingFinished();
        if (box && box->hasFocus()) {
            const QSignalBlocker quiet(box.data());
            static_cast<QObject*>(box.data())->event(event);
        }
        return true;
    }
};

} // namespace

void confirmBeforeTab(QLineEdit* box)
{
    new ConfirmBeforeTab(box);
}

void makeNameBox(QLineEdit* box, int maxLength)
{
    box->setMaxLength(maxLength);
    static const QRegularExpression letters(QStringLiteral("\\p{L}*"));
    box->setValidator(new QRegularExpressionValidator(letters, box));
}

void makeTextBox(QLineEdit* box, int maxLength, platform::Services& services)
{
    box->setMaxLength(maxLength);
    TextMenu::attach(box, services);
}

QString captionOf(QLineEdit* box)
{
    // The box itself, or the combo box it types into.
    QWidget* owner = qobject_cast<QComboBox*>(box->parentWidget()) ? box->parentWidget() : box;
    for (QLabel* label : box->window()->findChildren<QLabel*>())
        if (label->buddy() == owner) {
            QString text = label->text().remove(u'&').trimmed();
            if (text.endsWith(u':'))
                text.chop(1);
            if (!text.isEmpty())
                return text;
        }
    return owner->accessibleName();
}

bool accepted(QLineEdit* box, const dbf::Table& table, QStringView field, const QString& value,
              platform::Services& services)
{
    const std::optional<QString> refusal = model::checkEntry(table, field, value, captionOf(box));
    if (!refusal)
        return true;
    // The box below takes the focus from the box refused, whose leaving checks it
    // again: one refusal at a time for a box.
    static QSet<const QLineEdit*> refusing;
    if (refusing.contains(box))
        return false;
    refusing.insert(box);
    const auto answered = qScopeGuard([box] { refusing.remove(box); });
    const QString kept =
        showRefusal(services, platform::MessageIcon::Warning, model::refusalTitle(), *refusal, value, box->window());
    if (kept != value)
        box->setText(kept);
    // The focus goes back once the box that took it has settled.
    QTimer::singleShot(0, box, [box] { box->setFocus(); });
    return false;
}

void focusAfterRefusal(QWidget* box)
{
    box->setFocus();
    QTimer::singleShot(0, box, [box] { box->setFocus(); });
}

void onConfirmed(QLineEdit* box, std::function<void()> confirm)
{
    confirmBeforeTab(box);
    auto confirming = std::make_shared<bool>(false);
    QObject::connect(box, &QLineEdit::editingFinished, box, [box, confirm = std::move(confirm), confirming] {
        // A box the confirmation shows takes the focus: the same value, not
        // confirmed twice. A window that closes leaves nothing to confirm.
        if (*confirming || !box->isVisible() || box->window()->isHidden())
            return;
        *confirming = true;
        const std::shared_ptr<bool> guard(confirming.get(), [](bool* flag) { *flag = false; });
        confirm();
    });
}

QLineEdit* displayBox(QWidget* parent, const char* objectName)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

void detachChildren(QWidget* window)
{
    for (QObject* child : window->findChildren<QObject*>())
        QObject::disconnect(child, nullptr, window, nullptr);
}

} // namespace windows::entry
