#pragma once
#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

namespace output::labels {

struct LabelLayout;

// Lines narrower than this share of their width are no longer read easily.
inline constexpr double kNarrowestStretch = 0.8;

// How one line is drawn so that it stays inside its label: at the label's
// size, condensed across, then smaller down to the layout's minimum.
struct FittedLine {
    QString text; // the whole line, or only the letters that fit when it cannot
    double pointSize = 0;
    double stretch = 1; // horizontal scale, kNarrowestStretch to 1
    double widthMm = 0; // as drawn
    double baselineMm = 0; // below the top of the label's text area
    bool whole = true;
};

// A label's lines fitted to one layout. Lines past the ones a label holds
// are counted, never drawn.
struct FittedLabel {
    std::vector<FittedLine> lines;
    double pitchMm = 0; // from one line's top to the next
    double pointSize = 0; // the size of a line that needs no reduction
    int linesLeftOut = 0;
    bool whole() const;
    // Numbers (from 0) of the label's lines that would not print whole,
    // those past the last printed one included.
    std::vector<int> linesNotWhole() const;
};

// Width in millimetres of text in font at pointSize, without hinting: the
// width a PDF or a printer gives it.
double textWidthMm(const QFont& font, double pointSize, const QString& text);

FittedLine fitLine(const QString& line, const QFont& font, double pointSize, double minPointSize, double widthMm);

// The font a layout prints in, as the sheet draws it.
QFont labelFont(const LabelLayout& layout);

// lines: every line of the label text, as labelLines gives them; the text
// takes widthMm across (the label less its padding when not given).
FittedLabel fitLabel(const QStringList& lines, const LabelLayout& layout, double widthMm = -1);

} // namespace output::labels
