#include "labelsheet.h"

#include "output/printing/pdffile.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace output::labels {

LabelSheet::LabelSheet(LabelLayout layout, QStringList lines, int count)
    : layout_(std::move(layout)), lines_(std::move(lines)), count_(std::max(count, 0))
{
}

int LabelSheet::pageCount() const
{
    const int perPage = layout_.perRow * layout_.rowsPerPage();
    return (count_ + perPage - 1) / perPage;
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

void LabelSheet::preparePrinter(QPrinter& printer) const
{
    const double shortSide = std::min(layout_.pageWidth, layout_.pageHeight);
    const double longSide = std::max(layout_.pageWidth, layout_.pageHeight);
    const QPageSize paper(QSizeF(shortSide, longSide), QPageSize::Millimeter);
    const auto orientation = layout_.pageWidth > layout_.pageHeight ? QPageLayout::Landscape : QPageLayout::Portrait;
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(paper, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

bool LabelSheet::print(QPrinter& printer) const
{
    preparePrinter(printer); // whatever paper the printer had, the sheet is the layout's
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Lengths count from the paper's edge even where the printer keeps a margin.
    painter.translate(printer.paperRect(QPrinter::DevicePixel).topLeft() - printer.pageRect(QPrinter::DevicePixel).topLeft());
    QFont font(layout_.fontFamily);
    font.setPointSizeF(layout_.fontSize);
    // Letter by letter, without ligatures: the PDF of a sheet then reads back
    // (and searches) as the text that was printed.
    font.setStyleStrategy(QFont::PreferNoShaping);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const double dotsPerMm = printer.resolution() / 25.4;
    const auto dots = [dotsPerMm](const QRectF& mm) {
        return QRectF(mm.x() * dotsPerMm, mm.y() * dotsPerMm, mm.width() * dotsPerMm, mm.height() * dotsPerMm);
    };
    const double pitch = QFontMetricsF(font, &printer).lineSpacing();
    const Qt::Alignment across = layout_.alignment == Alignment::Center ? Qt::AlignHCenter : Qt::AlignLeft;
    for (int label = 0; label < count_; ++label) {
        if (label > 0 && pageOf(label) != pageOf(label - 1))
            printer.newPage();
        const QRectF text = dots(labelRect(label).adjusted(layout_.padding, layout_.padding, -layout_.padding,
                                                            -layout_.padding));
        // A line of wide letters stops at the label's edge instead of running into the next one.
        painter.setClipRect(text);
        for (int line = 0; line < lines_.size(); ++line)
            painter.drawText(QRectF(text.left(), text.top() + line * pitch, text.width(), pitch),
                             across | Qt::AlignTop | Qt::TextSingleLine, lines_.at(line));
    }
    painter.end();
    return true;
}

bool LabelSheet::writePdf(const QString& path) const
{
    return output::writePdf(path, [this](QPrinter& pdf) { return print(pdf); });
}

} // namespace output::labels
