/*
 * Connects the attachments window to the current row of the Italian checklist. It derives the
 * application folder from the table's path, gives the name to show, and writes the document marker
 * as a change applied outside the undo history.
 */
#include "taxondocument.h"

#include "model/checklist.h"
#include "data/rules.h"

#include <QDir>
#include <QFileInfo>

namespace output {

QString appFolderOf(const model::Checklist& italian)
{
    // The cast is needed for table() on a const checklist; only the path is read.
    QDir data = QFileInfo(const_cast<model::Checklist&>(italian).table().path()).absoluteDir();
    data.cdUp();
    return data.absolutePath();
}

QString attachmentTaxonName(const model::Checklist& italian)
{
    const int row = italian.current();
    if (row < 0)
        return {};
    const model::WorkingList& list = italian.list();
    // Trimming again drops the joining blank when taxon is empty.
    return data::trimRight(list.row(row).trimmed(list.field(u"taxa")) + u' '
                           + list.row(row).trimmed(list.field(u"taxon")));
}

model::EditResult setDocumentMarker(model::Checklist& italian, const QString& path)
{
    const int row = italian.current();
    if (row < 0 || !italian.currentHasTaxon())
        return model::EditResult::Refused;
    model::Change change(model::Side::Italian, QStringLiteral("Documento di %1").arg(italian.currentTaxonText()));
    change.set(model::Side::Italian, italian.tableRowOf(row), {{QStringLiteral("docum"), path}});
    change.landOn(model::Side::Italian, italian.list().key(row));
    return italian.edits().applyOutsideHistory(change);
}

} // namespace output
