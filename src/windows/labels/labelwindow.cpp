/*
 * Builds the modal label dialog and turns its settings into label sheets for the print preview or
 * a PDF file. Text reaches the box by typing or through setLabelText, and every change re-runs the
 * fit check that paints lines red. The settings feed two readers that have to agree: labelCount
 * for the number shown, sheetLabels for the labels themselves. layout_ caches the layout named by
 * format, size and alignment, so formatChanged has to drop it whenever one of these changes.
 * Printing and saving both start from sheetToSend, which gives the label sheet followed by the
 * catalogue sheet.
 */
#include "labelwindow.h"

#include "windows/checklist/plaintextmenu.h"
#include "model/session.h"
#include "output/labels/labelsheet.h"
#include "output/labels/labeltext.h"
#include "output/labels/datamatrix.h"
#include "output/labels/linefit.h"
#include "output/labels/lotlabels.h"
#include "platform/services/services.h"
#include "windows/support/commandbutton.h"
#include "data/folders.h"
#include "output/printing/pdffile.h"
#include "windows/lists/pdfinstead.h"

#include <QButtonGroup>
#include <algorithm>
#include <iterator>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextBlock>
#include <QVBoxLayout>

namespace windows {

namespace labels = output::labels;

namespace {

// Its own page: the main window has 29.
constexpr int kHelpTopic = 34;

// Four text lines drawn flush left or centred, the picture of an alignment.
QIcon alignmentIcon(labels::Alignment alignment)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    const int lengths[] = {12, 8, 12, 6};
    // The lines lie at y = 3, 6, 9 and 12. Centred, the line of length 8 starts at 2 + (12 - 8) /
    // 2 = 4 and the one of 6 at 5; flush left they all start at 2.
    for (int line = 0; line < 4; ++line) {
        const int length = lengths[line];
        const int left = alignment == labels::Alignment::Center ? 2 + (12 - length) / 2 : 2;
        painter.drawLine(left, 3 + 3 * line, left + length, 3 + 3 * line);
    }
    return QIcon(picture);
}

QSpinBox* spinner(const char* name, int lowest, int highest, int start, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The range comes before the value because a spin box clamps a value to the range in force at
    // that moment.
    box->setRange(lowest, highest);
    box->setValue(start);
    return box;
}

// The small pin labels, as the format list names them.
QString formatCaption(const labels::LabelLayout& layout)
{
    // Four significant digits with the Italian decimal comma: 12.5 is shown as "12,5".
    const auto mm = [](double length) { return QLocale(QLocale::Italian).toString(length, 'g', 4); };
    return QStringLiteral("%1 × %2 mm, corpo %3, A4 %4")
        .arg(mm(layout.labelWidth), mm(layout.labelHeight), mm(layout.fontSize),
             layout.pageWidth > layout.pageHeight ? QStringLiteral("orizzontale") : QStringLiteral("verticale"));
}

// Sheets of more labels than this are written with a progress bar.
constexpr int kLabelsWithoutProgress = 500;

} // namespace

