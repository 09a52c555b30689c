/*
 * Shows a fixed text in a modal, frameless dialog: the constructor builds an empty read-only box,
 * and showEvent fills it before the window appears.
 */
#include "windows/support/info/disclaimerwindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace windows {

// One string with blank lines between its three paragraphs; the box wraps the lines, so there are
// no breaks inside a paragraph.
QString DisclaimerWindow::disclaimerText()
{
    return QStringLiteral(
        "Vardelio è realizzato senza alcuno scopo di lucro e viene fornito gratuitamente a chi ne fa "
        "richiesta, così com'è (\"as is\").\n\n"
        "L'autore non si assume alcuna responsabilità per eventuali malfunzionamenti del programma, né per "
        "la perdita o il danneggiamento dei dati inseriti, e non ha alcun obbligo di assistenza, di "
        "aggiornamento del programma o di recupero dei dati.\n\n"
        "Si invitano i curatori delle checklist a inviare il riferimento bibliografico con cui desiderano "
        "essere citati nel programma e sul sito web.");
}

DisclaimerWindow::DisclaimerWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Disclaimer"));
    setWindowTitle(QStringLiteral("Disclaimer"));
    setModal(true);
    // The selector matches the object name set above, so the border goes to the dialog alone and
    // not to the widgets in it; the two names must change together.
    setStyleSheet(QStringLiteral("QDialog#Disclaimer { border: 2px solid #8a6d3b; }"));

    // Without a title bar the window title is not seen, so the heading repeats it inside.
    auto* heading = new QLabel(QStringLiteral("Disclaimer"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    heading->setFont(bold);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Edit1"));
    // Read-only still lets the user select and copy the text.
    text_->setReadOnly(true);
    text_->setMinimumSize(440, 220);

    auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
    close->setObjectName(QStringLiteral("cmdChiudi"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->addWidget(heading);
    layout->addWidget(text_, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void DisclaimerWindow::showEvent(QShowEvent* event)
{
    // Setting the text again at each show also puts the view back at its beginning.
    text_->setPlainText(disclaimerText());
    QDialog::showEvent(event);
}

} // namespace windows
