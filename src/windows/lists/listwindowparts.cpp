/*
 * Holds the small pieces that list windows and pages have in common: the dialog look, the sex
 * symbols, the save button and the stored user name. The functions are independent and keep no
 * state; created widgets belong to the parent passed in.
 */
#include "listwindowparts.h"

#include "windows/checklist/gridpictures.h"
#include "windows/support/help/contexthelp.h"

#include "platform/dbf/table.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace windows {

// Call it after the window's buttons exist and before it is shown: findChildren reaches nested
// buttons but only those already there, and changing window flags hides a visible window.
void setListWindowLook(QDialog* window, int helpTopic)
{
    window->setObjectName(QStringLiteral("SalvaElenco"));
    window->setWindowTitle(QStringLiteral("Salva/Stampa elenco"));
    window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                           | Qt::WindowStaysOnTopHint);
    window->setModal(true);
    window->setProperty(ContextHelp::kTopicProperty, helpTopic);
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->setAutoDefault(false);
}

QWidget* sexSymbols(QWidget* parent)
{
    auto* symbols = new QWidget(parent);
    auto* layout = new QHBoxLayout(symbols);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const QPixmap& picture : {pictures::maleSymbol(), pictures::femaleSymbol()}) {
        auto* label = new QLabel(symbols);
        label->setPixmap(picture);
        layout->addWidget(label);
    }
    return symbols;
}

QPushButton* listSaveButton(QWidget* page)
{
    auto* button = new QPushButton(QStringLiteral("Salva elenco"), page);
    button->setObjectName(QStringLiteral("cmdSave"));
    button->setToolTip(QStringLiteral("Salva o stampa l'elenco visualizzato in un file di testo"));
    return button;
}

// Takes the first row not marked as deleted: with row 0 deleted and row 1 live, the name comes
// from row 1.
QString storedUserName(const dbf::Table& user)
{
    const int name = user.requireField(u"nome");
    for (int row = 0; row < user.rowCount(); ++row)
        if (!user.isDeleted(row))
            return user.row(row).text(name);
    return {};
}

} // namespace windows