LabelWindow::LabelWindow(model::ChecklistSession& session, int lotRow, bool fromMenu, platform::Services& services,
                         QWidget* parent, std::vector<int> lots)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session), lotRow_(-1), fromMenu_(fromMenu), services_(services)
{
    const dbf::Table& collez = session_.tables().collez();
    // The bounds are tested before the deletion mark, so isDeleted is not asked about a row
    // outside the table.
    const auto present = [&collez](int row) { return row >= 0 && row < collez.rowCount() && !collez.isDeleted(row); };
    // lotRow_ stays -1 for the menu entry and for a row that is gone. Every method that reads the
    // lot's row tests for this first.
    if (!fromMenu_ && present(lotRow))
        lotRow_ = lotRow;
    // The caller's order is kept and rows that are gone drop out: lots 4, 9, 2 with 9 deleted
    // become 4, 2.
    if (!fromMenu_)
        std::copy_if(lots.begin(), lots.end(), std::back_inserter(lots_), present);
    setObjectName(QStringLiteral("CreaEtichetta"));
    setWindowTitle(QStringLiteral("Stampa etichette"));
    setModal(true);
    setProperty("helpTopic", kHelpTopic);

    taxon_ = new QLineEdit(this);
    taxon_->setObjectName(QStringLiteral("txtTaxon"));
    taxon_->setEnabled(false);
    if (lotRow_ >= 0) {
        const dbf::Table& collez = session_.tables().collez();
        taxon_->setText(collez.row(lotRow_).trimmed(collez.requireField(u"taxon")));
    }

    label_ = new QPlainTextEdit(this);
    label_->setObjectName(QStringLiteral("Edit1"));
    label_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    label_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One line in the box stands for one line of the label; wrapping would make a long line look
    // like several.
    label_->setLineWrapMode(QPlainTextEdit::NoWrap);
    label_->setTabChangesFocus(true);
    label_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(label_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = plainTextMenu(label_, services_, label_);
        // popup returns at once, so the menu has to delete itself when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(label_->mapToGlobal(at));
    });
    // The slot reads format_ and typeSize_, which hold no valid pointer until they are created
    // further down. No text may be put in the box before that.
    connect(label_, &QPlainTextEdit::textChanged, this, &LabelWindow::markLinesNotWhole);

    auto* reset = commandButton("Command3", QStringLiteral("Reset"), QStringLiteral("Ripristina l'etichetta originaria"), this);
    auto* left = commandButton("Command2", QString(), QStringLiteral("Allineamento a sinistra"), this);
    auto* centre = commandButton("Command4", QString(), QStringLiteral("Allineamento al centro"), this);
    left->setIcon(alignmentIcon(labels::Alignment::Left));
    centre->setIcon(alignmentIcon(labels::Alignment::Center));
    for (QPushButton* choice : {left, centre})
        choice->setCheckable(true);
    // Agrees with the initial Left of alignment_. Afterwards the click handlers set alignment_
    // while the exclusive button group moves the check mark.
    left->setChecked(true);
    auto* alignments = new QButtonGroup(this);
    alignments->addButton(left);
    alignments->addButton(centre);
    taxonButton_ = commandButton("cmdTaxon", QStringLiteral("Etichetta taxon"), QString(), this);
    taxonButton_->setEnabled(!fromMenu_);
    auto* choosePrinter = commandButton("cmdPrinter", QStringLiteral("Seleziona stampante"), QStringLiteral("Scegli stampante"), this);
    auto* print = commandButton("Command1", QStringLiteral("  Stampa"), QString(), this);
    auto* savePdf = commandButton("cmdPdf", QStringLiteral("Salva PDF"),
                                  QStringLiteral("Salva le etichette in un file PDF da stampare al 100 %"), this);
    auto* close = commandButton("cmdChiudi", QStringLiteral("  Chiudi"), QString(), this);

    severalLots_ = new QCheckBox(QStringLiteral("Etichette di tutti i %1 lotti, nell'ordine della griglia").arg(lots_.size()), this);
    severalLots_->setObjectName(QStringLiteral("chkLotti"));
    severalLots_->setVisible(lots_.size() > 1); // one lot is the window's own label
    perSpecimen_ = new QRadioButton(QStringLiteral("Una per esemplare (numero)"), this);
    perSpecimen_->setObjectName(QStringLiteral("optEsemplari"));
    perSpecimen_->setChecked(true);
    sameCopies_ = new QRadioButton(QStringLiteral("Copie per lotto"), this);
    sameCopies_->setObjectName(QStringLiteral("optCopie"));
    copies_ = spinner("nCopie", 1, 999, 1, this);
    copies_->setAccessibleName(QStringLiteral("Copie per lotto"));
    determination_ = new QCheckBox(QStringLiteral("Etichetta di determinazione"), this);
    determination_->setObjectName(QStringLiteral("chkDet"));
    determination_->setToolTip(QStringLiteral("Dopo ogni cartellino, il taxon con l'autore e \"Det.\" con il determinatore e l'anno"));
    // Not from the menu, where there is no lot. The box stays enabled when the window's own lot is
    // gone, so labelCount and sheetLabels test lotRow_ as well.
    determination_->setEnabled(!fromMenu_);
    catalogue_ = new QCheckBox(QStringLiteral("Cartellino di catalogo con Data Matrix (15 × 10 mm)"), this);
    catalogue_->setObjectName(QStringLiteral("chkCatalogo"));
    catalogue_->setToolTip(QStringLiteral("Per ogni lotto, il numero del lotto e il suo identificativo (occurrenceID) "
                                          "in un codice Data Matrix, su un foglio a parte dopo le etichette"));
    catalogue_->setEnabled(!fromMenu_);
    format_ = new QComboBox(this);
    format_->setObjectName(QStringLiteral("cboFormato"));
    // The empty item data is the mark of "by type size": layoutName and formatChanged test for it.
    // The other items carry the name of a small layout.
    format_->addItem(QStringLiteral("Secondo il corpo carattere"), QString());
    for (const QString& name : labels::smallLayoutNames())
        format_->addItem(formatCaption(*labels::builtInLayout(name)), name);
    typeSize_ = spinner("nCorpo", 4, 6, 5, this);
    perRow_ = spinner("nPerRiga", 1, 8, labels::labelsPerRow(5), this);
    // Not for the user: formatChanged sets the number from the layout in use.
    perRow_->setEnabled(false);
    rows_ = spinner("nRighe", 1, 16, 1, this);
    count_ = new QLineEdit(this);
    count_->setObjectName(QStringLiteral("Text1"));
    count_->setEnabled(false);

    connect(reset, &QPushButton::clicked, this, &LabelWindow::compose);
    connect(left, &QPushButton::clicked, this, [this] {
        alignment_ = labels::Alignment::Left;
        formatChanged();
    });
    connect(centre, &QPushButton::clicked, this, [this] {
        alignment_ = labels::Alignment::Center;
        formatChanged();
    });
    connect(taxonButton_, &QPushButton::clicked, this, &LabelWindow::composeTaxon);
    connect(choosePrinter, &QPushButton::clicked, this, &LabelWindow::choosePrinter);
    connect(print, &QPushButton::clicked, this, &LabelWindow::print);
    connect(savePdf, &QPushButton::clicked, this, &LabelWindow::savePdf);
    // Connected after the items are in, because adding the first one selects it and would run
    // formatChanged before the spin boxes exist.
    connect(format_, &QComboBox::currentIndexChanged, this, &LabelWindow::formatChanged);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(typeSize_, &QSpinBox::valueChanged, this, &LabelWindow::typeSizeChanged);
    connect(perRow_, &QSpinBox::valueChanged, this, &LabelWindow::updateCount);
    connect(rows_, &QSpinBox::valueChanged, this, &LabelWindow::updateCount);
    connect(severalLots_, &QCheckBox::toggled, this, &LabelWindow::severalLotsChanged);
    // One of the two radio buttons is enough. They share a parent and exclude each other, so
    // choosing either one toggles this one.
    connect(perSpecimen_, &QRadioButton::toggled, this, &LabelWindow::severalLotsChanged);
    connect(copies_, &QSpinBox::valueChanged, this, &LabelWindow::updateCount);
    connect(determination_, &QCheckBox::toggled, this, &LabelWindow::updateCount);
    connect(catalogue_, &QCheckBox::toggled, this, &LabelWindow::updateCount);

    auto* settings = new QGridLayout;
    const auto addSetting = [&](const QString& caption, QWidget* box) {
        // The row is taken once, before anything is added: placing the caption makes rowCount
        // grow, and a second call would put the box one row lower.
        const int row = settings->rowCount();
        auto* name = new QLabel(caption, this);
        name->setBuddy(box);
        settings->addWidget(name, row, 0);
        settings->addWidget(box, row, 1);
    };
    addSetting(QStringLiteral("Formato"), format_);
    addSetting(QStringLiteral("Corpo carattere"), typeSize_);
    addSetting(QStringLiteral("N° etichette per riga"), perRow_);
    addSetting(QStringLiteral("N° righe"), rows_);
    addSetting(QStringLiteral("N° etichette"), count_);

    auto* textTools = new QHBoxLayout;
    textTools->addWidget(reset);
    textTools->addWidget(left);
    textTools->addWidget(centre);
    textTools->addStretch();
    textTools->addWidget(taxonButton_);

    auto* lotChoices = new QGridLayout;
    lotChoices->addWidget(severalLots_, 0, 0, 1, 3);
    lotChoices->addWidget(perSpecimen_, 1, 0);
    lotChoices->addWidget(sameCopies_, 1, 1);
    lotChoices->addWidget(copies_, 1, 2);
    lotChoices->addWidget(determination_, 2, 0, 1, 3);
    lotChoices->addWidget(catalogue_, 3, 0, 1, 3);

    auto* commands = new QHBoxLayout;
    commands->addWidget(choosePrinter);
    commands->addStretch();
    commands->addWidget(print);
    commands->addWidget(savePdf);
    commands->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(taxon_);
    layout->addWidget(label_);
    layout->addLayout(textTools);
    layout->addLayout(settings);
    layout->addLayout(lotChoices);
    layout->addLayout(commands);

    // The starting values were set before the signals were connected, so the first state is built
    // by hand: font and layout, then the enabled boxes and the count, then the text.
    // severalLotsChanged does not compose here, as the label was not read-only before, hence the
    // separate compose.
    typeSizeChanged(typeSize_->value());
    severalLotsChanged();
    compose();
    label_->setFocus();
}

