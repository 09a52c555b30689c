/*
 * Shows the documents linked to one taxon and carries out adding, opening and unlinking them. The
 * grid is drawn from documents_, which is read from the store once and then kept in step by hand:
 * a handler writes to the store first, changes the vector only when that succeeds, and redraws
 * through fillGrid. The taxon's document marker travels separately, through the checklist: it is
 * set before a link is written and cleared when the vector becomes empty. Leaving the dialog ends
 * in done, which compacts the store once.
 */
#include "attachmentswindow.h"

#include "output/attachments/taxondocument.h"
#include "output/attachments/documentpath.h"

#include "model/checklist.h"
#include "data/folders.h"
#include "data/rules.h"
#include "platform/services/services.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace windows {

// The store, the checklist and the services are held by reference, so they must outlive the
// window. The application folder is worked out once here and reused for the stored paths.
AttachmentsWindow::AttachmentsWindow(output::AttachmentStore& store, model::Checklist& italian,
                                     const QString& taxonName, const QString& listCode, platform::Services& services,
                                     QWidget* parent)
    : QDialog(parent), store_(store), italian_(italian), services_(services), appDir_(output::appFolderOf(italian))
{
    setObjectName(QStringLiteral("ALLEGATI"));
    setProperty("helpTopic", 9);
    // This call replaces the whole set of flags instead of adding to it, so a title bar button not
    // listed here is not requested.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    setModal(true);
    resize(560, 300);
    // The taxon is the one of the current row of carabidae, where the grid keeps it.
    const int tableRow = italian_.currentTableRow();
    // Without a current table row idcarab_ keeps its initial 0, and the store is then asked for
    // the documents of id 0.
    if (tableRow >= 0)
        idcarab_ = italian_.table().value(tableRow, u"idcarab").toLongLong();
    // The one read of the links from the store; later changes are applied to this vector. A
    // TableError raised here is not caught and leaves the constructor, so the creator of the
    // window has to handle it.
    documents_ = store_.documentsOf(idcarab_);
    setWindowTitle(QStringLiteral("Documenti ID %1 %2").arg(idcarab_).arg(listCode));

    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Allegati a ") + data::trimRight(taxonName), this);
    label->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(label);

    grid_ = new QTableWidget(0, 3, this);
    grid_->setObjectName(QStringLiteral("grdAllegati"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->hide();
    auto* openHeader = new QTableWidgetItem(style()->standardIcon(QStyle::SP_DialogOpenButton), QString());
    auto* binHeader = new QTableWidgetItem(style()->standardIcon(QStyle::SP_TrashIcon), QString());
    grid_->setHorizontalHeaderItem(0, openHeader);
    grid_->setHorizontalHeaderItem(1, new QTableWidgetItem(QStringLiteral("Documento")));
    grid_->setHorizontalHeaderItem(2, binHeader);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid_->setColumnWidth(0, 32);
    grid_->setColumnWidth(2, 32);
    // Only the name column reacts to a double click, since columns 0 and 2 hold buttons with their
    // own click handlers.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == 1)
            openDocument(row);
    });
    layout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Aggiungi documento"), this);
    add->setObjectName(QStringLiteral("cmdAdd"));
    connect(add, &QPushButton::clicked, this, &AttachmentsWindow::addDocument);
    auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
    close->setObjectName(QStringLiteral("cmdChiudi"));
    // QDialog::accept ends in the virtual done, so this button takes the same compacting path as
    // closing from the title bar.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(add);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    fillGrid();
}

// Rebuilds the rows from documents_. Each button captures its row number by value, so this must
// run after every change of the vector: if row 0 of three were erased without a redraw, the button
// of old row 1 would act on the document that was in row 2.
void AttachmentsWindow::fillGrid()
{
    grid_->setRowCount(int(documents_.size()));
    for (int row = 0; row < int(documents_.size()); ++row) {
        // Created without a parent because setCellWidget hands the button over to the table.
        auto* open = new QPushButton(style()->standardIcon(QStyle::SP_DialogOpenButton), QString());
        open->setObjectName(QStringLiteral("cmdOpen"));
        open->setToolTip(QStringLiteral("Apri il documento"));
        connect(open, &QPushButton::clicked, this, [this, row] { openDocument(row); });
        grid_->setCellWidget(row, 0, open);
        grid_->setItem(row, 1, new QTableWidgetItem(documents_[size_t(row)].documento));
        auto* dele = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), QString());
        dele->setObjectName(QStringLiteral("cmdDele"));
        dele->setToolTip(QStringLiteral("Elimina il collegamento"));
        connect(dele, &QPushButton::clicked, this, [this, row] { unlinkDocument(row); });
        grid_->setCellWidget(row, 2, dele);
    }
}

void AttachmentsWindow::tellWriteFailed(const dbf::TableError& error)
{
    services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                      QStringLiteral("Il collegamento al documento non è stato salvato.\n") + error.message(), this);
}

