#pragma once
#include <QLockFile>
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

namespace platform {

// Keeps a second copy of the same version from running: a lock file plus a
// local socket, both named after the instance name, in the user's runtime
// folder. The copy that holds the lock listens on the socket; a later copy
// asks it to bring its window to the front and then gives up.
class SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    // instanceName: the start-up caption with every blank removed.
    explicit SingleInstanceGuard(QString instanceName, QObject* parent = nullptr);
    ~SingleInstanceGuard() override;

    // True when this copy may run (it then owns the guard for its lifetime);
    // false when another copy runs, which has been asked to come to the front.
    bool tryRun();

    // The window restored and raised when another copy knocks.
    void setWindow(QWidget* window) { window_ = window; }

    // The instance name with the characters that files and sockets refuse replaced.
    static QString safeName(const QString& instanceName);
    static QString instanceName(const QString& caption); // caption without blanks

signals:
    void raiseRequested();

private:
    void serveConnection();
    void raiseWindow();
    QString basePath() const;

    QString name_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
    QPointer<QWidget> window_;
};

} // namespace platform