void LabelWindow::openModal(model::ChecklistSession& session, int lotRow, bool fromMenu, platform::Services& services,
                       QWidget* parent, std::vector<int> lots)
{
    // The window lives for this call alone: its text, settings and F2 shortcut end when exec
    // returns.
    LabelWindow window(session, lotRow, fromMenu, services, parent, std::move(lots));
    window.exec();
}

QString LabelWindow::labelText() const
{
    QString text = label_->toPlainText();
    // The inverse of setLabelText: the box separates lines with line feeds, the label text with
    // carriage returns.
    text.replace(u'\n', u'\r');
    return text;
}

QString LabelWindow::layoutName() const
{
    // A small format is its own layout name and gets the alignment later, in layoutChoice.
    // Otherwise alignment and type size make the name together.
    const QString small = format_->currentData().toString();
    return small.isEmpty() ? labels::layoutName(alignment_, typeSize_->value()) : small;
}

labels::LayoutChoice LabelWindow::layoutChoice()
{
    // Loaded at the first request after a reset and then reused, which matters because the fit
    // check asks for it at every keystroke. Whoever changes format, size or alignment has to go
    // through formatChanged, or the old layout stays in use.
    if (!layout_) {
        layout_ = labels::loadLayout(session_.tables().appDir(), layoutName());
        // The small layouts take the window's alignment; the others are named by it.
        layout_->layout.alignment = alignment_;
    }
    return *layout_;
}

