#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace output::labels {

enum class Alignment { Left, Center };

// One label layout (etichL5F4Left ... etichL5F6Center): a sheet of equal
// labels in rows, read from a file beside the program. Lengths in millimetres.
struct LabelLayout {
    QString name;
    double pageWidth = 0;
    double pageHeight = 0;
    double marginLeft = 0;
    double marginTop = 0;
    double labelWidth = 0;
    double labelHeight = 0;
    double padding = 0; // between the label's edge and its text
    double gapAcross = 0;
    double gapDown = 0;
    int perRow = 0;
    QString fontFamily;
    double fontSize = 0; // points, 3.5 to 6
    // A line too wide for its label is condensed and then drawn smaller,
    // down to this size (points; the font size when the file gives none).
    double minFontSize = 0;
    // Hair-line marks at each label's corners, outside it, to cut along.
    bool cutMarks = false;
    Alignment alignment = Alignment::Left;

    // Rows of labels that one page holds.
    int rowsPerPage() const;
};

// The layout of an alignment and a type size (4, 5 or 6).
QString layoutName(Alignment alignment, int typeSize);
// Labels per row of a type size: 8, 7, 6 for the sizes 4, 5, 6.
int labelsPerRow(int typeSize);

// Body sizes a layout file may give, in points.
inline constexpr double kSmallestFontSize = 3.5;
inline constexpr double kLargestFontSize = 6;

// The small pin-label layouts, beside the six of the type sizes, smallest first.
QStringList smallLayoutNames();

// A layout from the text of its file; nullopt when the text is not a whole,
// sensible layout (a label wider than the page, no labels per row...).
std::optional<LabelLayout> parseLayout(const QByteArray& text);

// The copy of a layout that the program carries; nullopt for an unknown name.
std::optional<LabelLayout> builtInLayout(const QString& name);
QByteArray builtInLayoutText(const QString& name);

struct LayoutChoice {
    LabelLayout layout;
    QString problem; // Italian, for a message box; empty when the file was read
};

// The layout file appFolder/<name>.json. A missing file is put there from the
// program's copy (when the folder takes it) so that the user finds it; a file
// that cannot be read or makes no sense gives the program's copy and a problem.
LayoutChoice loadLayout(const QString& appFolder, const QString& name);

} // namespace output::labels
