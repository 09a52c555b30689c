/*
 * Leads the user from a sheet on disk to rows written in the tables: choose a file, match its
 * columns to fields, look at the preview, import. load() fills sheet_ and mapping_, showMapping()
 * draws the mapping, and check() turns both into the preview rows, running again whenever the
 * mapping, the kind of import or the choice for held taxa changes. importRows() works from the
 * rows held by the preview model, so what is written is what was shown. checking_ and
 * stopRequested_ link the check to the buttons, because a long check lets events through while it
 * runs.
 */
#include "importwindow.h"

#include "importpreviewmodel.h"

#include "collection/import/holdingsimport.h"
#include "collection/import/importfile.h"
#include "collection/import/lotimport.h"
#include "data/folders.h"
#include "model/session.h"
#include "platform/atomicfile.h"
#include "platform/services/services.h"
#include "support/settings/windowstate.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace windows {

namespace {

// The key depends on the headers alone, so another file with the same headers finds the mapping
// remembered for them, whatever its name or folder.
QString settingsKey(const QStringList& headers)
{
    return QStringLiteral("importa/mappatura_%1").arg(collection::mappingKey(headers));
}

} // namespace

ImportWindow::ImportWindow(model::ChecklistSession& session, platform::Services& services, QWidget* parent)
    : QDialog(parent), session_(session), services_(services)
{
    setObjectName(QStringLiteral("importa"));
    setWindowTitle(caption());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMaximizeButtonHint);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* fileRow = new QHBoxLayout;
    auto* fileLabel = new QLabel(QStringLiteral("File:"), this);
    fileBox_ = new QLineEdit(this);
    fileBox_->setObjectName(QStringLiteral("txtFile"));
    fileBox_->setReadOnly(true);
    fileBox_->setMinimumWidth(360);
    auto* choose = new QPushButton(QStringLiteral("Scegli il file..."), this);
    choose->setObjectName(QStringLiteral("cmdScegli"));
    connect(choose, &QPushButton::clicked, this, &ImportWindow::chooseFile);
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(fileBox_, 1);
    fileRow->addWidget(choose);
    layout->addLayout(fileRow);

    auto* kindRow = new QHBoxLayout;
    lotsChoice_ = new QRadioButton(QStringLiteral("Lotti (dati di raccolta)"), this);
    lotsChoice_->setObjectName(QStringLiteral("optLotti"));
    // Set before the toggled signal is connected below, and matched by the disabled box for held
    // taxa, so the window opens in a consistent state without running a check.
    lotsChoice_->setChecked(true);
    holdingsChoice_ = new QRadioButton(QStringLiteral("Possesso dei taxa (♂, ♀, totale, scatola)"), this);
    holdingsChoice_->setObjectName(QStringLiteral("optPossesso"));
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(lotsChoice_);
    kinds->addButton(holdingsChoice_);
    auto* heldLabel = new QLabel(QStringLiteral("Taxa già in collezione:"), this);
    heldChoice_ = new QComboBox(this);
    heldChoice_->setObjectName(QStringLiteral("cmbGiaPosseduti"));
    heldChoice_->addItems({QStringLiteral("aggiungi"), QStringLiteral("sostituisci")});
    heldChoice_->setEnabled(false);
    kindRow->addWidget(lotsChoice_);
    kindRow->addWidget(holdingsChoice_);
    kindRow->addSpacing(12);
    kindRow->addWidget(heldLabel);
    kindRow->addWidget(heldChoice_);
    kindRow->addStretch(1);
    layout->addLayout(kindRow);
    // The two buttons exclude each other, so listening to this one covers both directions of the
    // switch. The check must run again because lots and holdings give different preview rows from
    // the same sheet.
    connect(holdingsChoice_, &QRadioButton::toggled, this, [this](bool holdings) {
        heldChoice_->setEnabled(holdings);
        check();
    });
    connect(heldChoice_, &QComboBox::currentIndexChanged, this, [this] { check(); });

    layout->addWidget(new QLabel(QStringLiteral("Colonne del file e campi che le ricevono:"), this));
    mappingGrid_ = new QTableWidget(0, 3, this);
    mappingGrid_->setObjectName(QStringLiteral("grdColonne"));
    mappingGrid_->setHorizontalHeaderLabels(
        {QStringLiteral("Colonna del file"), QStringLiteral("Primo valore"), QStringLiteral("Campo del lotto")});
    mappingGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    mappingGrid_->horizontalHeader()->setStretchLastSection(true);
    mappingGrid_->verticalHeader()->hide();
    mappingGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mappingGrid_->setMinimumHeight(150);
    layout->addWidget(mappingGrid_, 1);

    layout->addWidget(new QLabel(QStringLiteral("Anteprima: nulla viene scritto prima di \"Importa\"."), this));
    preview_ = new ImportPreviewModel(this);
    previewGrid_ = new QTableView(this);
    previewGrid_->setObjectName(QStringLiteral("grdAnteprima"));
    previewGrid_->setModel(preview_);
    previewGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    previewGrid_->verticalHeader()->hide();
    previewGrid_->horizontalHeader()->setStretchLastSection(true);
    previewGrid_->setMinimumHeight(200);
    layout->addWidget(previewGrid_, 2);

    summary_ = new QLabel(QStringLiteral("Scegliere il file da importare."), this);
    summary_->setObjectName(QStringLiteral("lblRiepilogo"));
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("barAvanzamento"));
    progress_->setVisible(false);
    layout->addWidget(progress_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    importButton_ = new QPushButton(QStringLiteral("Importa"), this);
    importButton_->setObjectName(QStringLiteral("cmdImporta"));
    // Stays off until a check finds at least one importable row.
    importButton_->setEnabled(false);
    connect(importButton_, &QPushButton::clicked, this, &ImportWindow::importRows);
    cancelButton_ = new QPushButton(QStringLiteral("Annulla"), this);
    cancelButton_->setObjectName(QStringLiteral("cmdAnnulla"));
    connect(cancelButton_, &QPushButton::clicked, this, &ImportWindow::cancel);
    buttons->addWidget(importButton_);
    buttons->addWidget(cancelButton_);
    layout->addLayout(buttons);
    resize(900, 640);
}