int LabelWindow::labelCount() const
{
    // One catalogue label is counted for each lot taken: all of lots_, the window's own lot, or
    // none when there is no lot.
    const int catalogue = !catalogue_->isChecked() ? 0 : severalLots() ? int(lots_.size()) : lotRow_ >= 0 ? 1 : 0;
    // The number for several lots depends on the lots themselves, so the labels are really built
    // each time just to be counted.
    if (severalLots())
        return int(sheetLabels().size()) + catalogue;
    // Has to match what sheetLabels returns for one lot. With 8 per row and 3 rows that is 24,
    // with determination labels 48, and with the catalogue label 49.
    return perRow_->value() * rows_->value() * (determination_->isChecked() && lotRow_ >= 0 ? 2 : 1) + catalogue;
}

labels::LabelSheet LabelWindow::catalogueSheet()
{
    std::vector<int> rows;
    // With the box unticked the row list stays empty but a sheet is still returned, so that
    // sheetToSend can hand out two sheets in every case.
    if (catalogue_->isChecked())
        rows = severalLots() ? lots_ : lotRow_ >= 0 ? std::vector<int>{lotRow_} : std::vector<int>{};
    labels::CatalogueLabels catalogue = labels::catalogueLabels(session_.tables().collez(), rows);
    const labels::LayoutChoice choice = labels::loadLayout(session_.tables().appDir(), QStringLiteral("etichCatalogo"));
    labels::LabelSheet sheet(choice.layout, std::move(catalogue.lines));
    // lines and codes are separate members, so the codes are still there after the lines were
    // moved out above.
    sheet.setCodes(std::move(catalogue.codes));
    return sheet;
}

