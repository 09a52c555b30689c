/*
 * Joins folder and file names onto the application folder; the disk is touched only to create a
 * folder or to test a search candidate.
 */
#include "folders.h"

#include <QDir>
#include <QFileInfo>

namespace data::folders {

QString path(const QString& appDir, const char* folder)
{
    return QDir(appDir).filePath(QString::fromLatin1(folder));
}

QString filePath(const QString& appDir, const char* folder, const QString& fileName)
{
    return QDir(path(appDir, folder)).filePath(fileName);
}

bool ensure(const QString& appDir, const char* folder) { return QDir(appDir).mkpath(QString::fromLatin1(folder)); }

std::optional<QString> findOnSearchPath(const QString& appDir, const QString& fileName)
{
    const QString candidates[] = {
        QDir(appDir).filePath(fileName),
        filePath(appDir, kData, fileName),
        filePath(appDir, kTemp, fileName),
        filePath(appDir, kLists, fileName),
    };
    // The order of the candidates decides, so a name present in both Data and TEMP resolves to
    // Data; isFile() passes over a directory of that name.
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isFile())
            return candidate;
    return std::nullopt;
}

} // namespace data::folders
