/*
 * Shows the maintainer's name and address and offers two actions on the address, a new mail and a
 * copy to the clipboard. Both go through the platform services, looked up at the click, and leave
 * the dialog open. The name and address come from definitions of the build through the static
 * methods, which the labels, the mail link and the clipboard share.
 */
#include "windows/support/info/contactwindow.h"

#include "platform/services/services.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace windows {

// The two definitions must be string literals, since QStringLiteral works at compile time.
QString ContactWindow::maintainerName() { return QStringLiteral(VARDELIO_CONTACT_NAME); }
QString ContactWindow::contactAddress() { return QStringLiteral(VARDELIO_CONTACT_EMAIL); }

QUrl ContactWindow::mailUrl()
{
    QUrl url(QStringLiteral("mailto:") + contactAddress());
    // The query class takes care of the encoding, so the space in the subject does not have to be
    // escaped by hand.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Programma Strimola"));
    url.setQuery(query);
    return url;
}

// The customize hint switches off the default title-bar buttons, so only the hints listed here
// apply.
ContactWindow::ContactWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Contatto"));
    setWindowTitle(QStringLiteral("Contatto"));
    setModal(true);

    auto* name = new QLabel(maintainerName(), this);
    name->setObjectName(QStringLiteral("lblNome"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);

    auto* address = new QPushButton(contactAddress(), this);
    address->setObjectName(QStringLiteral("cmdEmail"));
    // A flat button styled as a link still takes the focus and the keyboard like any button.
    address->setFlat(true);
    address->setCursor(Qt::PointingHandCursor);
    address->setStyleSheet(QStringLiteral("color: #1f4fa0; text-decoration: underline;"));
    // Leaves Return to the close button even when the address has the focus.
    address->setAutoDefault(false);
    connect(address, &QPushButton::clicked, this, [] { platform::services().openUrl(mailUrl()); });

    auto* copy = new QToolButton(this);
    copy->setObjectName(QStringLiteral("cmdCopia"));
    copy->setToolTip(QStringLiteral("Copia indirizzo email"));
    copy->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(copy, &QToolButton::clicked, this,
            [] { platform::services().setClipboardText(contactAddress()); });

    auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
    close->setObjectName(QStringLiteral("cmdChiudi"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* mailRow = new QHBoxLayout;
    mailRow->addWidget(address);
    mailRow->addWidget(copy);
    mailRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Per informazioni, segnalazioni e richieste:"), this));
    layout->addWidget(name);
    layout->addLayout(mailRow);
    layout->addWidget(close, 0, Qt::AlignRight);
    // The address button was created first and would otherwise get the focus when the window
    // opens.
    close->setFocus();
}

} // namespace windows
