/*
 * Keeps document paths in one table and taxon links in another, joined by the document's id.
 * Linking reuses or adds a path row and then adds a link row; listing joins the two in memory.
 * Removing a link just flags its row as deleted, so scans skip flagged rows until compact() packs
 * them away together with documents left without links.
 */
#include "attachmentstore.h"

#include "model/workspace.h"
#include "data/layouts.h"
#include "data/rules.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace output {
namespace {

// An existing file is opened exclusively and stays so for the life of the store; a missing one is
// created at the same path.
std::unique_ptr<dbf::Table> openOrCreate(const QString& appDir, const QString& name)
{
    const QString path = model::dataTablePath(appDir, name);
    if (QFileInfo::exists(path))
        return dbf::Table::open(path, dbf::OpenMode::Exclusive);
    return data::createTable(name, path);
}

qint64 keyOf(const dbf::Table& table, int row, int field) { return table.value(row, field).toLongLong(); }

} // namespace

AttachmentStore::AttachmentStore(const QString& appDir)
    : allegati_(openOrCreate(appDir, QStringLiteral("allegati"))), pivot_(openOrCreate(appDir, QStringLiteral("pivot")))
{
}

AttachmentStore::~AttachmentStore() = default;

qint64 AttachmentStore::link(qint64 idcarab, const QString& path)
{
    // The comparison respects letter case: "nota.pdf" with trailing blanks finds the row
    // "nota.pdf", but "Nota.pdf" gets a row of its own.
    const QString wanted = data::trimRight(path);
    const int documento = allegati_->requireField(u"documento");
    const int idallegato = allegati_->requireField(u"idallegato");
    int found = -1;
    for (int row = 0; row < allegati_->rowCount() && found < 0; ++row)
        if (!allegati_->isDeleted(row) && allegati_->row(row).trimmed(documento) == wanted)
            found = row;
    if (found < 0)
        found = allegati_->append({{QStringLiteral("documento"), wanted}});
    // append() is given no idallegato, so the id is read back from the row, whether found or new.
    const qint64 id = keyOf(*allegati_, found, idallegato);
    // A link that exists already is not looked for. A second one is harmless to readers, since
    // documentsOf() lists an id once and unlink() flags all matching rows.
    pivot_->append({{QStringLiteral("idrecord"), idcarab}, {QStringLiteral("iddocum"), id}});
    return id;
}

std::vector<LinkedDocument> AttachmentStore::documentsOf(qint64 idcarab) const
{
    const int idrecord = pivot_->requireField(u"idrecord");
    const int iddocum = pivot_->requireField(u"iddocum");
    const int documento = allegati_->requireField(u"documento");
    const int idallegato = allegati_->requireField(u"idallegato");
    // Paths are gathered by id first, so each link below needs one lookup. If an id occurs twice,
    // the first live row gives the path.
    QHash<qint64, QString> paths;
    for (int row = 0; row < allegati_->rowCount(); ++row)
        if (!allegati_->isDeleted(row) && !paths.contains(keyOf(*allegati_, row, idallegato)))
            paths.insert(keyOf(*allegati_, row, idallegato), allegati_->row(row).trimmed(documento));
    std::vector<LinkedDocument> documents;
    QSet<qint64> listed;
    for (int row = 0; row < pivot_->rowCount(); ++row) {
        if (pivot_->isDeleted(row) || keyOf(*pivot_, row, idrecord) != idcarab)
            continue;
        const qint64 id = keyOf(*pivot_, row, iddocum);
        const auto path = paths.constFind(id);
        // Links whose document row is gone are passed over. Live links to 5, 3 and 5 again give
        // the list 5, 3.
        if (path == paths.constEnd() || listed.contains(id))
            continue;
        listed.insert(id);
        documents.push_back({id, path.value()});
    }
    return documents;
}

// A null idcarab stands for all taxa.
void AttachmentStore::deleteLinks(qint64 iddocum, const qint64* idcarab)
{
    const int idrecord = pivot_->requireField(u"idrecord");
    const int document = pivot_->requireField(u"iddocum");
    for (int row = 0; row < pivot_->rowCount(); ++row)
        if (!pivot_->isDeleted(row) && keyOf(*pivot_, row, document) == iddocum
            && (!idcarab || keyOf(*pivot_, row, idrecord) == *idcarab))
            pivot_->setDeleted(row, true);
}

void AttachmentStore::unlink(qint64 idcarab, qint64 iddocum) { deleteLinks(iddocum, &idcarab); }

void AttachmentStore::unlinkEverywhere(qint64 iddocum) { deleteLinks(iddocum, nullptr); }

void AttachmentStore::compact()
{
    // Packing comes first so that the rows left are live links; the loop below can then count each
    // of them as a reference without testing for deletion.
    pivot_->pack();
    const int document = pivot_->requireField(u"iddocum");
    QSet<qint64> referred;
    for (int row = 0; row < pivot_->rowCount(); ++row)
        referred.insert(keyOf(*pivot_, row, document));
    const int idallegato = allegati_->requireField(u"idallegato");
    for (int row = 0; row < allegati_->rowCount(); ++row)
        if (!allegati_->isDeleted(row) && !referred.contains(keyOf(*allegati_, row, idallegato)))
            allegati_->setDeleted(row, true);
    allegati_->pack();
}

} // namespace output