// Checks run from the chosen file to its stored path, and each refusal returns before anything is
// written. Then the marker is set, and last the link is stored, so a taxon that refuses the edit
// gets no link.
void AttachmentsWindow::addDocument()
{
    const QString chosen =
        services_.openFileName(QStringLiteral("Aggiungi documento"),
                               data::folders::path(appDir_, data::folders::kDocuments), QStringLiteral("Tutti (*)"),
                               this);
    if (output::isRefusedDocumentType(chosen)) {
        services_.message(platform::MessageIcon::Information, platform::MessageButtons::Ok, QString(),
                          QStringLiteral("Tipo di allegato non consentito.\n") + chosen + u'\n', this);
        return;
    }
    if (const QString refusal = output::deviceDocumentRefusal(chosen); !refusal.isEmpty()) {
        services_.message(platform::MessageIcon::Information, platform::MessageButtons::Ok, QString(), refusal, this);
        return;
    }
    const QString path = output::storedDocumentPath(appDir_, chosen);
    // An empty stored path ends the act without a message, before the marker or the store is
    // touched.
    if (path.isEmpty())
        return;
    // The limit applies to the path as it will be stored, not as it was chosen; a path of exactly
    // kDocumentPathLimit characters still passes.
    if (path.size() > output::kDocumentPathLimit) {
        services_.message(platform::MessageIcon::Information, platform::MessageButtons::Ok, QString(),
                          QStringLiteral("Il nome del file nel PC è troppo lungo.\n") + path + u'\n', this);
        return;
    }
    // The marker goes through the checklist, which can refuse the edit; a message in the result is
    // treated as a refusal.
    const model::EditResult marked = output::setDocumentMarker(italian_, path);
    if (marked.hasMessage()) {
        services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                          marked.message, this);
        return;
    }
    try {
        const qint64 id = store_.link(idcarab_, path);
        // Reached only when link returned without throwing, so the grid gains no row for a link
        // that was not saved. The id is kept because later unlinking goes by id, not by path.
        documents_.push_back({id, data::trimRight(path)});
    } catch (const dbf::TableError& error) {
        tellWriteFailed(error);
    }
    fillGrid();
}

// Opens the document when its file exists and leaves the list alone. When the file is gone, the
// user is told and the link is removed without a question.
void AttachmentsWindow::openDocument(int row)
{
    if (row < 0 || row >= int(documents_.size()))
        return;
    // A copy, not a reference: erase_if below moves and destroys elements of documents_ while
    // still comparing with this id.
    const output::LinkedDocument document = documents_[size_t(row)];
    const QString file = output::documentFile(appDir_, document.documento);
    if (QFileInfo::exists(file)) {
        services_.openFile(file); // other failures of the shell are not reported
        return;
    }
    services_.message(platform::MessageIcon::Information, platform::MessageButtons::Ok, document.documento,
                      QStringLiteral("Il documento collegato non è più disponibile.\nE' stato cancellato o "
                                     "spostato.\nIl collegamento viene rimosso."),
                      this);
    try {
        // Takes no taxon id, unlike the unlink in unlinkDocument: a missing file is missing for
        // whichever taxon refers to it.
        store_.unlinkEverywhere(document.idallegato);
    } catch (const dbf::TableError& error) {
        tellWriteFailed(error);
        // Leaves the vector and the marker as they were, so the grid still shows the link that
        // could not be removed.
        return;
    }
    std::erase_if(documents_, [&](const output::LinkedDocument& d) { return d.idallegato == document.idallegato; });
    clearMarkerWhenEmpty();
    fillGrid();
}

// Removes the link of this taxon alone, after a confirmation; any answer other than Yes leaves
// everything as it was.
void AttachmentsWindow::unlinkDocument(int row)
{
    if (row < 0 || row >= int(documents_.size()))
        return;
    // Copied for the same reason as in openDocument: the id must survive the erasing of its own
    // element.
    const output::LinkedDocument document = documents_[size_t(row)];
    const platform::Answer answer = services_.message(
        platform::MessageIcon::Question, platform::MessageButtons::YesNo, QString(),
        QStringLiteral("Confermi l'eliminazione del collegamento al documento \n") + document.documento
            + QStringLiteral("?"),
        this);
    if (answer != platform::Answer::Yes)
        return;
    try {
        store_.unlink(idcarab_, document.idallegato);
    } catch (const dbf::TableError& error) {
        tellWriteFailed(error);
        return;
    }
    // A document added twice in this opening is listed twice: both rows go.
    std::erase_if(documents_, [&](const output::LinkedDocument& d) { return d.idallegato == document.idallegato; });
    clearMarkerWhenEmpty();
    fillGrid();
}

// To be called after the erasing, since it judges by what is left in documents_. An empty path
// clears the marker; if the checklist refuses, the user is told, but the links already removed
// stay removed.
void AttachmentsWindow::clearMarkerWhenEmpty()
{
    if (!documents_.empty())
        return;
    const model::EditResult cleared = output::setDocumentMarker(italian_, QString());
    if (cleared.hasMessage())
        services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                          cleared.message, this);
}

// QDialog routes accept, reject and the title bar close through here, which makes it the one place
// for the final compaction.
void AttachmentsWindow::done(int result)
{
    if (!compacted_) {
        // Set before the work starts, so a failed compaction is not tried again if done is called
        // a second time.
        compacted_ = true;
        services_.showProgress(QStringLiteral("Compattazione allegati..."));
        try {
            store_.compact();
        } catch (const dbf::TableError& error) {
            services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                              QStringLiteral("La compattazione degli allegati non è riuscita.\n%1\n\nNessun "
                                             "collegamento è andato perduto.")
                                  .arg(error.message()),
                              this);
        }
        // Reached after a failure too, because the catch block does not return; otherwise the
        // progress text would stay on screen.
        services_.clearProgress();
    }
    QDialog::done(result);
}

} // namespace windows
