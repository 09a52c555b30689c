#pragma once
#include "platform/dbf/table.h"

namespace model {

class Workspace;

// Clears selez in the rows that have it set; returns how many were written.
int clearMarks(dbf::Table& checklist);

// The closing steps of the main window: in carabidae and then wcarabidae
// clear selez (in wcarabidae not when keepWorldMarks), delete every row whose
// taxon contains "XXXX" and compact the table; then compact collez. Safe to run again: a second run finds nothing
// to do but the compaction, which changes nothing. A table that fails does not
// stop the steps of the others; then the failure is thrown (dbf::TableError,
// its message naming every table that failed, one line each).
void runClosingSteps(Workspace& tables, bool keepWorldMarks = false);

} // namespace model
