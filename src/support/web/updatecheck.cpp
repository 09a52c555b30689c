/*
 * Fetches the published version text into a temporary file, compares it with the installed version
 * and offers the download page when the published one is newer. Both entry points share the same
 * fetch and differ in what they tell: autoupdate stays quiet about failed downloads and an
 * up-to-date program, while checkupdate has a box for each of these. A missing connection is
 * reported by the connection check itself.
 */
#include "updatecheck.h"

#include "support/web/connection.h"
#include "support/web/transfer.h"
#include "support/web/versions.h"
#include "support/web/webaddress.h"
#include "support/web/websettings.h"

#include "data/folders.h"
#include "platform/services/services.h"

#include <QFile>

namespace support::web {
namespace {

constexpr char kDownloadedFile[] = "ReadOnline.txt";
const QString kUpdateTitle = QStringLiteral("Vardelio Update");

// The failures are kept apart because checkupdate treats them differently: NoConnection adds no
// box, the other two have texts of their own.
enum class Fetch { Fetched, NoConnection, OldCopyStays, DownloadFailed };

// version is filled only when outcome is Fetched; with the other outcomes it is empty.
struct Published {
    Fetch outcome;
    QString version;
};

// The published version text, through TEMP\ReadOnline.txt. The whole pass,
// connection check included, waits for the site no longer than the time-out.
Published fetchPublishedVersion(const QString& appDir)
{
    const WebSettings& web = settings();
    // One deadline covers both requests: with 5000 ms, a connection check that takes 2 seconds
    // leaves 3 for the download.
    const QDeadlineTimer deadline(web.requestTimeoutMs);
    if (!checkinternetconnection(deadline))
        return {Fetch::NoConnection, {}};
    // The request itself bypasses every cache; what could still serve an old
    // copy is the file of an earlier check, which must go first.
    const QString path = data::folders::filePath(appDir, data::folders::kTemp, QString::fromLatin1(kDownloadedFile));
    if (QFile::exists(path) && !QFile::remove(path))
        return {Fetch::OldCopyStays, {}};
    // The order matters: the folder must exist before the download can write its file there.
    if (!data::folders::ensure(appDir, data::folders::kTemp)
        || !downloadToFile(updateFileAddress(web), path, deadline) || !QFile::exists(path))
        return {Fetch::DownloadFailed, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {Fetch::DownloadFailed, {}};
    const QString version = QString::fromUtf8(file.readAll());
    // Closed before removal, since Windows does not delete a file that is still open this way. The
    // result of the removal is not needed: a copy left behind is dealt with at the start of the
    // next fetch.
    file.close();
    QFile::remove(path);
    return {Fetch::Fetched, version};
}

bool offerDownloadPage(const QString& text)
{
    const platform::Answer answer = platform::services().message(
        platform::MessageIcon::Information, platform::MessageButtons::YesNo, kUpdateTitle, text);
    if (answer != platform::Answer::Yes)
        return false;
    platform::services().openUrl(downloadPageAddress());
    return true;
}

void inform(const QString& title, const QString& text)
{
    platform::services().message(platform::MessageIcon::Information, platform::MessageButtons::Ok, title, text);
}

} // namespace

void autoupdate(const QString& appDir)
{
    platform::services().showProgress(QStringLiteral("Controllo aggiornamenti..."));
    const Published published = fetchPublishedVersion(appDir);
    // Every failure ends here without a further box, so a start is not disturbed by an unreachable
    // file.
    if (published.outcome != Fetch::Fetched || !checknumversion(published.version))
        return;
    // Trimmed because a line break at the end of the published file would otherwise show up in the
    // box.
    offerDownloadPage(QStringLiteral("E' disponibile un aggiornamento\nalla versione %1\n"
                                     "Clicca su Sì per leggere le specifiche in rete.")
                          .arg(published.version.trimmed()));
}

void checkupdate(const QString& appDir)
{
    const Published published = fetchPublishedVersion(appDir);
    switch (published.outcome) {
    case Fetch::NoConnection:
        // checkinternetconnection has already shown its box; a second one would repeat it.
        return;
    case Fetch::OldCopyStays:
        inform(QString(), QStringLiteral("Ricerca aggiornamenti non riuscita.\nRiprovare più tardi"));
        return;
    case Fetch::DownloadFailed:
        inform(QString(), QStringLiteral("Ricerca aggiornamenti non riuscita.\nRiprovare più tardi."));
        return;
    case Fetch::Fetched:
        break;
    }
    if (checknumversion(published.version)) {
        offerDownloadPage(QStringLiteral("E' disponibile un aggiornamento di Vardelio \nalla versione %1\n"
                                         "Clicca su Sì per accedere alla pagina web del download.\n\n"
                                         "N.B. Per aggiornare Vardelio, chiudilo prima di avviare\n"
                                         "il file di aggiornamento.")
                              .arg(published.version.trimmed()));
        return;
    }
    inform(QStringLiteral("Vardelio v.") + installedVersion(),
           QStringLiteral("La versione installata di Vardelio è aggiornatata.\n"
                          "Al momento non ci sono nuovi aggiornamenti."));
}

} // namespace support::web
