/*
 * Converts between the file a user picks and the path kept in the tables, and judges file types by
 * their ending. For files inside the application folder storedDocumentPath() cuts the folder off
 * and documentFile() puts it back.
 */
#include "documentpath.h"

#include <QDir>

namespace output {
namespace {

#ifdef Q_OS_WIN
// Windows paths ignore letter case, so c:/app and C:/App count as the same folder.
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

} // namespace

QString storedDocumentPath(const QString& appDir, const QString& chosen)
{
    if (chosen.isEmpty())
        return {};
    const QString file = QDir::fromNativeSeparators(chosen);
    // The closing slash keeps sibling folders out: with C:/App, the file C:/App2/x.pdf is not
    // taken as inside.
    const QString folder = QDir::fromNativeSeparators(QDir::cleanPath(QDir(appDir).absolutePath())) + u'/';
    if (file.startsWith(folder, kPathCase))
        return file.mid(folder.size()).replace(u'/', u'\\');
    return QDir::toNativeSeparators(chosen);
}

QString documentFile(const QString& appDir, const QString& stored)
{
    QString path = stored.trimmed();
#ifndef Q_OS_WIN
    // Stored relative paths use backslashes; on this system they are separators too.
    if (QDir::isRelativePath(path))
        path.replace(u'\\', u'/');
#endif
    return QDir::isRelativePath(path) ? QDir(appDir).filePath(path) : path;
}

bool isRefusedDocumentType(const QString& chosen)
{
    for (const char* ending : {".exe", ".htm", ".com", ".php", ".html"})
        if (chosen.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace output
