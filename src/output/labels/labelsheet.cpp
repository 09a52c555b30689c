#include "labelsheet.h"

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

} // namespace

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
    return (count() + perPage - 1) / perPage;
}

int LabelSheet::pageOf(int label) const { return label / (layout_.perRow * layout_.rowsPerPage()); }

QRectF LabelSheet::labelRect(int label) const
{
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

std::vector<int> LabelSheet::labelsNotWhole() const
{
    std::vector<int> numbers;
    bool lastWhole = true;
    for (int label = 0; label < count(); ++label) {
        if (label == 0 || labels_[label] != labels_[label - 1])
            lastWhole = fitLabel(labels_[label], layout_).whole();
        if (!lastWhole)
            numbers.push_back(label);
    }
    return numbers;
}

void LabelSheet::preparePrinter(QPrinter& printer) const
{
    const double shortSide = std::min(layout_.pageWidth, layout_.pageHeight);
    const double longSide = std::max(layout_.pageWidth, layout_.pageHeight);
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
        painter.translate(left * dotsPerMm, (text.top() + line.baselineMm) * dotsPerMm);
        painter.scale(line.stretch, 1);
        painter.drawText(QPointF(0, 0), line.text);
        painter.restore();
    }
}

void LabelSheet::drawCutMarks(QPainter& painter, double dotsPerMm, const QRectF& box) const
{
    painter.setPen(QPen(Qt::black, kMarkWidthMm * dotsPerMm, Qt::SolidLine, Qt::FlatCap));
    const double near = kMarkOffsetMm;
    const double far = kMarkOffsetMm + kMarkLengthMm;
    for (const QPointF& corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        const double across = corner.x() == box.left() ? -1 : 1;
        const double down = corner.y() == box.top() ? -1 : 1;
        painter.drawLine(QPointF(corner.x() + across * near, corner.y()) * dotsPerMm,
                         QPointF(corner.x() + across * far, corner.y()) * dotsPerMm);
        painter.drawLine(QPointF(corner.x(), corner.y() + down * near) * dotsPerMm,
                         QPointF(corner.x(), corner.y() + down * far) * dotsPerMm);
    }
    painter.setPen(Qt::black);
}

bool LabelSheet::print(QPrinter& printer, const SheetProgress& progress) const
{
    preparePrinter(printer); // whatever paper the printer had, the sheet is the layout's
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Lengths count from the paper's edge even where the printer keeps a margin.
    painter.translate(printer.paperRect(QPrinter::DevicePixel).topLeft() - printer.pageRect(QPrinter::DevicePixel).topLeft());
    painter.setPen(Qt::black);
    const double dotsPerMm = printer.resolution() / 25.4;
    FittedLabel fitted;
    for (int label = 0; label < count(); ++label) {
        if (label > 0 && pageOf(label) != pageOf(label - 1))
            printer.newPage();
        if (label == 0 || labels_[label] != labels_[label - 1])
            fitted = fitLabel(labels_[label], layout_);
        drawLabel(painter, dotsPerMm, textRect(label), fitted);
        if (layout_.cutMarks)
            drawCutMarks(painter, dotsPerMm, labelRect(label));
        if (progress && (label + 1) % 100 == 0 && !progress(label + 1, count())) {
            painter.end();
            return false;
        }
    }
    painter.end();
    return true;
}

bool LabelSheet::writePdf(const QString& path, const SheetProgress& progress) const
{
    return output::writePdf(path, [this, &progress](QPrinter& pdf) { return print(pdf, progress); });
}

} // namespace output::labels
