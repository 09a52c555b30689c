#include "closing.h"

#include "rowselection.h"
#include "workspace.h"

#include "data/rules.h"

namespace model {

int clearMarks(dbf::Table& checklist)
{
    const int selez = checklist.requireField(u"selez");
    const int offset = checklist.schema().field(selez).offset;
    int written = 0;
    for (int r = 0; r < checklist.rowCount(); ++r) {
        if (!storedTrue(checklist.row(r).bytes()[offset]))
            continue;
        checklist.setValue(r, selez, false);
        ++written;
    }
    return written;
}

namespace {

void removeDeletedTaxa(dbf::Table& checklist)
{
    clearMarks(checklist);
    const dbf::Field& taxon = checklist.schema().field(checklist.requireField(u"taxon"));
    const QByteArray deletedMarker = data::deletedMarkerBytes();
    for (int r = 0; r < checklist.rowCount(); ++r) {
        const dbf::RecordView row = checklist.row(r);
        if (row.isDeleted())
            continue;
        if (QByteArrayView(row.bytes() + taxon.offset, taxon.width).contains(deletedMarker))
            checklist.setDeleted(r, true);
    }
    checklist.pack();
}

} // namespace

void runClosingSteps(Workspace& tables)
{
    removeDeletedTaxa(tables.carabidae());
    removeDeletedTaxa(tables.wcarabidae());
    tables.collez().pack();
}

} // namespace model
