#include "closing.h"

#include "rowselection.h"
#include "workspace.h"

#include "data/rules.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace model {

int clearMarks(dbf::Table& checklist)
{
    const int selez = checklist.requireField(u"selez");
    const int offset = checklist.schema().field(selez).offset;
    int written = 0;
    for (int r = 0; r < checklist.rowCount(); ++r) {
        // The raw stored byte is tested, so rows without the mark are neither decoded nor written.
        if (!storedTrue(checklist.row(r).bytes()[offset]))
            continue;
        checklist.setValue(r, selez, false);
        ++written;
    }
    return written;
}

namespace {

// A table with nothing to remove is not written again: that is most closings.
void compact(dbf::Table& table)
{
    if (table.packWouldShrink())
        table.pack();
}

void removeDeletedTaxa(dbf::Table& checklist, bool keepMarks)
{
    if (!keepMarks)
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
    compact(checklist);
}

} // namespace

void runClosingSteps(Workspace& tables, bool keepWorldMarks)
{
    // A table that cannot be compacted keeps the others from nothing: each step
    // runs, and what failed is told at the end, every table named.
    std::vector<dbf::TableError> failures;
    const auto step = [&failures](const std::function<void()>& run) {
        try {
            run();
        } catch (const dbf::TableError& error) {
            failures.push_back(error);
        }
    };
    step([&] { removeDeletedTaxa(tables.carabidae(), false); });
    step([&] { removeDeletedTaxa(tables.wcarabidae(), keepWorldMarks); });
    step([&] { compact(tables.collez()); });
    if (failures.empty())
        return;
    if (failures.size() == 1)
        throw failures.front();
    QStringList messages;
    for (const dbf::TableError& failure : failures)
        messages << failure.message();
    throw dbf::TableError(failures.front().code(), failures.front().table(), messages.join(u'\n'));
}

} // namespace model
