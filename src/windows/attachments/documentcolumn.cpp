/*
 * Handles the two actions of the document column on the current taxon: linking a document straight
 * from the open-file dialog, and showing the window with the linked ones. Both do nothing without
 * a current taxon, and both open an attachment store just for the one call. Linking follows the
 * same order as the window's own add: path checks, then the taxon's marker through the checklist,
 * then the link in the store.
 */
#include "documentcolumn.h"

#include "attachmentswindow.h"

#include "data/folders.h"
#include "model/checklist.h"
#include "output/attachments/attachmentstore.h"
#include "output/attachments/documentpath.h"
#include "output/attachments/taxondocument.h"
#include "platform/services/services.h"

namespace windows {

void attachFirstDocument(model::Checklist& italian, platform::Services& services, QWidget* parent)
{
    if (!italian.currentHasTaxon())
        return;
    const QString appDir = output::appFolderOf(italian);
    const QString chosen =
        services.openFileName(QStringLiteral("Allega un documento relativo al taxon"),
                              data::folders::path(appDir, data::folders::kDocuments), QStringLiteral("Tutti (*)"),
                              parent);
    // An empty name means that no file was chosen, so the act ends without a message.
    if (chosen.isEmpty())
        return;
    if (const QString refusal = output::deviceDocumentRefusal(chosen); !refusal.isEmpty()) {
        services.message(platform::MessageIcon::Information, platform::MessageButtons::Ok, QString(), refusal, parent);
        return;
    }
    const QString path = output::storedDocumentPath(appDir, chosen);
    if (path.size() > output::kDocumentPathLimit) {
        services.message(platform::MessageIcon::Information, platform::MessageButtons::Ok,
                         QStringLiteral("Errore: lunghezza del percorso %1 caratteri").arg(path.size()),
                         QStringLiteral("Il percorso con il nome del file nel PC è troppo lungo.\n") + path
                             + QStringLiteral("\n\nCopiare il file nella cartella Documenti di Vardelio ed "
                                              "effettuare il collegamento dalla nuova posizione."),
                         parent);
        return;
    }
    // Read before the marker is written, so the link belongs to the taxon that was current when
    // the edit began.
    const qint64 idcarab = italian.list().key(italian.current());
    const model::EditResult marked = output::setDocumentMarker(italian, path);
    if (marked.hasMessage()) {
        services.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                         marked.message, parent);
        return;
    }
    // Opening the store and writing the link share one try block, so a table error from either
    // gives the same warning.
    try {
        output::AttachmentStore store(appDir);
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
        // Declared before the window, which keeps a reference to it: locals are destroyed in
        // reverse order, so the store is still alive while the window goes. The try block also
        // covers the window's constructor, which reads the links.
        output::AttachmentStore store(output::appFolderOf(italian));
        AttachmentsWindow window(store, italian, output::attachmentTaxonName(italian), QStringLiteral("ITA"), services,
                                 parent);
        // Blocks until the window is closed, which keeps both locals alive for as long as it is in
        // use.
        window.exec();
    } catch (const dbf::TableError& error) {
        services.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                         QStringLiteral("I documenti allegati non sono disponibili.\n") + error.message(), parent);
    }
}

} // namespace windows
