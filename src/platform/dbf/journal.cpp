#include "journal.h"

#include "table_io.h"

#include <QDir>
#include <QFileInfo>

namespace dbf::journal {

namespace {

QString folderOf(const QString& path) { return QFileInfo(path).absolutePath(); }
QString fileName(const QString& path) { return QFileInfo(path).fileName(); }

// Files that an interrupted change may have left: "<base>.*.new" and the marker's draft.
QStringList leftovers(const QString& dbfPath)
{
    const QFileInfo info(dbfPath);
    const QString base = info.completeBaseName() + u'.';
    QStringList found;
    const QStringList names = info.dir().entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (!name.startsWith(base, Qt::CaseInsensitive))
            continue;
        // "<ext>.new" or "<ext>.commit.tmp", so that another table "<base>.x.dbf" is left alone.
        const QStringList rest = name.mid(base.size()).split(u'.');
        const bool isNew = rest.size() == 2 && rest[1].compare(u"new", Qt::CaseInsensitive) == 0;
        const bool isDraft = rest.size() == 3 && rest[1].compare(u"commit", Qt::CaseInsensitive) == 0
                             && rest[2].compare(u"tmp", Qt::CaseInsensitive) == 0;
        if (isNew || isDraft)
            found << info.dir().filePath(name);
    }
    return found;
}

bool writeMarker(const QString& path, const QByteArray& text)
{
    const QString draft = path + QStringLiteral(".tmp");
    io::removeFile(draft);
    const int fd = io::openFile(draft, io::Access::CreateNew);
    if (fd < 0)
        return false;
    const bool written = io::writeAt(fd, text.constData(), text.size(), 0) && io::syncFile(fd);
    io::closeFile(fd);
    return written && io::renameFile(draft, path) && io::syncFolder(folderOf(path));
}

bool carryOut(const QString& folder, const QList<QByteArray>& lines, QString* error)
{
    const QDir dir(folder);
    for (const QByteArray& line : lines) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() == 3 && parts[0] == "R") {
            const QString from = dir.filePath(QString::fromUtf8(parts[1]));
            const QString to = dir.filePath(QString::fromUtf8(parts[2]));
            if (io::exists(from) && !io::renameFile(from, to)) {
                if (error)
                    *error = io::lastError();
                return false;
            }
        } else if (parts.size() == 2 && parts[0] == "D") {
            if (!io::removeFile(dir.filePath(QString::fromUtf8(parts[1])))) {
                if (error)
                    *error = io::lastError();
                return false;
            }
        }
    }
    return io::syncFolder(folder);
}

} // namespace

QString newPath(const QString& path) { return path + QStringLiteral(".new"); }
QString markerPath(const QString& dbfPath) { return dbfPath + QStringLiteral(".commit"); }

bool pending(const QString& dbfPath)
{
    return io::exists(markerPath(dbfPath)) || !leftovers(dbfPath).isEmpty();
}

bool commit(const QString& dbfPath, const std::vector<Step>& steps, QString* error)
{
    QByteArray text;
    for (const Step& step : steps) {
        if (step.to.isEmpty())
            text += "D\t" + fileName(step.from).toUtf8() + '\n';
        else
            text += "R\t" + fileName(step.from).toUtf8() + '\t' + fileName(step.to).toUtf8() + '\n';
    }
    // The last line tells a whole marker from a torn one.
    text += "END\n";
    const QString marker = markerPath(dbfPath);
    if (!writeMarker(marker, text)) {
        if (error)
            *error = io::lastError();
        return false;
    }
    if (!carryOut(folderOf(dbfPath), text.split('\n'), error))
        return false;
    io::removeFile(marker);
    io::syncFolder(folderOf(dbfPath));
    return true;
}

bool recover(const QString& dbfPath, QString* error)
{
    const QString marker = markerPath(dbfPath);
    QFile file(marker);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray text = file.readAll();
        file.close();
        if (text.endsWith("END\n") && !carryOut(folderOf(dbfPath), text.split('\n'), error))
            return false;
    }
    for (const QString& path : leftovers(dbfPath))
        io::removeFile(path);
    io::removeFile(marker);
    return io::syncFolder(folderOf(dbfPath));
}

} // namespace dbf::journal
