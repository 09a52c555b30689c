#pragma once

class QWidget;

namespace platform {
class Services;
}

namespace model {
class Checklist;
}

namespace windows {

// The blank cell of the document column: the open-file dialog, then the first
// document of the current taxon (no check of its type).
void attachFirstDocument(model::Checklist& italian, platform::Services& services, QWidget* parent);

// The leaf button of the document column: the attachments window ALLEGATI
// over the documents of the current taxon.
void showAttachments(model::Checklist& italian, platform::Services& services, QWidget* parent);

} // namespace windows
