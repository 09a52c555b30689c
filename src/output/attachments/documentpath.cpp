/*
 * Converts between the path a user chooses and the path kept in the document row, and decides
 * which files may not be linked. storedDocumentPath() and documentFile() are counterparts: the
 * first cuts off the application folder, the second puts it back, so linked files inside that
 * folder can move with it.
 */
#include "documentpath.h"

#include "platform/filenames.h"

#include <QDir>
#include <QFileInfo>

namespace output {
namespace {

#ifdef Q_OS_WIN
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
    // The closing slash keeps a sibling folder from matching: C:/App/ is no prefix of
    // C:/Apple/nota.pdf.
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
    // The whole end of the name is compared, so ".htm" does not cover ".html" and both are listed.
    for (const char* ending : {".exe", ".htm", ".com", ".php", ".html"})
        if (chosen.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            return true;
    return false;
}

QString deviceDocumentRefusal(const QString& chosen)
{
    const QString name = QFileInfo(QDir::fromNativeSeparators(chosen)).fileName();
    if (!platform::isWindowsDeviceName(name))
        return {};
    return QStringLiteral("Il file \"%1\" non può essere collegato: %2.\nRinomina il file e collegalo di nuovo.")
        .arg(name, platform::windowsNameRefusal(name));
}

} // namespace output