// The size test also guards severalLotsChanged, which reads lots_.front() whenever this is true.
bool LabelWindow::severalLots() const { return lots_.size() > 1 && severalLots_->isChecked(); }

void LabelWindow::severalLotsChanged()
{
    const bool several = severalLots();
    perSpecimen_->setEnabled(several);
    sameCopies_->setEnabled(several);
    copies_->setEnabled(several && sameCopies_->isChecked());
    // The sheet then holds each lot's own label: the box shows the first, not for editing.
    rows_->setEnabled(!several);
    // The read-only flag doubles as the memory of the previous state, so it has to be read before
    // it is set. The window's own label is composed again just on the way back from several lots;
    // otherwise a typed text is left alone.
    const bool wasSeveral = label_->isReadOnly();
    label_->setReadOnly(several);
    if (several)
        setLabelText(labels::localityLabel(labels::lotPlaceOf(session_.tables().collez().row(lots_.front()))));
    else if (wasSeveral)
        compose();
    updateCount();
}

std::vector<QStringList> LabelWindow::sheetLabels() const
{
    labels::LotLabelChoice choice;
    // A determination label needs a taxon, and so a lot: without one the tick is ignored.
    choice.determination = determination_->isChecked() && (severalLots() || lotRow_ >= 0);
    choice.determiner = labels::determinerText(session_.tables().user());
    choice.year = services_.today().year();
    // With several lots the text in the box is not used; each label comes from its own row.
    if (severalLots()) {
        choice.perSpecimen = perSpecimen_->isChecked();
        choice.copies = copies_->value();
        return labels::lotLabels(session_.tables().collez(), session_.tables().wcarabidae(), lots_, choice);
    }
    const QStringList typed = labels::labelLines(labelText());
    const int copies = perRow_->value() * rows_->value();
    // Without determination the sheet is the typed label repeated, perRow × rows times.
    if (!choice.determination)
        return std::vector<QStringList>(copies, typed);
    const dbf::Table& collez = session_.tables().collez();
    const QStringList determination = labels::labelLines(labels::determinationLabel(
        collez.row(lotRow_).trimmed(collez.requireField(u"taxon")), session_.tables().wcarabidae(), choice.determiner,
        choice.year));
    std::vector<QStringList> sheet;
    // Each label is followed by its determination label, so two copies give typed, determination,
    // typed, determination: twice the copies, as labelCount reckons.
    for (int copy = 0; copy < copies; ++copy)
        sheet.insert(sheet.end(), {typed, determination});
    return sheet;
}

void LabelWindow::compose()
{
    // With no lot to compose from, Reset empties the box.
    if (lotRow_ < 0) {
        setLabelText(QString());
        return;
    }
    setLabelText(labels::localityLabel(labels::lotPlaceOf(session_.tables().collez().row(lotRow_))));
}

void LabelWindow::composeTaxon()
{
    // The button is disabled for the menu entry alone, so the lot may still be missing here.
    if (lotRow_ < 0)
        return;
    setLabelText(labels::taxonLabel(taxon_->text(), session_.tables().wcarabidae()));
    // Created once and kept. A second shortcut for the same key on the same box would make F2
    // ambiguous, and neither would be activated.
    if (!determiner_) {
        // F2 types the determination line until the window closes.
        determiner_ = new QShortcut(QKeySequence(Qt::Key_F2), label_, nullptr, nullptr, Qt::WidgetShortcut);
        connect(determiner_, &QShortcut::activated, this, [this] {
            label_->insertPlainText(labels::determinerText(session_.tables().user()));
        });
    }
}

