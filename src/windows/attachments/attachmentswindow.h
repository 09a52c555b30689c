#pragma once
#include "output/attachments/attachmentstore.h"

#include <QDialog>
#include <vector>

class QLabel;
class QTableWidget;

namespace platform {
class Services;
}

namespace model {
class Checklist;
}

namespace windows {

// The attachments window ALLEGATI: the documents linked to the current Italian
// taxon, each opened, or unlinked, from its row; "Aggiungi documento" links
// another. Every act writes allegati and pivot at once (it is not undone);
// docum of the taxon follows through the edit path. Closing the window, in
// whatever way, removes the deleted links and the documents no link refers to.
class AttachmentsWindow : public QDialog {
    Q_OBJECT
public:
    AttachmentsWindow(output::AttachmentStore& store, model::Checklist& italian, const QString& taxonName,
                      const QString& listCode, platform::Services& services, QWidget* parent = nullptr);

    // myallegati: the rows the grid shows.
    const std::vector<output::LinkedDocument>& documents() const { return documents_; }

    void addDocument();
    void openDocument(int row);
    void unlinkDocument(int row);

    void done(int result) override;

private:
    void fillGrid();
    void clearMarkerWhenEmpty();
    void tellWriteFailed(const dbf::TableError& error);

    output::AttachmentStore& store_;
    model::Checklist& italian_;
    platform::Services& services_;
    QString appDir_;
    qint64 idcarab_ = 0;
    std::vector<output::LinkedDocument> documents_;
    QTableWidget* grid_ = nullptr;
    bool compacted_ = false;
};

} // namespace windows
