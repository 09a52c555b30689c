/*
 * Puts stored copies of tables back into the data folder so that a cut at any moment can be
 * finished or undone at a later run. Copies are first staged beside the data and opened as a
 * check, then a journal listing every rename is written, and only then do the earlier tables move
 * out and the staged ones in. The journal file is the shared state: while it stands the restore
 * must be completed, and without it the staging is just leftovers to delete. Both the restore and
 * the recovery after a cut run the same list of moves.
 */
#include "restore.h"

#include "data/folders.h"
#include "platform/dbf/errors.h"
#include "platform/dbf/table.h"
#include "platform/dbf/table_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

namespace model::backup {

namespace {

constexpr char kStaging[] = "Data.ripristino";
constexpr char kJournal[] = "Data.ripristino.journal";
// Lies inside the staging folder, so earlier tables that are not to be kept disappear when the
// staging is removed.
constexpr char kDropped[] = "scartate";
constexpr char kEnd[] = "END\n";

struct Move {
    QString from; // relative to the application folder
    QString to;
};

QString stagingFolder(const QString& appDir) { return QDir(appDir).filePath(QLatin1String(kStaging)); }
QString journalPath(const QString& appDir) { return QDir(appDir).filePath(QLatin1String(kJournal)); }

// QFile::copy does not force the data to disk, so each staged file is flushed here before a
// journal can refer to it.
bool syncFile(const QString& path)
{
    const int fd = dbf::io::openFile(path, dbf::io::Access::ReadWrite);
    if (fd < 0)
        return false;
    const bool synced = dbf::io::syncFile(fd);
    dbf::io::closeFile(fd);
    return synced;
}

// The files of a table: the .dbf and the companions a table may have beside it.
QStringList tableFiles(const QString& dbfPath)
{
    // An absent .dbf gives an empty list even if companions lie there; for a table missing from
    // Data this means nothing to move aside.
    QStringList files;
    const QString table = dbf::io::existingSpelling(dbfPath);
    if (!dbf::io::exists(table))
        return files;
    files << table;
    for (const char* extension : {"fpt", "cdx"})
        if (const QString other = dbf::io::companion(table, QLatin1String(extension)); !other.isEmpty())
            files << other;
    return files;
}

QString extensionOf(const QString& path) { return QFileInfo(path).suffix().toLower(); }

// A move is carried out only while its source is there and its target is not, so
// that a journal can be carried out again after a cut at any step.
bool carryOut(const QString& appDir, const std::vector<Move>& moves, QString* error)
{
    const QDir app(appDir);
    QStringList folders;
    for (const Move& move : moves) {
        const QString from = app.filePath(move.from);
        const QString to = app.filePath(move.to);
        // Example of a second run: Data/carabidae.dbf is already the restored table, but its copy
        // in the aside folder exists, so the move out is skipped; the staged source is gone, so
        // the move in is skipped too.
        if (dbf::io::exists(from) && !dbf::io::exists(to) && !dbf::io::renameFile(from, to)) {
            *error = dbf::io::lastError();
            return false;
        }
        // Folders of skipped moves are synced as well, since an earlier run may have been cut
        // after the rename but before its sync.
        for (const QString& folder : {QFileInfo(from).absolutePath(), QFileInfo(to).absolutePath()})
            if (!folders.contains(folder))
                folders << folder;
    }
    for (const QString& folder : folders)
        if (!dbf::io::syncFolder(folder)) {
            *error = dbf::io::lastError();
            return false;
        }
    return true;
}

QByteArray journalText(const std::vector<Move>& moves)
{
    QByteArray text;
    for (const Move& move : moves)
        text += "R\t" + move.from.toUtf8() + '\t' + move.to.toUtf8() + '\n';
    // The end mark comes last, so a text cut short does not end with it and is not carried out.
    return text + kEnd;
}

std::vector<Move> movesOf(const QByteArray& text)
{
    std::vector<Move> moves;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        // The end mark and the empty piece after the last newline do not split into three parts,
        // so they drop out here.
        if (parts.size() == 3 && parts[0] == "R")
            moves.push_back({QString::fromUtf8(parts[1]), QString::fromUtf8(parts[2])});
    }
    return moves;
}

// The text is written and flushed under a draft name and then renamed, so the journal's own name
// appears only once its content is complete. False can also come from the last folder sync, when
// the journal already stands; the caller has to check for that.
bool writeJournal(const QString& appDir, const QByteArray& text)
{
    const QString path = journalPath(appDir);
    const QString draft = path + QStringLiteral(".tmp");
    dbf::io::removeFile(draft);
    const int fd = dbf::io::openFile(draft, dbf::io::Access::CreateNew);
    if (fd < 0)
        return false;
    const bool written = dbf::io::writeAt(fd, text.constData(), text.size(), 0) && dbf::io::syncFile(fd);
    dbf::io::closeFile(fd);
    return written && dbf::io::renameFile(draft, path) && dbf::io::syncFolder(appDir);
}

// Sets moved aside are left empty by a restore that never reached its journal.
void removeEmptySetAsideFolders(const QString& appDir)
{
    QDir backup(data::folders::path(appDir, data::folders::kBackup));
    for (const QString& name : backup.entryList({QLatin1String(kSetAsidePrefix) + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot))
        backup.rmdir(name); // only when empty
}

// For use only while no journal stands, because it deletes the staging that the journal's moves
// would draw on. The aside folder goes only if empty, as rmdir leaves a folder with files alone.
RestoreOutcome failed(const QString& appDir, const QString& asideFolder, const QString& why)
{
    QDir(stagingFolder(appDir)).removeRecursively();
    if (!asideFolder.isEmpty())
        QDir().rmdir(asideFolder);
    return {false, QString(), why};
}

} // namespace

RestoreOutcome restore(const QString& appDir, const StoredSet& set, const QDate& today, const QString& onlyTable,
                       EarlierTables earlier)
{
    // Must come first: it clears old staging, and QFile::copy refuses to overwrite a file left
    // there.
    finishInterruptedRestore(appDir);
    const QStringList tables = onlyTable.isEmpty() ? backedUpTables() : QStringList{onlyTable};
    const QDir app(appDir);
    const QString dataFolder = data::folders::path(appDir, data::folders::kData);
    const QString staging = stagingFolder(appDir);
    if (!QDir().mkpath(staging) || !QDir().mkpath(dataFolder))
        return failed(appDir, QString(), QStringLiteral("Impossibile creare la cartella %1.").arg(QDir::toNativeSeparators(staging)));

    // The copies are staged and checked first: nothing in Data has moved yet.
    std::vector<Move> bringIn;
    for (const QString& table : tables) {
        const QString copy = QDir(set.folder).filePath(copyName(table) + QStringLiteral(".dbf"));
        for (const QString& file : tableFiles(copy)) {
            // The staged file already bears its final name: bk_carabidae.FPT becomes
            // carabidae.fpt, so the check below opens the table as it will stand in Data.
            const QString staged = QDir(staging).filePath(table + u'.' + extensionOf(file));
            if (!QFile::copy(file, staged) || !syncFile(staged))
                return failed(appDir, QString(), QStringLiteral("Impossibile copiare %1: %2")
                                                     .arg(QDir::toNativeSeparators(file), dbf::io::lastError()));
            bringIn.push_back({app.relativeFilePath(staged), app.relativeFilePath(QDir(dataFolder).filePath(QFileInfo(staged).fileName()))});
        }
        try {
            dbf::Table::open(QDir(staging).filePath(table + QStringLiteral(".dbf")), dbf::OpenMode::ReadOnly);
        } catch (const dbf::TableError& error) {
            return failed(appDir, QString(), error.message());
        }
    }
    if (!dbf::io::syncFolder(staging))
        return failed(appDir, QString(), dbf::io::lastError());

    // The dated folder is a new one, which matters because a move whose target already exists
    // counts as done and would be skipped.
    const QString aside = earlier == EarlierTables::SetAside ? freeDatedFolder(appDir, kSetAsidePrefix, today)
                                                             : QDir(staging).filePath(QLatin1String(kDropped));
    if (!QDir().mkpath(aside) || !dbf::io::syncFolder(QFileInfo(aside).absolutePath()))
        return failed(appDir, QString(), QStringLiteral("Impossibile creare la cartella %1.").arg(QDir::toNativeSeparators(aside)));

    // Every earlier table goes aside before the first copy comes in.
    std::vector<Move> moves;
    for (const QString& table : tables) {
        const QString current = QDir(dataFolder).filePath(table + QStringLiteral(".dbf"));
        QString why;
        // Runs before the files are listed, so that the moves name the files the table has
        // afterwards.
        if (!dbf::finishInterruptedChange(current, &why))
            return failed(appDir, aside, why);
        for (const QString& file : tableFiles(current))
            moves.push_back({app.relativeFilePath(file),
                             app.relativeFilePath(QDir(aside).filePath(copyName(table) + u'.' + extensionOf(file)))});
    }
    // With the order reversed, a copy coming in would find the earlier table at its target and be
    // skipped as already done.
    moves.insert(moves.end(), bringIn.begin(), bringIn.end());

    if (!writeJournal(appDir, journalText(moves))) {
        const QString why = dbf::io::lastError();
        dbf::io::removeFile(journalPath(appDir) + QStringLiteral(".tmp"));
        // A journal that cannot be taken away again stands: the restore goes on.
        if (!dbf::io::exists(journalPath(appDir)) || dbf::io::removeFile(journalPath(appDir)))
            return failed(appDir, aside, QStringLiteral("Impossibile scrivere il registro del ripristino: %1").arg(why));
    }
    // From here the restore is made: a failed step is tried once more, as the next start would.
    QString why;
    // Moves done in the first try are skipped in the second. If both fail, journal and staging are
    // left in place on purpose, as the next start needs them.
    if (!carryOut(appDir, moves, &why) && !carryOut(appDir, moves, &why))
        return {false, QString(),
                QStringLiteral("Il ripristino non è stato completato (%1); sarà completato al prossimo avvio del programma.").arg(why)};
    // The journal goes before the staging: with dropped tables, removing the staging first would
    // delete the targets that mark the moves out as done, and a rerun would try to move the
    // restored tables out.
    dbf::io::removeFile(journalPath(appDir));
    dbf::io::syncFolder(appDir);
    QDir(staging).removeRecursively();
    return {true, earlier == EarlierTables::SetAside ? aside : QString(), QString()};
}

// A draft journal does not count, since no table moves before the rename to the final name.
bool restorePending(const QString& appDir) { return dbf::io::exists(journalPath(appDir)); }

void finishInterruptedRestore(const QString& appDir)
{
    const QString journal = journalPath(appDir);
    QFile file(journal);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray text = file.readAll();
        file.close();
        QString why;
        // A torn journal was never made durable: the restore did not begin.
        if (text.endsWith(kEnd) && !carryOut(appDir, movesOf(text), &why))
            return; // tried again at the next start; the staging holds what is still to come in
        dbf::io::removeFile(journal);
        dbf::io::syncFolder(appDir);
    }
    dbf::io::removeFile(journal + QStringLiteral(".tmp"));
    QDir(stagingFolder(appDir)).removeRecursively();
    // Comes after the moves, which may still have to fill such a folder.
    removeEmptySetAsideFolders(appDir);
}

} // namespace model::backup
