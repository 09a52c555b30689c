/*
 * Builds and runs the modal window shown after an unexpected error. The constructor turns the
 * report into read-only boxes and keeps a copy of it, from which a click on the report button
 * makes an e-mail that is passed to the services. Showing the window centres it and puts the focus
 * on the close button. Both the button and Escape end in done(), which hides the dialog, closes
 * the other visible windows and then starts the shutdown, in that order.
 */
#include "windows/support/errors/werrori.h"

#include "platform/services/services.h"
#include "support/errors/errormail.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace windows {

namespace {

// The text goes into the tooltip as well, since a single-line box cuts off what is wider than
// itself.
QLineEdit* readOnlyLine(QWidget* parent, const QString& name, const QString& text)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    // A line edit made with a text has its cursor at the end; moving it to 0 makes a long text
    // show its beginning.
    box->setCursorPosition(0);
    box->setToolTip(text);
    return box;
}

// A plain envelope, drawn so that the button has its picture on every desktop.
QIcon envelopeIcon()
{
    QPixmap picture(32, 24);
    // A new pixmap has undefined contents, so it must be filled before anything is drawn on it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x3b, 0x5b, 0x8c), 2));
    painter.setBrush(QColor(0xf4, 0xf1, 0xe4));
    // The 2-pixel pen reaches one pixel beyond the rectangle: it covers 1 to 31 of the 32 across
    // and 2 to 22 of the 24 down, so no edge is cut.
    const QRectF body(2, 3, 28, 18);
    painter.drawRect(body);
    painter.drawPolyline(QPolygonF({body.topLeft(), QPointF(16, 14), body.topRight()}));
    return QIcon(picture);
}

} // namespace

QString WErrori::introText()
{
    return QStringLiteral("Si è verificato un errore.") + QLatin1Char('\n') +
           QStringLiteral("Il programma deve essere chiuso e un sistema di registrazione degli ") +
           QStringLiteral("errori registrerà dati utili a rilevarne la causa sul file ERRORI.TXT");
}

// The report is copied, but the services are held by reference and must outlive the window.
WErrori::WErrori(const platform::ErrorReport& report, platform::Services& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      report_(report),
      services_(services)
{
    setObjectName(QStringLiteral("WErrore"));
    setWindowTitle(QStringLiteral("Strimola - Errore interno"));
    setModal(true);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgWarning"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* text1 = new QPlainTextEdit(introText(), this);
    text1->setObjectName(QStringLiteral("Text1"));
    text1->setReadOnly(true);
    // Room for four lines plus 12 pixels for the frame and margins: with a line spacing of 16 that
    // is 76. A longer text scrolls.
    text1->setFixedHeight(text1->fontMetrics().lineSpacing() * 4 + 12);

    auto* text3 = new QPlainTextEdit(QStringLiteral("Messaggio:") + report.message, this);
    text3->setObjectName(QStringLiteral("Text3"));
    text3->setReadOnly(true);
    text3->setFixedHeight(text3->fontMetrics().lineSpacing() * 3 + 12);

    command1_ = new QPushButton(QStringLiteral("Chiudi "), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setDefault(true);
    command2_ = new QPushButton(envelopeIcon(), QStringLiteral("Invia report di errore"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    // Same size as the drawn pixmap; the style's default icon size could shrink it.
    command2_->setIconSize(QSize(32, 24));
    // An auto-default button takes over Return when it gets the focus; with this off, Return stays
    // with the close button.
    command2_->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(text1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(command2_);
    buttons->addStretch(1);
    buttons->addWidget(command1_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(readOnlyLine(this, QStringLiteral("Text2"),
                                   QStringLiteral("Errore numero:") + QString::number(report.number)));
    layout->addWidget(text3);
    layout->addWidget(readOnlyLine(this, QStringLiteral("Text4"), QStringLiteral("Programma: ") + report.procedure));
    layout->addWidget(readOnlyLine(this, QStringLiteral("Text6"),
                                   QStringLiteral("Linea : ") + QString::number(report.line)));
    layout->addLayout(buttons);
    resize(520, sizeHint().height());

    // Escape rejects the dialog, which ends in done() like the button.
    connect(command1_, &QPushButton::clicked, this, &QDialog::accept);
    connect(command2_, &QPushButton::clicked, this, &WErrori::sendReport);
}

void WErrori::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Without a parent there is no window to be placed over, so the primary screen is used. On an
    // available width of 1920 a frame 520 wide starts at about x = 700.
    if (!parentWidget())
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect box = frameGeometry();
            box.moveCenter(screen->availableGeometry().center());
            move(box.topLeft());
        }
    // The text boxes were created first and would otherwise come first for the focus.
    command1_->setFocus();
}

void WErrori::sendReport()
{
    // A new message each time; whether a mail program answered is not our concern.
    services_.openUrl(support::errorReportMail(report_));
}

// Runs for every result, so accepting and rejecting have the same effect. The list of top-level
// windows is a copy, which closing windows does not change during the loop.
void WErrori::done(int result)
{
    QDialog::done(result);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
    platform::shutdown();
}

} // namespace windows
