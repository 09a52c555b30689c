#include "transfer.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <memory>

namespace support::web {
namespace {

QNetworkRequest uncachedRequest(const QUrl& address, int timeoutMs)
{
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    request.setTransferTimeout(timeoutMs);
    return request;
}

// Waits for the reply without letting the user act meanwhile; the timer is a
// second guard beside the request's own transfer time-out.
void waitFor(QNetworkReply* reply, int timeoutMs)
{
    if (reply->isFinished())
        return;
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&guard, &QTimer::timeout, reply, &QNetworkReply::abort);
    guard.start(timeoutMs + 500);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

bool downloadToFile(const QUrl& address, const QString& filePath, int timeoutMs)
{
    if (!address.isValid() || address.host().isEmpty())
        return false;
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(uncachedRequest(address, timeoutMs)));
    waitFor(reply.get(), timeoutMs);
    if (!reply->isFinished() || reply->error() != QNetworkReply::NoError)
        return false;
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(reply->readAll());
    return file.commit();
}

bool answers(const QUrl& address, int timeoutMs)
{
    if (!address.isValid() || address.host().isEmpty())
        return false;
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.head(uncachedRequest(address, timeoutMs)));
    waitFor(reply.get(), timeoutMs);
    return reply->isFinished() && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

} // namespace support::web
