#pragma once
#include "model/editresult.h"

#include <QString>

namespace model {
class Checklist;
}

namespace output {

// The application folder of a checklist (the folder above its Data folder).
QString appFolderOf(const model::Checklist& italian);

// docum of the current Italian taxon, through the edit path but outside its
// history: the marker that decides what the grid's document column shows
// follows the links, which undo does not touch.
model::EditResult setDocumentMarker(model::Checklist& italian, const QString& path);

// The taxon's name as the attachments window shows it: taxa and taxon joined by a blank.
QString attachmentTaxonName(const model::Checklist& italian);

} // namespace output
