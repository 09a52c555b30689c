#pragma once
// A web server on the loopback address for the checks that go online: it
// answers plain HTTP from a table of paths, or, told to keep silent, accepts
// and never answers. Everything runs on the test's own event loop.
#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace webtest {

class LoopbackServer : public QObject {
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // names in lower case
    };

    LoopbackServer()
    {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }

    // The body served at the path; every other path is 404.
    void serve(const QByteArray& path, const QByteArray& body) { files_[path] = body; }
    void keepSilent() { silent_ = true; }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort())); }
    const QList<Request>& requests() const { return requests_; }

    // An address where nothing listens: a port this server held and gave back.
    static QUrl closedPort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    }

private:
    void read(QTcpSocket* socket)
    {
        QByteArray& buffer = pending_[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        Request request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        requests_ << request;
        pending_.remove(socket);
        if (silent_)
            return;
        const auto file = files_.constFind(request.path);
        const QByteArray body = file == files_.cend() ? QByteArray("not here") : *file;
        QByteArray reply = file == files_.cend() ? "HTTP/1.1 404 Not Found\r\n" : "HTTP/1.1 200 OK\r\n";
        reply += "Content-Type: text/plain\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size())
                 + "\r\n\r\n";
        if (request.method != "HEAD")
            reply += body;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QMap<QByteArray, QByteArray> files_;
    QMap<QTcpSocket*, QByteArray> pending_;
    QList<Request> requests_;
    bool silent_ = false;
};

} // namespace webtest
