/*
 * Builds a frameless start window from a column of texts beside a logo and hands the shown name
 * and town to the process-wide error context. Showing it centres it and starts the timer; the
 * timeout and a mouse press both end in close(), and closeEvent emits closed(), which ends the
 * wait in showAndWait().
 */
#include "windows/support/splash/splashwindow.h"

#include "platform/services/errorcontext.h"
#include "support/info/abouttext.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QPainter>
#include <QVBoxLayout>

// Resources of a static library must be registered by name, outside any namespace.
static void registerSplashPictures() { Q_INIT_RESOURCE(splash); }

namespace windows {

namespace {

// The logos are rendered at twice their size by the build (tools/logos).
QLabel* picture(QWidget* parent, const QString& name, const QString& resource)
{
    QPixmap pixmap(resource);
    // With a ratio of 2, a picture 400 pixels wide takes 200 units of the layout.
    pixmap.setDevicePixelRatio(2);
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(pixmap);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* text(QWidget* parent, const QString& name, const QString& content, int pointSize, bool bold)
{
    auto* label = new QLabel(content, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

QLabel* logoPicture(QWidget* parent, const QString& name, LogoPicture which)
{
    // Registered here as well, since logoPicture can be called without any SplashWindow.
    registerSplashPictures();
    return which == LogoPicture::Beetle ? picture(parent, name, QStringLiteral(":/splash/beetle.png"))
                                        : picture(parent, name, QStringLiteral(":/splash/wordmark.png"));
}

SplashWindow::SplashWindow(const std::optional<QString>& name, const std::optional<QString>& town,
                           int intervalMs, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    registerSplashPictures();
    setObjectName(QStringLiteral("splash"));
    // Closing only hides the window, so showAndWait() can finish and who() and where() still
    // answer from the labels afterwards.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xfb, 0xf8, 0xee));
    colours.setColor(QPalette::WindowText, QColor(0x2b, 0x21, 0x18));
    setPalette(colours);

    name_ = text(this, QStringLiteral("lblUtente"), support::shownUserName(name), 13, true);
    town_ = text(this, QStringLiteral("lblCitta"), support::shownUserTown(town), 11, false);
    auto* about =
        text(this, QStringLiteral("lblAbout"), support::aboutText(QStringLiteral(VARDELIO_VERSION)), 10, false);

    auto* right = new QVBoxLayout;
    right->addWidget(logoPicture(this, QStringLiteral("imgLogo2"), LogoPicture::Wordmark));
    right->addSpacing(6);
    right->addWidget(name_);
    right->addWidget(town_);
    right->addSpacing(10);
    right->addWidget(about);
    right->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 20, 28, 20);
    layout->setSpacing(24);
    layout->addWidget(logoPicture(this, QStringLiteral("imgLogo1"), LogoPicture::Beetle));
    layout->addLayout(right, 1);

    // Taken from the labels, so the context holds the texts as shown, also when name or town was
    // absent.
    platform::ErrorContext& context = platform::errorContext();
    context.setVariable(QStringLiteral("who"), name_->text());
    context.setVariable(QStringLiteral("where"), town_->text());

    // Only prepared here: showEvent starts it, so the interval does not include the time between
    // construction and showing.
    timer_.setSingleShot(true);
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &QWidget::close);
}

QString SplashWindow::who() const { return name_->text(); }
QString SplashWindow::where() const { return town_->text(); }

void SplashWindow::showAndWait()
{
    QEventLoop wait;
    // Connected before show(), because the window may close while it is being shown. A quit that
    // comes before exec() has no effect on the loop, hence the isVisible() test below.
    connect(this, &SplashWindow::closed, &wait, &QEventLoop::quit);
    show();
    // Qt runs the pending events while it shows a splash screen outside the
    // main loop, so the interval or a click may have closed it already.
    if (isVisible())
        wait.exec();
}

void SplashWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres on the area the desktop leaves free: a 400x200 window in an area of 1920x1040 at
        // the origin goes to 760,420. Without a primary screen the window stays where it is.
        QRect box = frameGeometry();
        box.moveCenter(screen->availableGeometry().center());
        move(box.topLeft());
    }
    timer_.start();
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    // Without a frame from the desktop, a thin border keeps the window apart from what lies behind.
    QPainter painter(this);
    painter.setPen(QPen(QColor(0x8a, 0x6d, 0x3b), 2));
    // The pen is 2 wide and centred on the line, so the rectangle is drawn 1 inside the edge; on
    // the edge itself half of the stroke would be cut off.
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

void SplashWindow::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    close();
}

void SplashWindow::closeEvent(QCloseEvent* event)
{
    // After an early click the timeout must not call close() a second time.
    timer_.stop();
    QWidget::closeEvent(event);
    // Emitted last, when the base class has handled the event, because it releases the caller of
    // showAndWait().
    emit closed();
}

} // namespace windows
