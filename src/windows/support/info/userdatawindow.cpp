/*
 * Edits the one row of the user table through a box for each field. A box is written when it loses
 * the focus, and all of them again when the dialog is about to close; both go through write, which
 * reports a refusal and returns the focus to the box. done() lets the dialog close only if no box
 * was refused.
 */
#include "windows/support/info/userdatawindow.h"

#include "model/editresult.h"
#include "platform/services/services.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace windows {

UserDataWindow::UserDataWindow(dbf::Table& user, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      row_(user)
{
    setObjectName(QStringLiteral("DatiUtente"));
    // ContextHelp finds this property when it climbs from a box to the window, so F1 in any of the
    // boxes opens topic 37.
    setProperty("helpTopic", 37);
    setWindowTitle(QStringLiteral("Dati utente"));
    setModal(true);
    // The row must exist before the loop below reads its values and widths.
    row_.ensureRow();

    struct Field {
        const char* name;
        const char* label;
    };
    static const Field fields[] = {{"nome", "Nome"},   {"indirizzo", "Indirizzo"}, {"cap", "Cap"},
                                   {"citta", "Citta"}, {"email", "Email"},         {"prov", "Prov"},
                                   {"telefono", "Telefono"}, {"legit", "Legit"}};
    auto* form = new QFormLayout;
    for (const Field& field : fields) {
        const QString name = QString::fromLatin1(field.name);
        auto* edit = new QLineEdit(row_.value(name), this);
        edit->setObjectName(QStringLiteral("txt") + QString::fromLatin1(field.label));
        edit->setMaxLength(row_.width(name));
        // Narrow fields are shown as 6 characters and wide ones as 50, each taken as two thirds of
        // an M: with an M of 12 pixels, a field of 2 gets 48 and one of 80 gets 400.
        const int shown = qBound(6, row_.width(name), 50);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('M')) * shown * 2 / 3);
        if (name == QLatin1String("legit"))
            edit->setToolTip(QStringLiteral("Testo da usare nel campo Legit degli esemplari della collezione"));
        form->addRow(QString::fromLatin1(field.label), edit);
        const Box box{name, edit};
        boxes_ << box;
        // The box is captured by copy, since the loop variable is gone when the signal comes.
        connect(edit, &QLineEdit::editingFinished, this, [this, box] {
            // Only a box being left: the refusal keeps the focus in it.
            if (!box.edit->hasFocus())
                write(box);
        });
    }

    auto* ok = new QPushButton(QStringLiteral("  Ok"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    // A click leaves the focus in the box being typed: the check runs once, when the window closes.
    ok->setFocusPolicy(Qt::TabFocus);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

// Takes the name of the table field, such as "citta", not the object name "txtCitta"; an unknown
// name gives nullptr.
QLineEdit* UserDataWindow::box(const QString& field) const
{
    for (const Box& box : boxes_)
        if (box.field == field)
            return box.edit;
    return nullptr;
}

bool UserDataWindow::write(const Box& box)
{
    const std::optional<QString> refusal = row_.set(box.field, box.edit->text());
    if (!refusal)
        return true;
    platform::services().message(platform::MessageIcon::Warning, platform::MessageButtons::Ok,
                                 model::refusalTitle(), *refusal, this);
    // Set after the message has closed, so the user is back in the refused text.
    box.edit->setFocus();
    return false;
}

// Stops at the first refusal, so the user gets one message at a time; the boxes before it are
// already written.
bool UserDataWindow::writeAll()
{
    for (const Box& box : boxes_)
        if (!write(box))
            return false;
    return true;
}

// Accept, Escape and the close box all come through here, so leaving with Escape writes the boxes
// too and undoes nothing.
void UserDataWindow::done(int result)
{
    // Nothing typed is lost: the window stays open on a refused text.
    if (!writeAll())
        return;
    QDialog::done(result);
}

} // namespace windows
