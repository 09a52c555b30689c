#include "windows/taxonomy/entryboxes.h"

#include "windows/checklist/textmenu.h"
#include "model/editresult.h"
#include "model/entrycheck.h"
#include "platform/services/services.h"

#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <memory>

namespace windows::entry {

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
    services.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(), *refusal,
                     box->window());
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