ImportWindow::~ImportWindow() = default;

void ImportWindow::refuse(const QString& title, const QString& text)
{
    services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, title, text, this);
}

void ImportWindow::chooseFile()
{
    // The dialog opens in the folder of the last file loaded, or in the application folder the
    // first time.
    const QString folder = path_.isEmpty() ? session_.appDir() : QFileInfo(path_).absolutePath();
    const QString path = services_.openFileName(QStringLiteral("Scegli il file dei dati di raccolta"), folder,
                                                collection::importFileFilters(), this);
    if (!path.isEmpty())
        load(path);
}

// Returns false, after telling the user why, when the file is refused. The members are assigned
// only once reading has succeeded, so a refused file leaves the previous sheet, mapping and
// preview as they were.
bool ImportWindow::load(const QString& path)
{
    std::optional<collection::ImportSheet> sheet;
    try {
        sheet = collection::readImportFile(path);
    } catch (const collection::SheetRefusal& refusal) {
        refuse(caption(), refusal.message);
        return false;
    }
    path_ = path;
    sheet_ = std::move(sheet);
    fileBox_->setText(QFileInfo(path).fileName());
    // The automatic mapping is the starting point; a remembered one replaces it only if its text
    // can be read back for this number of columns.
    mapping_ = collection::automaticMapping(sheet_->headers);
    support::WindowState settings(session_.appDir());
    if (const QVariant remembered = settings.value(settingsKey(sheet_->headers)); remembered.isValid())
        if (const auto mapping = collection::mappingFromText(remembered.toString(), sheet_->headers.size()))
            mapping_ = *mapping;
    showMapping();
    check();
    return true;
}

// Fills one grid row for each sheet column: its header, its value in the first data row, and a box
// to pick the field. It needs sheet_ to hold at least one row, and mapping_ one entry for each
// header.
void ImportWindow::showMapping()
{
    const QSignalBlocker blocker(mappingGrid_);
    mappingGrid_->setRowCount(int(sheet_->headers.size()));
    for (int column = 0; column < sheet_->headers.size(); ++column) {
        mappingGrid_->setItem(column, 0, new QTableWidgetItem(sheet_->headers[column]));
        mappingGrid_->setItem(column, 1, new QTableWidgetItem(sheet_->rows.front().value(column)));
        auto* field = new QComboBox(mappingGrid_);
        field->setObjectName(QStringLiteral("cmbCampo%1").arg(column + 1));
        // The "not imported" entry carries -1 and takes index 0, which shifts the fields by one:
        // field 3 sits at index 4. The + 1 here and in mappingChosen() depends on this order.
        field->addItem(QStringLiteral("(non importata)"), -1);
        for (int i = 0; i < collection::kLotColumnCount; ++i)
            field->addItem(collection::lotColumnName(collection::LotColumn(i)), i);
        const auto mapped = mapping_[size_t(column)];
        field->setCurrentIndex(mapped ? int(*mapped) + 1 : 0);
        // Connected after the current index is set, so that drawing the mapping does not count as
        // a choice by the user and start a check for each column.
        connect(field, &QComboBox::currentIndexChanged, this, [this, column, field] {
            const int chosen = field->currentData().toInt();
            // A field belongs to one column at most. If column 0 holds a field and column 2 is
            // then given the same one, column 0 loses it before column 2 receives it; clearing
            // afterwards would wipe the new choice too.
            if (chosen >= 0)
                for (auto& other : mapping_)
                    if (other == collection::LotColumn(chosen))
                        other.reset(); // one column a field
            mapping_[size_t(column)] =
                chosen < 0 ? std::nullopt : std::optional<collection::LotColumn>(collection::LotColumn(chosen));
            mappingChosen();
        });
        mappingGrid_->setCellWidget(column, 2, field);
    }
}

