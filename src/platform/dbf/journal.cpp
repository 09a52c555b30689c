#include "journal.h"

#include "table_io.h"

#include <QDir>
#include <QFileInfo>

namespace dbf::journal {

namespace {

QString folderOf(const QString& path) { return QFileInfo(path).absolutePath(); }
QString fileName(const QString& path) { return QFileInfo(path).fileName(); }

// Files that an interrupted change may have left: "<base>.*.new", the marker's draft and a replaced file put aside.
QStringList leftovers(const QString& dbfPath)
{
    const QFileInfo info(dbfPath);
    const QString base = info.completeBaseName() + u'.';
    QStringList found;
    const QStringList names = info.dir().entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (!name.startsWith(base, Qt::CaseInsensitive))
            continue;
        // "<ext>.new", "<ext>.commit.tmp" or "<ext>.old.tmp" (a replaced file put aside where
        // an open file cannot be replaced), so that another table "<base>.x.dbf" is left alone.
        const QStringList rest = name.mid(base.size()).split(u'.');
        const bool isNew = rest.size() == 2 && rest[1].compare(u"new", Qt::CaseInsensitive) == 0;
        const bool isDraft = rest.size() == 3
                             && (rest[1].compare(u"commit", Qt::CaseInsensitive) == 0
                                 || rest[1].compare(u"old", Qt::CaseInsensitive) == 0)
                             && rest[2].compare(u"tmp", Qt::CaseInsensitive) == 0;
        if (isNew || isDraft)
            found << info.dir().filePath(name);
    }
    return found;
}

bool writeMarker(const QString& path, const QByteArray& text)
{
    const QString draft = path + QStringLiteral(".tmp");
    // CreateNew needs a free name, so a draft from an earlier attempt has to go first.
    io::removeFile(draft);
    const int fd = io::openFile(draft, io::Access::CreateNew);
    if (fd < 0)
        return false;
    const bool written = io::writeAt(fd, text.constData(), text.size(), 0) && io::syncFile(fd);
    io::closeFile(fd);
    // The contents are synced before the rename gives them the marker's name. When only the folder
    // sync fails, the marker is already in place, so commit() has to withdraw it.
    return written && io::renameFile(draft, path) && io::syncFolder(folderOf(path));
}

// The marker never became durable: the change did not happen, and its files go.
bool withdraw(const QString& marker, const QList<QByteArray>& lines, const QString& folder)
{
    io::removeFile(marker + QStringLiteral(".tmp"));
    const QDir dir(folder);
    for (const QByteArray& line : lines) {
        const QList<QByteArray> parts = line.split('\t');
        // D lines are passed over: they name files of the old table, which must stay.
        if (parts.size() == 3 && parts[0] == "R")
            io::removeFile(dir.filePath(QString::fromUtf8(parts[1])));
    }
    return io::removeFile(marker) && !io::exists(marker);
}

bool carryOut(const QString& folder, const QList<QByteArray>& lines, QString* error)
{
    const QDir dir(folder);
    for (const QByteArray& line : lines) {
        // END and the empty piece after the last newline have one part each and match neither
        // form.
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() == 3 && parts[0] == "R") {
            const QString from = dir.filePath(QString::fromUtf8(parts[1]));
            const QString to = dir.filePath(QString::fromUtf8(parts[2]));
            // A missing source counts as already renamed, so the same lines can be run again after
            // a stop halfway.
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
    // The renames must be durable before the caller removes the marker that could repeat them.
    if (io::syncFolder(folder))
        return true;
    if (error)
        *error = io::lastError();
    return false;
}

} // namespace

QString newPath(const QString& path) { return path + QStringLiteral(".new"); }
QString markerPath(const QString& dbfPath) { return dbfPath + QStringLiteral(".commit"); }

bool pending(const QString& dbfPath)
{
    return io::exists(markerPath(dbfPath)) || !leftovers(dbfPath).isEmpty();
}

Outcome commit(const QString& dbfPath, const std::vector<Step>& steps, QString* error)
{
    // Bare file names are stored and later joined to the table's folder, so the files of each step
    // must lie there.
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
    const QString folder = folderOf(dbfPath);
    const QList<QByteArray> lines = text.split('\n');
    QString failure;
    if (!writeMarker(marker, text)) {
        // Read before withdraw(), whose own file calls could replace it.
        failure = io::lastError();
        if (error)
            *error = failure;
        // A marker that cannot be taken away again stands: the change goes on.
        if (withdraw(marker, lines, folder))
            return Outcome::Undone;
    }
    // From here on the change is made: a failed step is tried once more, as the next open would.
    if (!carryOut(folder, lines, &failure) && !carryOut(folder, lines, nullptr)) {
        if (error)
            *error = failure;
        return Outcome::Pending;
    }
    const bool cleared = io::removeFile(marker) && io::syncFolder(folder);
    if (!cleared && failure.isEmpty())
        failure = io::lastError();
    if (error)
        *error = failure;
    // failure is also set when the marker, the first try or the clearing failed, although the
    // steps are carried out by now.
    return failure.isEmpty() ? Outcome::Done : Outcome::Finished;
}

bool recover(const QString& dbfPath, QString* error)
{
    const QString marker = markerPath(dbfPath);
    QFile file(marker);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray text = file.readAll();
        file.close();
        // A marker without END is not acted on, and the new files are removed below. When a step
        // fails, the early return leaves the marker and the remaining new files for another
        // attempt.
        if (text.endsWith("END\n") && !carryOut(folderOf(dbfPath), text.split('\n'), error))
            return false;
    }
    for (const QString& path : leftovers(dbfPath))
        io::removeFile(path);
    io::removeFile(marker);
    return io::syncFolder(folderOf(dbfPath));
}

} // namespace dbf::journal
