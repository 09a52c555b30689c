/*
 * Writes an error report and the state around it to three text files in one folder.
 * writeErrorFiles builds the variable and status listings once, then appends them with the
 * report's own fields to ERRORI.txt and replaces errstat.txt and errmemo.txt with the newest
 * listing of each kind. Both ways of writing go through asFileText, which settles line ends and
 * encoding. The time is passed in by the caller, so the files agree on it.
 */
#include "support/errors/errorlog.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSysInfo>

namespace support {

namespace {

const QString crlf = QStringLiteral("\r\n");

// The quotes make an empty value or trailing blanks visible; quotes within the value are not
// escaped.
QString quoted(const QString& value) { return QLatin1Char('"') + value + QLatin1Char('"'); }

// A table set in the report wins; the context's current table is only the fallback.
QString currentTableOf(const platform::ErrorReport& report, const platform::ErrorContext& context)
{
    return report.table ? *report.table : context.currentTable();
}

// A value may carry its own line breaks (a message, a statement); they end in CR LF too.
QByteArray asFileText(const QStringList& lines)
{
    QString text = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    // CR LF has to be folded before the lone CR, or "a\r\nb" would become "a\n\nb" and gain an
    // empty line.
    text.replace(crlf, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Only bare LF is left by now, so no CR gets doubled: "a\nb\n" becomes "a\r\nb\r\n".
    return text.replace(QLatin1Char('\n'), crlf).toUtf8();
}

bool replaceFile(const QString& path, const QStringList& lines)
{
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure leaves the
    // previous file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(asFileText(lines));
    // commit also fails after a write error, which is why the result of write needs no check of
    // its own.
    return file.commit();
}

bool appendFile(const QString& path, const QStringList& lines)
{
    QFile file(path);
    // Append creates a missing file. Without the Text flag Qt leaves the CR LF pairs untouched on
    // Windows.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray text = asFileText(lines);
    // QFile buffers, so a full disk may show only at the flush; without it the failure would pass
    // unnoticed.
    return file.write(text) == text.size() && file.flush();
}

} // namespace

QStringList variableListing(const platform::ErrorReport& report, const platform::ErrorContext& context,
                            const QDateTime& when)
{
    QStringList lines;
    lines << QStringLiteral("Variabili al momento dell'errore")
          << QStringLiteral("data errore = ") + quoted(when.toString(QStringLiteral("dd/MM/yyyy")))
          << QStringLiteral("ora errore = ") + quoted(when.toString(QStringLiteral("HH:mm:ss")))
          << QStringLiteral("tabella corrente = ") + quoted(currentTableOf(report, context))
          << QStringLiteral("ultimo tasto = ") + quoted(context.lastKey());
    for (const auto& [name, value] : context.variables())
        lines << name + QStringLiteral(" = ") + quoted(value);
    return lines;
}

QStringList statusListing(const platform::ErrorContext& context, const QDateTime& when,
                          const QString& applicationFolder)
{
    QStringList lines;
    lines << QStringLiteral("Stato al %1").arg(when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))
          << QStringLiteral("Versione: ") + QStringLiteral(VARDELIO_VERSION)
          << QStringLiteral("Sistema: ") + QSysInfo::prettyProductName()
          << QStringLiteral("Cartella dell'applicazione: ") + QDir::toNativeSeparators(applicationFolder)
          << QStringLiteral("Impostazioni:");
    for (const auto& [name, value] : context.settings())
        lines << QStringLiteral("  ") + name + QStringLiteral(": ") + value;
    lines << QStringLiteral("Tabelle aperte:");
    if (context.openTables().empty())
        lines << QStringLiteral("  nessuna");
    for (const platform::ErrorContext::OpenTable& table : context.openTables()) {
        QString line = QStringLiteral("  ") + table.name;
        // Compared without regard to case, so "CLIENTI" marks an open table "Clienti". The mark
        // follows the context, while the variable listing prefers the report's table.
        if (table.name.compare(context.currentTable(), Qt::CaseInsensitive) == 0)
            line += QStringLiteral(" (corrente)");
        line += QStringLiteral("; ordinamento: ") +
                (table.ordering.isEmpty() ? QStringLiteral("nessuno") : table.ordering);
        // A table "clienti" that is current, has no ordering and no file gives "  clienti
        // (corrente); ordinamento: nessuno".
        if (!table.file.isEmpty())
            line += QStringLiteral("; file: ") + QDir::toNativeSeparators(table.file);
        lines << line;
    }
    lines << QStringLiteral("Tabella corrente: ") + context.currentTable();
    return lines;
}

bool writeErrorFiles(const QString& folder, const platform::ErrorReport& report,
                     const platform::ErrorContext& context, const QDateTime& when)
{
    const QDir dir(folder);
    const QStringList variables = variableListing(report, context, when);
    // The absolute path makes the listing name the full folder even when a relative one was
    // passed.
    const QStringList status = statusListing(context, when, dir.absolutePath());

    QStringList record;
    record << QStringLiteral("Errore numero: ") + QString::number(report.number)
           << QStringLiteral("Error message: ") + report.message
           << QStringLiteral("Codice: ") + report.statement
           << QStringLiteral("Linea : ") + QString::number(report.line)
           << QStringLiteral("Programma: ") + report.procedure << QString() << variables << QString()
           << status << QString(); // the empty line keeps the next record apart

    bool written = appendFile(dir.filePath(QStringLiteral("ERRORI.txt")), record);
    // The call stands left of &&, so it runs even after a failed append; the other way round, one
    // failure would skip the remaining files. The result is true only if all three were written.
    written = replaceFile(dir.filePath(QStringLiteral("errstat.txt")), status) && written;
    written = replaceFile(dir.filePath(QStringLiteral("errmemo.txt")), variables) && written;
    return written;
}

} // namespace support
