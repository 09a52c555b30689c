/*
 * Lays labels out on pages and draws them on a printer or into a PDF. Places are worked out in
 * millimetres as nested rectangles (label, text area, code square, lines) and become device dots
 * only at the drawing calls. Printing and PDF writing both go through printAll, which sets paper
 * and origin for each sheet and lets paint fit and draw its labels. labelsNotWhole fits the lines
 * to the same widths as paint, so it can be asked before printing.
 */
#include "labelsheet.h"

#include "datamatrix.h"
#include "linefit.h"
#include "output/printing/pdffile.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace output::labels {

namespace {

// Cut marks: hair lines along each edge's line, kept off the label itself.
constexpr double kMarkLengthMm = 0.4;
constexpr double kMarkOffsetMm = 0.05;
constexpr double kMarkWidthMm = 0.05;
// A Data Matrix wants a free module all round; modules under a quarter of a
// millimetre no longer read from a laser print, above a third waste the label.
constexpr int kQuietModules = 1;
constexpr double kLargestModuleMm = 0.35;
constexpr double kCodeGapMm = 0.5; // between the code's quiet zone and the text

} // namespace

// A count below zero is taken as zero and gives a sheet without labels.
LabelSheet::LabelSheet(LabelLayout layout, QStringList lines, int count)
    : LabelSheet(std::move(layout), std::vector<QStringList>(std::max(count, 0), lines))
{
}

LabelSheet::LabelSheet(LabelLayout layout, std::vector<QStringList> labels)
    : layout_(std::move(layout)), labels_(std::move(labels))
{
}

int LabelSheet::pageCount() const
{
    const int perPage = layout_.perRow * layout_.rowsPerPage();
    // Rounds up: with 48 labels to a page, 100 labels give 147 / 48 = 3 pages, and no labels give
    // 0. The layout must hold at least one label per page, as parseLayout ensures, or this divides
    // by zero.
    return (count() + perPage - 1) / perPage;
}

int LabelSheet::pageOf(int label) const { return label / (layout_.perRow * layout_.rowsPerPage()); }

QRectF LabelSheet::labelRect(int label) const
{
    // Labels run across first, then down. With 8 per row and 2 rows, label 27 is number 11 on its
    // page, so row 1, column 3.
    const int onPage = label % (layout_.perRow * layout_.rowsPerPage());
    const int row = onPage / layout_.perRow;
    const int column = onPage % layout_.perRow;
    return QRectF(layout_.marginLeft + column * (layout_.labelWidth + layout_.gapAcross),
                  layout_.marginTop + row * (layout_.labelHeight + layout_.gapDown), layout_.labelWidth,
                  layout_.labelHeight);
}

QRectF LabelSheet::textRect(int label) const
{
    return labelRect(label).adjusted(layout_.padding, layout_.padding, -layout_.padding, -layout_.padding);
}

// Encodes a label's code at its first use and keeps the result, since the size, the place and the
// drawing of a code all ask for it. A label beyond the codes gets the shared empty symbol. The
// cache is filled from const methods without a lock, so one sheet must not be used from two
// threads at once.
const DataMatrix& LabelSheet::symbolOf(int label) const
{
    static const DataMatrix none;
    if (size_t(label) >= codes_.size())
        return none;
    // setCodes empties the cache, so the first request afterwards makes one unset entry per code.
    if (symbols_.size() != codes_.size())
        symbols_.assign(codes_.size(), std::nullopt);
    std::optional<DataMatrix>& symbol = symbols_[size_t(label)];
    if (!symbol)
        symbol = encodeDataMatrix(codes_[label]);
    return *symbol;
}

double LabelSheet::moduleMm(int label) const
{
    const DataMatrix& symbol = symbolOf(label);
    if (symbol.isEmpty())
        return 0;
    // The code fills the height of the text area up to the largest module. In 6 mm a symbol of 18
    // modules needs 20 with its quiet zone and gets 0.3 mm each; one of 10 would get 0.5 and is
    // held at 0.35.
    return std::min(kLargestModuleMm, textRect(label).height() / (symbol.size + 2 * kQuietModules));
}

