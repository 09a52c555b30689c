/*
 * Runs single HTTP requests synchronously: each function starts a request, waits in a local event
 * loop until it finishes or the deadline passes, and then judges the reply. Addresses without a
 * host and expired deadlines are refused before any network use.
 */
#include "transfer.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace support::web {
namespace {

QNetworkRequest uncachedRequest(const QUrl& address, QDeadlineTimer deadline)
{
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    // At least 1 ms, because Qt takes a transfer time-out of 0 as no time-out at all.
    request.setTransferTimeout(int(std::max<qint64>(1, deadline.remainingTime())));
    return request;
}

// Waits for the reply without letting the user act meanwhile; the timer is a
// second guard beside the request's own transfer time-out.
void waitFor(QNetworkReply* reply, QDeadlineTimer deadline)
{
    // A reply that has already finished would not emit finished() again, and the loop below would
    // wait for the guard.
    if (reply->isFinished())
        return;
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Aborting makes the reply emit finished(), so a time-out leaves the loop by the same way as a
    // normal end.
    QObject::connect(&guard, &QTimer::timeout, reply, &QNetworkReply::abort);
    guard.start(int(std::max<qint64>(0, deadline.remainingTime())));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

bool downloadToFile(const QUrl& address, const QString& filePath, QDeadlineTimer deadline)
{
    if (!address.isValid() || address.host().isEmpty() || deadline.hasExpired())
        return false;
    QNetworkAccessManager network;
    // Declared after the manager, so the reply is destroyed before it.
    std::unique_ptr<QNetworkReply> reply(network.get(uncachedRequest(address, deadline)));
    waitFor(reply.get(), deadline);
    if (!reply->isFinished() || reply->error() != QNetworkReply::NoError)
        return false;
    // QSaveFile writes to a temporary file and replaces the target only in commit(), which also
    // fails if a write failed; a file already there is not left half overwritten.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(reply->readAll());
    return file.commit();
}

bool answers(const QUrl& address, QDeadlineTimer deadline)
{
    if (!address.isValid() || address.host().isEmpty() || deadline.hasExpired())
        return false;
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.head(uncachedRequest(address, deadline)));
    waitFor(reply.get(), deadline);
    // A status such as 404 still proves that the server answered, so error() is not consulted.
    // HEAD asks for no body.
    return reply->isFinished() && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

} // namespace support::web