void ImportWindow::mappingChosen()
{
    // Another column given the same field lost it: the boxes show the mapping as it stands.
    for (int column = 0; column < mappingGrid_->rowCount(); ++column)
        if (auto* box = qobject_cast<QComboBox*>(mappingGrid_->cellWidget(column, 2))) {
            // Without the blocker, setting the index would call the handler in showMapping()
            // again, which would change mapping_ and start another check in the middle of this
            // loop.
            const QSignalBlocker blocker(box);
            const auto mapped = mapping_[size_t(column)];
            box->setCurrentIndex(mapped ? int(*mapped) + 1 : 0);
        }
    check();
}

// Rebuilds the preview from the sheet, the mapping and the choices in the window; it does nothing
// before a file is loaded. The controls are locked before the rows are read, because events
// handled during the check could otherwise change the mapping or start a second check. The sources
// are gathered anew each time, so the rows are judged against the tables as they stand.
void ImportWindow::check()
{
    if (!sheet_)
        return;
    const collection::ImportSources sources = collection::importSources(session_.tables(), session_.italian().filter().order);

    setChecking(true);
    // Cleared at each start, or a stop asked of an earlier check would end this one at its first
    // callback.
    stopRequested_ = false;
    progress_->setRange(0, int(sheet_->rows.size()));
    progress_->setValue(0);
    // The bar also decides whether events are handled: with 2000 rows or fewer it stays hidden,
    // the callback skips processEvents(), and the check runs through without a chance to stop it.
    // The check of holdings takes no callback, so it cannot be stopped either.
    progress_->setVisible(sheet_->rows.size() > 2000);
    const bool holdings = holdingsChoice_->isChecked();
    std::vector<collection::PreviewRow> rows =
        holdings ? collection::checkHoldings(*sheet_, mapping_, sources,
                                             heldChoice_->currentIndex() == 1 ? collection::HeldTaxa::Replace
                                                                              : collection::HeldTaxa::Add)
                 : collection::checkSheet(*sheet_, mapping_, sources, [this](int done) {
                       if (progress_->isVisible()) {
                           progress_->setValue(done);
                           QCoreApplication::processEvents();
                       }
                       return !stopRequested_;
                   });
    setChecking(false);
    progress_->setVisible(false);
    // Fewer preview rows than sheet rows means the check was stopped: 1200 rows for a sheet of
    // 5000, for example. This must be worked out before rows is moved into the model. A partial
    // preview is discarded, so it can never be imported.
    const bool stopped = rows.size() < sheet_->rows.size();
    preview_->setRows(stopped ? std::vector<collection::PreviewRow>{} : std::move(rows), holdings);
    previewGrid_->resizeColumnsToContents();
    if (stopped) {
        summary_->setText(QStringLiteral("Verifica interrotta: nulla è stato importato."));
        return;
    }
    // Counted from the model, since the local rows have been moved away.
    const collection::PreviewCounts counts = collection::countPreview(preview_->rows());
    QString text = QStringLiteral("Righe pronte: %1; con avvisi: %2; rifiutate: %3.")
                       .arg(counts.ready)
                       .arg(counts.warnings)
                       .arg(counts.refused);
    if (!sheet_->warnings.isEmpty())
        text += u'\n' + sheet_->warnings.join(u'\n');
    summary_->setText(text);
    importButton_->setEnabled(counts.importable() > 0);
}