QRectF LabelSheet::codeRect(int label) const
{
    const DataMatrix& symbol = symbolOf(label);
    if (symbol.isEmpty())
        return {};
    const double side = moduleMm(label) * (symbol.size + 2 * kQuietModules);
    const QRectF text = textRect(label);
    // A code held at the largest module is lower than the text area, so it is centred in the
    // height.
    return QRectF(text.left(), text.top() + (text.height() - side) / 2, side, side);
}

QRectF LabelSheet::linesRect(int label) const
{
    const QRectF code = codeRect(label);
    QRectF text = textRect(label);
    if (!code.isEmpty())
        text.setLeft(code.right() + kCodeGapMm);
    return text;
}

std::vector<int> LabelSheet::labelsNotWhole() const
{
    std::vector<int> numbers;
    bool lastWhole = true;
    for (int label = 0; label < count(); ++label) {
        // Equal neighbours share one fitting, which saves most of the work for many copies of a
        // label. With codes each label is fitted anew, as the size of its symbol changes the width
        // left for the lines.
        if (label == 0 || labels_[label] != labels_[label - 1] || !codes_.empty())
            lastWhole = fitLabel(labels_[label], layout_, linesRect(label).width()).whole();
        if (!lastWhole)
            numbers.push_back(label);
    }
    return numbers;
}

