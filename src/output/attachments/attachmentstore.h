#pragma once
#include "platform/dbf/table.h"

#include <QString>
#include <memory>
#include <vector>

namespace output {

// A document linked to a taxon: one row of the attachments window's list myallegati.
struct LinkedDocument {
    qint64 idallegato = 0;
    QString documento;
};

// The attachment tables allegati (one row per document path) and pivot (one
// row per link of an Italian taxon to a document) in the Data folder of
// the application folder; created there when missing. Held open while an operation or
// the attachments window needs them.
class AttachmentStore {
public:
    explicit AttachmentStore(const QString& appDir);
    ~AttachmentStore();
    AttachmentStore(const AttachmentStore&) = delete;
    AttachmentStore& operator=(const AttachmentStore&) = delete;

    dbf::Table& allegati() { return *allegati_; }
    dbf::Table& pivot() { return *pivot_; }

    // Links the document at path to the taxon: the document row with the same
    // path (trailing blanks ignored) or a new one, and a new link row. Returns
    // the document's idallegato.
    qint64 link(qint64 idcarab, const QString& path);
    // The documents of a taxon, each distinct document once, in link order.
    std::vector<LinkedDocument> documentsOf(qint64 idcarab) const;
    // Removes every link of the document to this taxon (links to others stay).
    void unlink(qint64 idcarab, qint64 iddocum);
    // Removes every link to the document, for all taxa.
    void unlinkEverywhere(qint64 iddocum);
    // The closing of the attachments window: the deleted links go, then every
    // document no link refers to.
    void compact();

private:
    void deleteLinks(qint64 iddocum, const qint64* idcarab);

    std::unique_ptr<dbf::Table> allegati_;
    std::unique_ptr<dbf::Table> pivot_;
};

} // namespace output
