/*
 * Puts a print into a PDF file, either after asking (offerPdfInstead) or directly (savePdf). The
 * caller supplies the path and the function that writes the pages; the code here handles the
 * question, the messages and opening the result.
 */
#include "pdfinstead.h"

#include "data/folders.h"
#include "platform/services/services.h"

#include <QFileInfo>

namespace windows {

namespace {

// Shortens a full path to the list folder and the file name, for messages only; writing and
// opening use the full path.
QString shownPath(const QString& path) { return QLatin1String(data::folders::kLists) + u'\\' + QFileInfo(path).fileName(); }

} // namespace

bool offerPdfInstead(const QString& why, const QString& path, const std::function<bool(const QString&)>& write,
                     QWidget* parent)
{
    const platform::Answer answer =
        platform::services().message(platform::MessageIcon::Warning, platform::MessageButtons::YesNo,
                                     QStringLiteral("Attenzione"),
                                     why + QStringLiteral("\n\nSalvare la stampa come file PDF?\n") + shownPath(path),
                                     parent);
    // savePdf runs only after Yes, so false means either declined or not written.
    return answer == platform::Answer::Yes && savePdf(path, write, parent);
}

bool savePdf(const QString& path, const std::function<bool(const QString&)>& write, QWidget* parent)
{
    platform::Services& services = platform::services();
    const QString shown = shownPath(path);
    if (!write(path)) {
        services.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, QStringLiteral("Attenzione"),
                         QStringLiteral("Il file PDF\n") + shown + QStringLiteral("\nnon si può scrivere."), parent);
        return false;
    }
    // The message appears only if opening fails, to say where the file is. The result is still
    // true, since the PDF has been written.
    if (!services.openFile(path))
        services.message(platform::MessageIcon::Information, platform::MessageButtons::Ok, QString(),
                         QStringLiteral("Stampa salvata sul file\n") + shown, parent);
    return true;
}

} // namespace windows
