#pragma once
// The bytes of a written list file, and the expected files beside the list tests.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace testkit {

inline QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing " + path.toUtf8() + ">");
}

inline QByteArray expectedList(const char* name)
{
    return contentOf(QStringLiteral(VARDELIO_SOURCE_DIR "/tests/output/lists/") + QLatin1String(name));
}

} // namespace testkit
