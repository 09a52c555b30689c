/*
 * Shows the user's name and town beside the logo, the program text and the map credit. The
 * constructor lays out the fixed parts and leaves the two user labels empty; showEvent reads the
 * table and fills them each time the window is shown, so changes to the row since the last showing
 * appear.
 */
#include "windows/support/info/aboutwindow.h"

#include "data/user.h"
#include "support/info/abouttext.h"
#include "windows/support/splash/splashwindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace windows {

// The table is held by reference and read again at each show, so it must stay open and outlive the
// window.
AboutWindow::AboutWindow(const dbf::Table& user, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), user_(user)
{
    setObjectName(QStringLiteral("About"));
    setModal(true);
    // Without a frame from the desktop, a thin border keeps it apart from the main window.
    setStyleSheet(QStringLiteral("QDialog#About { background: #fbf8ee; border: 2px solid #8a6d3b; }"));

    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("lblUtente"));
    // A label returns its font by value: the copy is changed and then set back, as for the credit
    // below.
    QFont bold = name_->font();
    bold.setPointSize(13);
    bold.setBold(true);
    name_->setFont(bold);
    town_ = new QLabel(this);
    town_->setObjectName(QStringLiteral("lblCitta"));
    auto* about = new QLabel(support::aboutText(QStringLiteral(VARDELIO_VERSION)), this);
    about->setObjectName(QStringLiteral("lblAbout"));
    auto* credit = new QLabel(mapCredit(), this);
    credit->setObjectName(QStringLiteral("lblMappa"));
    // The credit is one long line; without wrapping it would ask for far more than the fixed width
    // of the window.
    credit->setWordWrap(true);
    QFont small = credit->font();
    // Relative to the label's own font, so it follows the desktop: 10 points become 8.5.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    credit->setFont(small);

    auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
    close->setObjectName(QStringLiteral("cmdChiudi"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(logoPicture(this, QStringLiteral("imgLogo2"), LogoPicture::Wordmark));
    text->addWidget(name_);
    text->addWidget(town_);
    text->addSpacing(8);
    text->addWidget(about);
    text->addSpacing(8);
    text->addWidget(credit);
    text->addStretch(1);
    text->addWidget(close, 0, Qt::AlignRight);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(20);
    layout->addWidget(logoPicture(this, QStringLiteral("imgLogo1"), LogoPicture::Beetle), 0, Qt::AlignTop);
    layout->addLayout(text, 1);
    // Only the width is fixed; the height follows the wrapped credit and the other texts.
    setFixedWidth(560);
}

// The credit names the source, the changes' basis and the licence in one string, kept apart from
// the layout.
QString AboutWindow::mapCredit()
{
    return QStringLiteral("Mappa delle regioni: @svg-maps/italy di Victor Cazanave, basata sulla mappa "
                          "dell'Italia di MapSVG; licenza Creative Commons Attribuzione 4.0 Internazionale "
                          "(CC BY 4.0), https://creativecommons.org/licenses/by/4.0/");
}

void AboutWindow::showEvent(QShowEvent* event)
{
    // As the splash: the table is there, so a table without its row gives empty lines.
    const std::optional<data::UserRecord> user = data::readUser(user_);
    // A missing row is passed on as an empty name, so the label is always set and never keeps the
    // text of an earlier show.
    name_->setText(support::shownUserName(user ? user->name : QString()));
    town_->setText(support::shownUserTown(user ? user->town : QString()));
    QDialog::showEvent(event);
}

} // namespace windows
