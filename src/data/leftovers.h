#pragma once
#include <QString>

// What a step of ours that was cut off (a kill, a power cut, a full disk) left
// behind, and only that.
namespace data::leftovers {

// Removes the work copies of the data update and of the duplicate elimination
// (TEMP/agg_*, TEMP/dedupl_*, and the update's new tables in Data unless its
// commit waits to be carried out), the hand-over files of TEMP that no one
// read, and the temporary files of whole-file writes in the application
// folder, Data, TEMP, Liste and Backup. Run at start, once the tables are
// known to be this copy's alone and before any of those steps.
void removeAll(const QString& appDir);

// The data update's files alone, after a run that failed.
void removeDataUpdateFiles(const QString& appDir);

} // namespace data::leftovers
