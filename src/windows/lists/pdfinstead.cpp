#include "pdfinstead.h"

#include "data/folders.h"
#include "platform/services/services.h"

#include <QFileInfo>

namespace windows {

bool offerPdfInstead(const QString& why, const QString& path, const std::function<bool(const QString&)>& write,
                     QWidget* parent)
{
    platform::Services& services = platform::services();
    const QString shown = QLatin1String(data::folders::kLists) + u'\\' + QFileInfo(path).fileName();
    const platform::Answer answer =
        services.message(platform::MessageIcon::Warning, platform::MessageButtons::YesNo,
                         QStringLiteral("Attenzione"),
                         why + QStringLiteral("\n\nSalvare la stampa come file PDF?\n") + shown, parent);
    if (answer != platform::Answer::Yes)
        return false;
    if (!write(path)) {
        services.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, QStringLiteral("Attenzione"),
                         QStringLiteral("Il file PDF\n") + shown + QStringLiteral("\nnon si può scrivere."), parent);
        return false;
    }
    if (!services.openFile(path))
        services.message(platform::MessageIcon::Information, platform::MessageButtons::Ok, QString(),
                         QStringLiteral("Stampa salvata sul file\n") + shown, parent);
    return true;
}

} // namespace windows