void LabelWindow::setLabelText(const QString& text)
{
    QString shown = text;
    // The pairs go first. Replacing single carriage returns before them would turn "\r\n" into two
    // line feeds and add an empty line.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    // This emits textChanged, which renews the red marks; callers need not do it.
    label_->setPlainText(shown);
}

void LabelWindow::markLinesNotWhole()
{
    const labels::FittedLabel fitted = labels::fitLabel(labels::labelLines(labelText()), layoutChoice().layout);
    // Kept beyond the marking: sheetToSend words its question by whether any line of the box is
    // red.
    marked_ = fitted.linesNotWhole();
    QList<QTextEdit::ExtraSelection> marks;
    for (int line : marked_) {
        QTextEdit::ExtraSelection mark;
        // The line number, from 0, serves as the number of the text block. The cursor starts at
        // the head of the block and is stretched to its end, so the whole line turns red.
        mark.cursor = QTextCursor(label_->document()->findBlockByNumber(line));
        mark.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        mark.format.setForeground(Qt::red);
        marks << mark;
    }
    // The new list replaces the old one, so an empty list clears marks no longer needed. Extra
    // selections leave the document unchanged and do not emit textChanged, so this does not call
    // itself again.
    label_->setExtraSelections(marks);
}

void LabelWindow::typeSizeChanged(int size)
{
    QFont font = label_->font();
    // Enlarges the text on screen alone: sizes 4 to 6 show at 9 to 11 points. The printed size
    // comes from the layout, chosen by the number itself.
    font.setPointSize(size + 5);
    label_->setFont(font);
    formatChanged();
}

void LabelWindow::formatChanged()
{
    // First of all, since layoutChoice and the fit check below would otherwise go on with the
    // layout of the previous settings.
    layout_.reset();
    const bool bySize = format_->currentData().toString().isEmpty();
    typeSize_->setEnabled(bySize);
    const int perRow = bySize ? labels::labelsPerRow(typeSize_->value()) : layoutChoice().layout.perRow;
    // A small layout holds more labels across than the six sizes' eight.
    perRow_->setMaximum(std::max(labels::labelsPerRow(4), perRow));
    // The maximum had to be raised before this: under a maximum of 8, a layout with 12 across
    // would be cut to 8.
    perRow_->setValue(perRow);
    // Called outright because setValue emits nothing when the number stays the same.
    updateCount();
    markLinesNotWhole();
}

void LabelWindow::updateCount() { count_->setText(QString::number(labelCount())); }

void LabelWindow::choosePrinter()
{
    if (labels::isBlankLabel(labelText()))
        return;
    services_.choosePrinter(printer_, this);
}

QString LabelWindow::newPdfPath() const
{
    // The sheets of a day are numbered from 1, none saved before is overwritten.
    data::folders::ensure(session_.tables().appDir(), data::folders::kLists);
    const QString folder = QDir(session_.tables().appDir()).filePath(QLatin1String(data::folders::kLists));
    const QString stem = QStringLiteral("etichette ") + services_.today().toString(QStringLiteral("yyyy-MM-dd"));
    return output::unusedPdfPath(folder, stem, true);
}

