#include "helppages.h"

#include "platform/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Resources of a static library must be registered by name, outside any namespace.
static void registerHelpPages() { Q_INIT_RESOURCE(help); }

namespace support::help {

QString indexPath(const QString& appDir)
{
    return QDir(appDir).filePath(QLatin1String(kFolder) + QStringLiteral("/index.html"));
}

bool placePages(const QString& appDir)
{
    registerHelpPages();
    const QDir folder(QDir(appDir).filePath(QLatin1String(kFolder)));
    if (!folder.exists() && !QDir().mkpath(folder.path()))
        return false;
    platform::removeInterruptedWrites(folder.path());
    bool placed = true;
    const QDir carried(QStringLiteral(":/help"));
    for (const QString& name : carried.entryList(QDir::Files)) {
        QFile source(carried.filePath(name));
        if (!source.open(QIODevice::ReadOnly))
            continue;
        const QByteArray page = source.readAll();
        QFile target(folder.filePath(name));
        if (target.open(QIODevice::ReadOnly) && target.readAll() == page)
            continue;
        target.close();
        try {
            platform::writeFileAtomically(target.fileName(), page);
        } catch (const platform::AtomicWriteError&) {
            placed = false;
        }
    }
    return placed;
}

QString pagePath(const QString& appDir, int topic)
{
    const QString page = QDir(appDir).filePath(QLatin1String(kFolder) + QStringLiteral("/%1.html").arg(topic));
    return topic > 0 && QFileInfo::exists(page) ? page : indexPath(appDir);
}

} // namespace support::help
