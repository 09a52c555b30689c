#include "windows/taxonomy/entryboxes.h"

#include "windows/checklist/refusalbox.h"
#include "windows/checklist/textmenu.h"
#include "model/editresult.h"
#include "model/entrycheck.h"
#include "platform/services/services.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>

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

bool accepted(QLineEdit* box, const dbf::Table& table, QStringView field, const QString& value,
              platform::Services& services)
{
    const std::optional<QString> refusal = model::checkEntry(table, field, value);
    if (!refusal)
        return true;
    const QString kept =
        showRefusal(services, platform::MessageIcon::Warning, model::refusalTitle(), *refusal, value, box->window());
    if (kept != value)
        box->setText(kept);
    // The focus goes back once the box that took it has settled.
    QTimer::singleShot(0, box, [box] { box->setFocus(); });
    return false;
}

void onConfirmed(QLineEdit* box, std::function<void()> confirm)
{
    QObject::connect(box, &QLineEdit::editingFinished, box, std::move(confirm));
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
