/*
 * Lets one copy run per instance name and has later copies wake it. tryRun takes the lock file
 * first; the winner listens on the socket, the loser connects, writes a request and returns false.
 * In the winner, serveConnection turns incoming requests into raiseRequested, which the
 * constructor wires to raiseWindow. That half needs a running event loop, and a window set
 * beforehand for anything to be raised.
 */
#include "singleinstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace platform {

namespace {
constexpr char kRaiseRequest[] = "raise\n";
constexpr int kConnectTimeoutMs = 2000;
} // namespace

SingleInstanceGuard::SingleInstanceGuard(QString instanceName, QObject* parent)
    : QObject(parent), name_(std::move(instanceName))
{
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstanceGuard::serveConnection);
    connect(this, &SingleInstanceGuard::raiseRequested, this, &SingleInstanceGuard::raiseWindow);
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    // The socket closes while lock_ is still held, as members are destroyed after this body, so
    // the next holder of the lock finds the name free.
    server_.close();
}

QString SingleInstanceGuard::instanceName(const QString& caption)
{
    QString name = caption;
    name.remove(QLatin1Char(' '));
    return name;
}

QString SingleInstanceGuard::safeName(const QString& instanceName)
{
    QString safe;
    safe.reserve(instanceName.size());
    // Letters and digits of any script stay: "Demo2.1/b" becomes "Demo2.1_b".
    for (QChar c : instanceName)
        safe.append(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') ? c : QLatin1Char('_'));
    return safe;
}

QString SingleInstanceGuard::basePath() const
{
#ifdef Q_OS_WIN
    // Qt's runtime location there is the home folder; the temporary folder is the user's own too.
    QString folder = QDir::tempPath();
#else
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
#endif
    QDir().mkpath(folder);
    return QDir(folder).filePath(safeName(name_));
}

bool SingleInstanceGuard::tryRun()
{
    const QString base = basePath();
    lock_ = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
    lock_->setStaleLockTime(0); // a lock is stale only when its process is gone
    if (!lock_->tryLock(0)) {
        QLocalSocket socket;
        socket.connectToServer(base + QStringLiteral(".sock"));
        // Two waits of at most 2000 ms each; this copy gives up whether or not the other one
        // answers.
        if (socket.waitForConnected(kConnectTimeoutMs)) {
            socket.write(kRaiseRequest);
            socket.waitForBytesWritten(kConnectTimeoutMs);
            socket.disconnectFromServer();
        }
        lock_.reset();
        return false;
    }
    // The lock is ours, so any socket file left behind belongs to a dead copy.
    QLocalServer::removeServer(base + QStringLiteral(".sock"));
    // Takes effect only in listen(), so it has to come first.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(base + QStringLiteral(".sock"));
    return true;
}

void SingleInstanceGuard::serveConnection()
{
    // One signal may stand for several waiting connections, so the queue is drained.
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().contains("raise"))
                emit raiseRequested();
        });
    }
}

void SingleInstanceGuard::raiseWindow()
{
    if (!window_)
        return;
    // showNormal would also undo a maximized window, hence only for a minimized one.
    if (window_->isMinimized())
        window_->showNormal();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

} // namespace platform
