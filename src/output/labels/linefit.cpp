#include "linefit.h"

#include "labellayout.h"
#include "labeltext.h"

#include <QFontMetricsF>
#include <algorithm>

namespace output::labels {

namespace {

// Measured in a large pixel size, widths scale with the size and carry no rounding.
constexpr int kMeasureSize = 1000;
constexpr double kMmPerPoint = 25.4 / 72.0;
// A hundredth of the width kept free: the writer places each glyph on its own grid.
constexpr double kSafety = 0.99;
constexpr double kEmShareOfStrip = 0.95;

QFont measuringFont(const QFont& font)
{
    QFont measured(font);
    measured.setPixelSize(kMeasureSize);
    measured.setHintingPreference(QFont::PreferNoHinting);
    return measured;
}

} // namespace

bool FittedLabel::whole() const
{
    return linesLeftOut == 0 && std::all_of(lines.begin(), lines.end(), [](const FittedLine& l) { return l.whole; });
}

std::vector<int> FittedLabel::linesNotWhole() const
{
    std::vector<int> numbers;
    for (int line = 0; line < int(lines.size()); ++line)
        if (!lines[line].whole)
            numbers.push_back(line);
    for (int extra = 0; extra < linesLeftOut; ++extra)
        numbers.push_back(int(lines.size()) + extra);
    return numbers;
}

double textWidthMm(const QFont& font, double pointSize, const QString& text)
{
    const QFontMetricsF metrics(measuringFont(font));
    return metrics.horizontalAdvance(text) / kMeasureSize * pointSize * kMmPerPoint;
}

FittedLine fitLine(const QString& text, const QFont& font, double pointSize, double minPointSize, double widthMm)
{
    // Blanks at a line's end print nothing (the locality line ends with one).
    QString line = text;
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    FittedLine fitted{line, pointSize, 1, textWidthMm(font, pointSize, line), true};
    const double room = widthMm * kSafety;
    if (fitted.widthMm <= room)
        return fitted;
    if (fitted.widthMm * kNarrowestStretch <= room) {
        fitted.stretch = room / fitted.widthMm;
        fitted.widthMm = room;
        return fitted;
    }
    fitted.stretch = kNarrowestStretch;
    // Widths grow with the size: the size at which the condensed line just fits.
    const double size = std::max(minPointSize, pointSize * room / (fitted.widthMm * kNarrowestStretch));
    fitted.pointSize = std::min(size, pointSize);
    fitted.widthMm = textWidthMm(font, fitted.pointSize, line) * kNarrowestStretch;
    if (fitted.widthMm <= room)
        return fitted;
    // Too long even so: the letters that fit, and the line is told as not whole.
    fitted.whole = false;
    const QFontMetricsF metrics(measuringFont(font));
    const double perUnit = fitted.pointSize * kMmPerPoint * kNarrowestStretch / kMeasureSize;
    qsizetype count = line.size();
    while (count > 0 && metrics.horizontalAdvance(line.left(count)) * perUnit > room)
        --count;
    if (count > 0 && line.at(count - 1).isHighSurrogate())
        --count;
    fitted.text = line.left(count);
    fitted.widthMm = metrics.horizontalAdvance(fitted.text) * perUnit;
    return fitted;
}

QFont labelFont(const LabelLayout& layout)
{
    QFont font(layout.fontFamily);
    // Letter by letter, without ligatures: the PDF of a sheet then reads back
    // (and searches) as the text that was printed.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

FittedLabel fitLabel(const QStringList& lines, const LabelLayout& layout, double widthMm)
{
    FittedLabel fitted;
    const QFont font = labelFont(layout);
    const double innerWidth = widthMm >= 0 ? widthMm : layout.labelWidth - 2 * layout.padding;
    const double innerHeight = layout.labelHeight - 2 * layout.padding;
    const QFontMetricsF metrics(measuringFont(font));
    const double spacingMm = metrics.lineSpacing() / kMeasureSize * layout.fontSize * kMmPerPoint;
    fitted.pitchMm = std::min(spacingMm, innerHeight / kPrintedLines);
    // Each line's em square stays within its own strip of the label, with a
    // little to spare for the descent a PDF reader takes from the font file.
    fitted.pointSize = std::min(layout.fontSize, kEmShareOfStrip * fitted.pitchMm / kMmPerPoint);
    const double descentShare = metrics.descent() / kMeasureSize;
    const qsizetype printed = std::min<qsizetype>(lines.size(), kPrintedLines);
    for (qsizetype line = 0; line < printed; ++line) {
        FittedLine fittedLine = fitLine(lines.at(line), font, fitted.pointSize,
                                        std::min(layout.minFontSize, fitted.pointSize), innerWidth);
        // The em square in the middle of the line's strip, the baseline a descent above its foot.
        const double emMm = fittedLine.pointSize * kMmPerPoint;
        fittedLine.baselineMm = line * fitted.pitchMm + (fitted.pitchMm + emMm) / 2 - descentShare * emMm;
        fitted.lines.push_back(std::move(fittedLine));
    }
    fitted.linesLeftOut = int(lines.size() - printed);
    return fitted;
}

} // namespace output::labels
