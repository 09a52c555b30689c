/*
 * Leads the user through a menu, a question and one edit for a single taxon row. Leaving the menu
 * or answering anything but Yes ends it before the table is touched.
 */
#include "boxnumbermenu.h"

#include "collection/boxnumbers.h"
#include "model/checklist.h"
#include "platform/services/services.h"

#include <QMenu>

namespace windows {

void openBoxNumberMenu(model::Checklist& italian, const QString& box, const QPoint& globalPosition, QWidget* parent)
{
    // Read before the menu opens and used to the end, so the question and the change concern the
    // same row.
    const int taxonRow = italian.currentTableRow();
    if (taxonRow < 0 || !italian.currentHasTaxon())
        return;
    QMenu menu(parent);
    menu.setObjectName(QStringLiteral("tciPosiz"));
    const collection::BoxScope scopes[] = {collection::BoxScope::Species, collection::BoxScope::Subgenus,
                                           collection::BoxScope::Genus};
    // The scope travels as an int in the action's data, so the choice doesn't depend on the
    // entry's text or position.
    for (collection::BoxScope scope : scopes)
        menu.addAction(collection::boxMenuEntry(scope))->setData(int(scope));
    const QAction* chosen = menu.exec(globalPosition);
    if (!chosen)
        return;
    const auto scope = collection::BoxScope(chosen->data().toInt());
    dbf::Table& carabidae = italian.table();
    platform::Services& services = platform::services();
    if (services.message(platform::MessageIcon::Information, platform::MessageButtons::YesNo, QString(),
                         collection::boxQuestion(scope, carabidae, taxonRow, box), parent)
        != platform::Answer::Yes)
        return;
    const model::EditResult result = italian.edits().apply(collection::boxNumberChange(scope, carabidae, taxonRow, box));
    if (result.hasMessage())
        services.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                         result.message, parent);
}

} // namespace windows