void LabelSheet::preparePrinter(QPrinter& printer) const
{
    const double shortSide = std::min(layout_.pageWidth, layout_.pageHeight);
    const double longSide = std::max(layout_.pageWidth, layout_.pageHeight);
    // The paper is described upright, short side first, and the orientation turns it; a layout
    // wider than high thus becomes landscape.
    const QPageSize paper(QSizeF(shortSide, longSide), QPageSize::Millimeter);
    const auto orientation = layout_.pageWidth > layout_.pageHeight ? QPageLayout::Landscape : QPageLayout::Portrait;
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(paper, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

void LabelSheet::drawLabel(QPainter& painter, double dotsPerMm, const QRectF& text, const FittedLabel& fitted) const
{
    QFont font = labelFont(layout_);
    for (const FittedLine& line : fitted.lines) {
        if (line.text.isEmpty())
            continue;
        const double left = layout_.alignment == Alignment::Center
            ? text.left() + (text.width() - line.widthMm) / 2
            : text.left();
        font.setPointSizeF(line.pointSize);
        painter.setFont(font);
        painter.save();
        // Moves the origin to the start of the baseline before scaling, so that the stretch
        // narrows the line from its left end and does not shift it. The restore keeps one line's
        // stretch from the next.
        painter.translate(left * dotsPerMm, (text.top() + line.baselineMm) * dotsPerMm);
        painter.scale(line.stretch, 1);
        painter.drawText(QPointF(0, 0), line.text);
        painter.restore();
    }
}

void LabelSheet::drawCutMarks(QPainter& painter, double dotsPerMm, const QRectF& box) const
{
    // Flat caps end the marks exactly at their length; square caps would reach half a pen width
    // further towards the label.
    painter.setPen(QPen(Qt::black, kMarkWidthMm * dotsPerMm, Qt::SolidLine, Qt::FlatCap));
    const double near = kMarkOffsetMm;
    const double far = kMarkOffsetMm + kMarkLengthMm;
    for (const QPointF& corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        // The signs point away from the box, so at the top left corner the marks run from 0.05 to
        // 0.45 mm to the left of it and above it.
        const double across = corner.x() == box.left() ? -1 : 1;
        const double down = corner.y() == box.top() ? -1 : 1;
        painter.drawLine(QPointF(corner.x() + across * near, corner.y()) * dotsPerMm,
                         QPointF(corner.x() + across * far, corner.y()) * dotsPerMm);
        painter.drawLine(QPointF(corner.x(), corner.y() + down * near) * dotsPerMm,
                         QPointF(corner.x(), corner.y() + down * far) * dotsPerMm);
    }
    // The text of the next label is drawn with this pen, so the hair line must not stay set.
    painter.setPen(Qt::black);
}

void LabelSheet::drawCode(QPainter& painter, double dotsPerMm, int label) const
{
    const DataMatrix& symbol = symbolOf(label);
    if (symbol.isEmpty())
        return;
    const double module = moduleMm(label);
    // codeRect includes the quiet zone, so the first module starts one module in from its corner.
    const QPointF origin = codeRect(label).topLeft() + QPointF(kQuietModules, kQuietModules) * module;
    painter.save();
    // An outline would make the dark modules wider than their share of the grid.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // One rectangle per run of dark modules in a row: fewer, abutting shapes.
    for (int row = 0; row < symbol.size; ++row)
        for (int column = 0; column < symbol.size;) {
            if (!symbol.at(row, column)) {
                ++column;
                continue;
            }
            int end = column;
            // Stops at the first light module or the row's end: dark modules 3 to 5 give end 6 and
            // a rectangle three modules wide.
            while (end < symbol.size && symbol.at(row, end))
                ++end;
            const QRectF run(origin + QPointF(column, row) * module, QSizeF((end - column) * module, module));
            painter.drawRect(QRectF(run.topLeft() * dotsPerMm, run.size() * dotsPerMm));
            column = end;
        }
    painter.restore();
}

bool LabelSheet::paint(QPainter& painter, QPrinter& printer, int before, int total, const SheetProgress& progress) const
{
    const double dotsPerMm = printer.resolution() / 25.4;
    FittedLabel fitted;
    for (int label = 0; label < count(); ++label) {
        // The first label needs no new page, since printAll has already opened one for each sheet.
        if (label > 0 && pageOf(label) != pageOf(label - 1))
            printer.newPage();
        const bool withCode = size_t(label) < codes_.size();
        if (label == 0 || labels_[label] != labels_[label - 1] || withCode)
            fitted = fitLabel(labels_[label], layout_, linesRect(label).width());
        if (withCode)
            drawCode(painter, dotsPerMm, label);
        drawLabel(painter, dotsPerMm, linesRect(label), fitted);
        if (layout_.cutMarks)
            drawCutMarks(painter, dotsPerMm, labelRect(label));
        // Counts over the whole run and reports at every hundredth label: after 150 earlier
        // labels, the 50th here reports 200. A run of fewer than 100 labels makes no report.
        if (progress && (before + label + 1) % 100 == 0 && !progress(before + label + 1, total))
            return false;
    }
    return true;
}

bool LabelSheet::printAll(QPrinter& printer, const std::vector<const LabelSheet*>& sheets, const SheetProgress& progress)
{
    std::vector<const LabelSheet*> filled;
    int total = 0;
    // Empty sheets are dropped first, as each would otherwise put out a blank page.
    for (const LabelSheet* sheet : sheets)
        if (sheet->count() > 0) {
            filled.push_back(sheet);
            total += sheet->count();
        }
    if (filled.empty())
        return false;
    filled.front()->preparePrinter(printer); // whatever paper the printer had, the sheet is the layout's
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    int drawn = 0;
    for (const LabelSheet* sheet : filled) {
        if (sheet != filled.front()) {
            // The paper is set before newPage so that the new page already has this sheet's size.
            sheet->preparePrinter(printer);
            printer.newPage();
        }
        // Translations add up, so the shift of the sheet before is cleared first.
        painter.resetTransform();
        // Lengths count from the paper's edge even where the printer keeps a margin.
        painter.translate(printer.paperRect(QPrinter::DevicePixel).topLeft()
                          - printer.pageRect(QPrinter::DevicePixel).topLeft());
        painter.setPen(Qt::black);
        if (!sheet->paint(painter, printer, drawn, total, progress)) {
            painter.end();
            return false;
        }
        drawn += sheet->count();
    }
    painter.end();
    return true;
}

bool LabelSheet::print(QPrinter& printer, const SheetProgress& progress) const
{
    return printAll(printer, {this}, progress);
}

bool LabelSheet::writePdf(const QString& path, const SheetProgress& progress) const
{
    return writePdf(path, {this}, progress);
}

bool LabelSheet::writePdf(const QString& path, const std::vector<const LabelSheet*>& sheets,
                          const SheetProgress& progress)
{
    return output::writePdf(path, [&sheets, &progress](QPrinter& pdf) { return printAll(pdf, sheets, progress); });
}

} // namespace output::labels
