/*
 * Checks the names and texts of saved lists and writes the files in Windows-1252. checkListName
 * turns a typed name into a path directly inside the lists folder or into an Italian refusal.
 * unwritableInList tries text against the same code page that writeListFile uses, so a text it
 * refuses can be reported to the user before writeListFile would throw on it.
 */
#include "listfile.h"

#include "data/folders.h"
#include "data/rules.h"
#include "platform/dbf/codepage.h"
#include "platform/filenames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace output {
namespace {

const dbf::CodePage& listCodePage() { return dbf::CodePage::forNumber(1252); }

// The first refused character, worded for the message, or an empty string when there is none.
// Control characters are named by their code, because they would not show in a warning box.
QString refusedCharacter(const QString& name)
{
    static const QString forbidden = QStringLiteral("<>:\"|?*");
    for (const QChar c : name)
        if (c.unicode() < 0x20 || forbidden.contains(c))
            return c.unicode() < 0x20 ? QStringLiteral("di controllo (codice %1)").arg(c.unicode())
                                      : QStringLiteral("\"%1\"").arg(c);
    return {};
}

} // namespace

std::optional<QString> unwritableInList(const QString& text)
{
    // The whole text is tried first; the search below runs just to find which character to name.
    if (listCodePage().encode(text))
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is tested and shown as one character, since half of it means nothing
        // alone. The step at the loop's end then skips its second half.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!listCodePage().encode(character))
            return QStringLiteral("Il carattere \"%1\" non può essere scritto negli elenchi, che usano solo le "
                                  "lettere e i segni dell'alfabeto latino occidentale (Windows-1252): "
                                  "sostituisci il carattere e riprova.")
                .arg(character);
        i += length - 1;
    }
    return std::nullopt;
}

ListNameCheck checkListName(const QString& appDir, const QString& typed, NameBlanks blanks)
{
    // Trimming comes before the replacement: "carabidi 2  " becomes "carabidi_2", where the other
    // order would leave underscores at its end.
    QString name = data::trimRight(typed);
    if (blanks == NameBlanks::Underscore)
        name.replace(u' ', u'_');
    const auto refuse = [](const QString& why) { return ListNameCheck{std::nullopt, why}; };
    const QString elsewhere = QStringLiteral("\nL'elenco viene salvato sempre nella cartella Liste: "
                                             "scrivi solo il nome del file.");
    if (name.contains(u'/') || name.contains(u'\\'))
        return refuse(QStringLiteral("Il nome del file non può contenere le barre \"/\" o \"\\\".") + elsewhere);
    // Without separators the name is one path part: only ".." itself leaves the folder.
    if (name == QLatin1String(".."))
        return refuse(QStringLiteral("Il nome del file non può essere \"..\".") + elsewhere);
    // Tested before the refused characters: the colon of "C:elenco" would be refused there too,
    // but without telling the user that lists stay in Liste.
    if (name.size() >= 2 && name[1] == u':' && name[0].isLetter())
        return refuse(QStringLiteral("Il nome del file non può indicare un'unità disco (\"%1\").").arg(name.left(2))
                      + elsewhere);
    if (const QString bad = refusedCharacter(name); !bad.isEmpty())
        return refuse(QStringLiteral("Il nome del file non può contenere il carattere %1.\n"
                                     "Non sono ammessi nei nomi dei file: < > : \" | ? *")
                          .arg(bad));
    if (const std::optional<QString> unwritable = unwritableInList(name))
        return refuse(*unwritable);
    // From here the checks take the name with its extension, as the file will carry it.
    const QString fileName = name + QStringLiteral(".txt");
    // The lists are written on Windows as well: its device names are refused everywhere.
    if (platform::isWindowsDeviceName(fileName))
        return refuse(QStringLiteral("\"%1\" è un nome riservato dal sistema operativo: scegli un altro nome.")
                          .arg(name));
    // The message gives the limit for what the user types, so the four characters of ".txt" are
    // taken off.
    if (fileName.size() > platform::kLongestFileName)
        return refuse(QStringLiteral("Il nome del file è troppo lungo: al massimo %1 caratteri.")
                          .arg(platform::kLongestFileName - 4));
    if (!platform::fileNameLengthFits(fileName))
        return refuse(QStringLiteral("Il nome del file è troppo lungo per il disco di questo computer: "
                                     "accorcialo e riprova."));

    const QString folder = data::folders::path(appDir, data::folders::kLists);
    const QString path = QDir(folder).filePath(fileName);
    // Whatever slipped past the rules above, the file must be a direct child of Liste.
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) != QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))
        return refuse(QStringLiteral("Il nome del file non è valido.") + elsewhere);
    // The title is the name after trimming and after any blanks became "_", so it matches the
    // file's name.
    return {ListFileName{path, QStringLiteral("Liste\\") + fileName, name}, QString()};
}

void writeListFile(const QString& path, const QStringList& lines, bool append)
{
    // All lines are encoded before any file is opened: one that cannot be encoded throws while the
    // file on disk is still untouched.
    QByteArray bytes;
    for (const QString& line : lines) {
        const std::optional<QByteArray> encoded = listCodePage().encode(line);
        if (!encoded)
            throw ListWriteError("list line not encodable in Windows-1252: " + line.toStdString());
        // The break goes before the line and none follows the last: "A" and "B" give six bytes, CR
        // LF A CR LF B.
        bytes += "\r\n";
        bytes += *encoded;
    }
    if (!append) {
        // QSaveFile writes to a temporary file and puts it in place at commit. When a step fails,
        // the throw destroys it uncommitted and the existing file stays.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw ListWriteError("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
        return;
    }
    QFile file(path);
    // ReadWrite keeps the content and creates a missing file; WriteOnly alone would truncate it.
    if (!file.open(QIODevice::ReadWrite))
        throw ListWriteError("cannot open " + path.toStdString() + ": " + file.errorString().toStdString());
    // Both the place where the new text starts and the length to return to when the append fails.
    const qint64 oldSize = file.size();
    // The flush hands buffered bytes to the system here, so that a full disk is noticed while the
    // append can still be undone.
    if (!file.seek(oldSize) || file.write(bytes) != bytes.size() || !file.flush()) {
        // Copied before the resize, which can change the file's error text.
        const std::string why = file.errorString().toStdString();
        file.resize(oldSize);
        throw ListWriteError("cannot append to " + path.toStdString() + ": " + why);
    }
}

} // namespace output