std::optional<std::vector<labels::LabelSheet>> LabelWindow::sheetToSend()
{
    if (labels::isBlankLabel(labelText()))
        return std::nullopt;
    const labels::LayoutChoice choice = layoutChoice();
    // A problem with the layout is told but does not stop the sheet, which goes on with the layout
    // that came back.
    if (!choice.problem.isEmpty())
        services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, QStringLiteral("Attenzione"),
                          choice.problem, this);
    // Brings marked_ up to date for the choice of wording below.
    markLinesNotWhole();
    labels::LabelSheet sheet(choice.layout, sheetLabels());
    // An empty label sheet ends the run here, before the catalogue labels are looked at.
    if (sheet.count() == 0)
        return std::nullopt;
    std::vector<int> notWhole = sheet.labelsNotWhole();
    labels::LabelSheet catalogue = catalogueSheet();
    // Catalogue labels are numbered on after those of the sheet: with 24 labels there, catalogue
    // label 1 becomes 25.
    for (int label : catalogue.labelsNotWhole())
        notWhole.push_back(sheet.count() + label);
    if (!notWhole.empty()) {
        // With no red line in the box the trouble lies in labels the user cannot see there, such
        // as those of other lots, so they are counted instead of pointed at.
        const QString which = marked_.empty()
            ? QStringLiteral("%1 etichette su %2 hanno righe che non entrano intere").arg(notWhole.size()).arg(sheet.count())
            : QStringLiteral("Le righe in rosso non entrano intere nell'etichetta");
        const platform::Answer answer = services_.message(
            platform::MessageIcon::Question, platform::MessageButtons::YesNo, QStringLiteral("Etichette"),
            which + QStringLiteral(", neppure ristrette e rimpicciolite: la parte che non entra non sarà stampata; "
                                   "le righe oltre la quinta non si stampano.\n\nProcedere comunque?"),
            this);
        if (answer != platform::Answer::Yes)
            return std::nullopt;
    }
    // The order is fixed: print and savePdf take the labels from the front and the catalogue from
    // the back.
    return std::vector<labels::LabelSheet>{std::move(sheet), std::move(catalogue)};
}

void LabelWindow::print()
{
    const std::optional<std::vector<labels::LabelSheet>> sheets = sheetToSend();
    if (!sheets)
        return;
    // Pointers into sheets, which the callbacks below reach through run. Both have to live until
    // the preview and the PDF offer are over.
    const std::vector<const labels::LabelSheet*> run{&sheets->front(), &sheets->back()};
    const auto offerPdf = [&](const QString& why) {
        offerPdfInstead(why, newPdfPath(), [&run](const QString& path) { return labels::LabelSheet::writePdf(path, run); }, this);
    };
    if (!services_.printerAvailable(printer_)) {
        offerPdf(output::noPrinterText());
        return;
    }
    // The printer is set up from the label sheet, before the preview opens.
    sheets->front().preparePrinter(printer_);
    // Each run of the preview's callback overwrites this, so the last one counts. If it never
    // runs, the value stays false and no PDF is offered.
    bool refused = false;
    services_.printPreview(printer_, [&run, &refused](QPrinter& printer) { refused = !labels::LabelSheet::printAll(printer, run); }, this);
    if (refused)
        offerPdf(output::cannotStartText(printer_));
}

void LabelWindow::savePdf()
{
    const std::optional<std::vector<labels::LabelSheet>> sheets = sheetToSend();
    if (!sheets)
        return;
    const std::vector<const labels::LabelSheet*> run{&sheets->front(), &sheets->back()};
    const int total = sheets->front().count() + sheets->back().count();
    // The namespace is needed: inside the class, savePdf alone would find this method and not the
    // free function.
    windows::savePdf(newPdfPath(), [&](const QString& path) {
        if (total <= kLabelsWithoutProgress)
            return labels::LabelSheet::writePdf(path, run);
        QProgressDialog progress(QStringLiteral("Scrittura delle etichette…"), QString(), 0, total, this);
        // Writing cannot be interrupted: there is no cancel button, and the callback below answers
        // true each time.
        progress.setCancelButton(nullptr);
        progress.setObjectName(QStringLiteral("progressEtichette"));
        progress.setWindowTitle(QStringLiteral("Salva PDF"));
        progress.setWindowModality(Qt::WindowModal);
        // Shows the bar at once instead of after Qt's default delay.
        progress.setMinimumDuration(0);
        return labels::LabelSheet::writePdf(path, run, [&progress](int drawn, int) {
            progress.setValue(drawn);
            return true;
        });
    }, this);
}

} // namespace windows