// While the rows are checked, only Annulla (or closing) acts: it stops the check.
void ImportWindow::setChecking(bool checking)
{
    checking_ = checking;
    // Off at the end of a check as well as at its start: check() turns it on again only after a
    // complete run with something to import, so a stopped check leaves it off.
    importButton_->setEnabled(false);
    // The box for held taxa comes back only when holdings are chosen; the others follow the check
    // alone.
    for (QWidget* choice : std::initializer_list<QWidget*>{fileBox_, mappingGrid_, lotsChoice_, holdingsChoice_, heldChoice_})
        choice->setEnabled(!checking && (choice != heldChoice_ || holdingsChoice_->isChecked()));
    if (auto* choose = findChild<QPushButton*>(QStringLiteral("cmdScegli")))
        choose->setEnabled(!checking);
}

// Closing the window during a check comes through here, so the stop is requested first and the
// running check ends at its next callback instead of working on for a hidden window.
void ImportWindow::reject()
{
    stopRequested_ = true;
    QDialog::reject();
}

// During a check the button only stops it and leaves the window open, so the user can correct the
// mapping; otherwise it closes the window.
void ImportWindow::cancel()
{
    if (checking_) {
        stopRequested_ = true;
        return;
    }
    reject();
}

// Called only after a successful import, so a mapping that was merely tried out is not kept.
void ImportWindow::rememberMapping()
{
    support::WindowState settings(session_.appDir());
    settings.setValue(settingsKey(sheet_->headers), collection::mappingText(mapping_));
    settings.save();
}

void ImportWindow::importRows()
{
    if (!sheet_ || checking_)
        return;
    // A reference to the model's own rows, used again for the report further down; the preview
    // must not be reset before then.
    const std::vector<collection::PreviewRow>& rows = preview_->rows();
    const collection::PreviewCounts counts = collection::countPreview(rows);
    if (counts.importable() == 0)
        return;
    model::Workspace& tables = session_.tables();
    const bool holdings = holdingsChoice_->isChecked();
    // The rows go into a single change applied by one call. The closing message offers one Ctrl+Z
    // for the whole import, so they must not be split over several.
    const model::Change change = holdings ? collection::holdingsImportChange(rows, tables.carabidae(), tables.wcarabidae())
                                          : collection::lotImportChange(rows, tables.carabidae(), tables.wcarabidae());
    const model::EditResult result = session_.edits().apply(change);
    // On failure the window stays open with its preview, and neither the mapping nor the report is
    // saved.
    if (!result.written()) {
        refuse(caption(), result.hasMessage() ? result.message : QStringLiteral("Nessun lotto è stato importato."));
        return;
    }
    rememberMapping();
    QString text = holdings ? (counts.importable() == 1
                                   ? QStringLiteral("È stato importato il possesso di 1 taxon.")
                                   : QStringLiteral("È stato importato il possesso di %1 taxa.").arg(counts.importable()))
                   : counts.importable() == 1 ? QStringLiteral("È stato importato 1 lotto.")
                                              : QStringLiteral("Sono stati importati %1 lotti.").arg(counts.importable());
    // The rows are already written at this point, so a report that cannot be saved changes only
    // the closing message and never the outcome of the import.
    if (counts.refused > 0) {
        // The time in the name keeps reports apart to the second: one made at 14:07:09 ends in
        // _140709.txt.
        const QString name = QStringLiteral("importazione_%1.txt")
                                 .arg(services_.now().toString(QStringLiteral("yyyyMMdd_hhmmss")));
        const QString report = data::folders::filePath(session_.appDir(), data::folders::kLists, name);
        // If the folder cannot be provided, no write is attempted; an exception while writing
        // leads to the same message.
        bool saved = data::folders::ensure(session_.appDir(), data::folders::kLists);
        try {
            if (saved)
                platform::writeFileAtomically(report,
                                              collection::importReport(QFileInfo(path_).fileName(), rows).toUtf8());
        } catch (const std::exception&) {
            saved = false;
        }
        if (saved)
            text += QStringLiteral("\nLe %1 righe non importate, con i motivi, sono elencate nel file Liste/%2.")
                        .arg(counts.refused)
                        .arg(name);
        else
            text += QStringLiteral("\nL'elenco delle %1 righe non importate non si è potuto salvare nella cartella Liste.")
                        .arg(counts.refused);
    }
    text += QStringLiteral("\nCtrl+Z annulla l'intera importazione.");
    services_.message(platform::MessageIcon::Information, platform::MessageButtons::Ok, caption(), text, this);
    accept();
}

} // namespace windows
