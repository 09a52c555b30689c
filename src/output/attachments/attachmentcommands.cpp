/*
 * Lets the user attach files to the current Italian taxon and look at those already attached.
 * Attaching runs through a file dialog, a length check, the docum marker and at last the link
 * tables; a marker edit that comes back with a message ends the command before those tables are
 * opened. An AttachmentStore lives just as long as the command that needs it, and its table errors
 * are turned into warnings for the user.
 */
#include "attachmentcommands.h"

#include "attachmentstore.h"
#include "attachmentswindow.h"
#include "documentpath.h"

#include "model/checklist.h"
#include "data/folders.h"
#include "data/rules.h"
#include "platform/services/services.h"

#include <QDir>
#include <QFileInfo>

namespace output {

QString appFolderOf(const model::Checklist& italian)
{
    // The cast serves to call table(), of which the path alone is read. For a table at
    // /app/Data/x.dbf the folder is /app/Data, and one step up gives /app.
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
    // When taxon is blank, trimRight removes the joining blank again, leaving taxa alone.
    return data::trimRight(list.row(row).trimmed(list.field(u"taxa")) + u' '
                           + list.row(row).trimmed(list.field(u"taxon")));
}

model::EditResult setDocumentMarker(model::Checklist& italian, const QString& path)
{
    const int row = italian.current();
    if (row < 0 || !italian.currentHasTaxon())
        return model::EditResult::Refused;
    model::Change change(model::Side::Italian, QStringLiteral("Documento di %1").arg(italian.currentTaxonText()));
    // row is a position in the list, so it is translated to a table row for the write, while the
    // landing place is given by the record's key.
    change.set(model::Side::Italian, italian.tableRowOf(row), {{QStringLiteral("docum"), path}});
    change.landOn(model::Side::Italian, italian.list().key(row));
    return italian.edits().applyOutsideHistory(change);
}

void attachFirstDocument(model::Checklist& italian, platform::Services& services, QWidget* parent)
{
    if (!italian.currentHasTaxon())
        return;
    const QString appDir = appFolderOf(italian);
    const QString chosen =
        services.openFileName(QStringLiteral("Allega un documento relativo al taxon"),
                              data::folders::path(appDir, data::folders::kDocuments), QStringLiteral("Tutti (*)"),
                              parent);
    // An empty name means the dialog was left without a choice.
    if (chosen.isEmpty())
        return;
    const QString path = storedDocumentPath(appDir, chosen);
    // The limit applies to the stored form. A file inside the application folder counts by its
    // relative part only, which is why the message advises copying the file there.
    if (path.size() > kDocumentPathLimit) {
        services.message(platform::MessageIcon::Information, platform::MessageButtons::Ok,
                         QStringLiteral("Errore: lunghezza del percorso %1 caratteri").arg(path.size()),
                         QStringLiteral("Il percorso con il nome del file nel PC è troppo lungo.\n") + path
                             + QStringLiteral("\n\nCopiare il file nella cartella Documenti di Vardelio ed "
                                              "effettuare il collegamento dalla nuova posizione."),
                         parent);
        return;
    }
    // The key is read before the edit, so the link goes to the taxon that was current here,
    // wherever the edit lands.
    const qint64 idcarab = italian.list().key(italian.current());
    const model::EditResult marked = setDocumentMarker(italian, path);
    if (marked.hasMessage()) {
        services.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                         marked.message, parent);
        return;
    }
    // Opening the tables and adding the link are both covered; the store closes at the end of the
    // block.
    try {
        AttachmentStore store(appDir);
        store.link(idcarab, path);
    } catch (const dbf::TableError& error) {
        services.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                         QStringLiteral("Il collegamento al documento non è stato salvato.\n") + error.message(),
                         parent);
    }
}

void showAttachments(model::Checklist& italian, platform::Services& services, QWidget* parent)
{
    if (!italian.currentHasTaxon())
        return;
    try {
        AttachmentStore store(appFolderOf(italian));
        // The window keeps a reference to the store. Declared after it, the window is destroyed
        // first, and the compaction at its closing still finds the tables open.
        AttachmentsWindow window(store, italian, attachmentTaxonName(italian), QStringLiteral("ITA"), services,
                                 parent);
        window.exec();
    } catch (const dbf::TableError& error) {
        services.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                         QStringLiteral("I documenti allegati non sono disponibili.\n") + error.message(), parent);
    }
}

} // namespace output
