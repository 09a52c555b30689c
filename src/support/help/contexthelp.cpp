/*
 * Answers F1 by opening a help page through the platform services. eventFilter() catches the key
 * and lets topicFor() find the topic, then open() refreshes the pages on disk, chooses one with
 * pagePath() and opens it. The refresh must come before the choice, which depends on the files
 * that exist. The constructor does not install the filter; the owner has to do that.
 */
#include "contexthelp.h"

#include "platform/atomicfile.h"
#include "platform/services/services.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>

// Resources of a static library must be registered by name, outside any namespace.
static void registerHelpPages() { Q_INIT_RESOURCE(help); }

namespace support {

ContextHelp::ContextHelp(QString appDir, QObject* parent) : QObject(parent), appDir_(std::move(appDir)) {}

int ContextHelp::topicFor(const QObject* widget)
{
    // A cell's editor is a child of the view's viewport, so the climb from it reaches the view and
    // its current cell. A null widget gives 0 at once.
    for (const QObject* object = widget; object; object = object->parent()) {
        if (const auto* view = qobject_cast<const QAbstractItemView*>(object)) {
            // Without a current cell the index is invalid and its data converts to 0, so the
            // view's own property is tried next.
            const int cellTopic = view->currentIndex().data(kTopicRole).toInt();
            if (cellTopic > 0)
                return cellTopic;
        }
        const QVariant topic = object->property(kTopicProperty);
        // A property that is zero, negative or no number counts as none, and the climb goes on.
        if (topic.isValid() && topic.toInt() > 0)
            return topic.toInt();
    }
    return 0;
}

QString ContextHelp::indexPath(const QString& appDir)
{
    return QDir(appDir).filePath(QLatin1String(kHelpFolder) + QStringLiteral("/index.html"));
}

bool ContextHelp::placePages(const QString& appDir)
{
    registerHelpPages();
    const QDir folder(QDir(appDir).filePath(QLatin1String(kHelpFolder)));
    if (!folder.exists() && !QDir().mkpath(folder.path()))
        return false;
    bool placed = true;
    const QDir carried(QStringLiteral(":/help"));
    for (const QString& name : carried.entryList(QDir::Files)) {
        QFile source(carried.filePath(name));
        if (!source.open(QIODevice::ReadOnly))
            continue;
        const QByteArray page = source.readAll();
        QFile target(folder.filePath(name));
        // An identical page is left untouched. A missing one fails to open and so goes on to be
        // written, like one that differs.
        if (target.open(QIODevice::ReadOnly) && target.readAll() == page)
            continue;
        // Released before the replacement, since Windows can refuse to replace a file that is
        // still open.
        target.close();
        try {
            platform::writeFileAtomically(target.fileName(), page);
        } catch (const platform::AtomicWriteError&) {
            // One failure makes the result false, but the remaining pages are still tried.
            placed = false;
        }
    }
    return placed;
}

QString ContextHelp::pagePath(const QString& appDir, int topic)
{
    const QString page = QDir(appDir).filePath(QLatin1String(kHelpFolder) + QStringLiteral("/%1.html").arg(topic));
    // Topic 29 gives Help/29.html if that file exists; 0 or a negative number gives the index,
    // whose existence is not checked here.
    return topic > 0 && QFileInfo::exists(page) ? page : indexPath(appDir);
}

void ContextHelp::open(int topic)
{
    lastTopic_ = topic;
    platform::Services& services = platform::services();
    placePages(appDir_); // a folder that cannot take them may still hold them from before
    const QString page = pagePath(appDir_, topic);
    // Needed even after pagePath(), which may have returned an index that is not there.
    if (!QFileInfo::exists(page)) {
        services.message(platform::MessageIcon::Information, platform::MessageButtons::Ok, QStringLiteral("Guida"),
                         QStringLiteral("Le pagine della guida non si trovano nella cartella Help del programma."));
        return;
    }
    services.openFile(page);
}

bool ContextHelp::eventFilter(QObject* watched, QEvent* event)
{
    // Only the bare key counts: Shift+F1, for example, passes on to the base class.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        QObject* focus = QApplication::focusWidget();
        open(topicFor(focus ? focus : watched));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace support
