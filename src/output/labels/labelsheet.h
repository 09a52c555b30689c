#pragma once
#include "datamatrix.h"
#include "labellayout.h"

#include <QRectF>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QPrinter;

namespace output::labels {

struct FittedLabel;

// Told how many labels are drawn; false stops the run.
using SheetProgress = std::function<bool(int drawn, int total)>;

// A print run of labels through one layout: the rows of labels fill the
// pages from the top left, in the order given. Every line is drawn whole
// inside its label, condensed or smaller when it needs to be; what cannot fit
// even so is left out, never drawn over the label's edge.
class LabelSheet {
public:
    // lines: the lines of one label (labelLines); count: copies of it.
    LabelSheet(LabelLayout layout, QStringList lines, int count);
    // One label per entry, each the lines of its text.
    LabelSheet(LabelLayout layout, std::vector<QStringList> labels);

    const LabelLayout& layout() const { return layout_; }
    int count() const { return int(labels_.size()); }
    int pageCount() const;
    // Page (from 0) and place on it, in millimetres from the paper's top left.
    int pageOf(int label) const;
    QRectF labelRect(int label) const;
    // The text area of a label: its box less the layout's padding.
    QRectF textRect(int label) const;

    // Catalogue labels: each label draws its code (an occurrenceID) as a Data
    // Matrix at its left, its lines beside it. Codes go with the labels in order.
    void setCodes(std::vector<QByteArray> codes) { codes_ = std::move(codes); symbols_.clear(); }
    // The code's square on a label, its quiet zone included; empty without a code.
    QRectF codeRect(int label) const;
    // The side of one module of a label's code, in millimetres.
    double moduleMm(int label) const;

    // Numbers (from 0) of the labels with a line that does not print whole or
    // with more lines than a label holds.
    std::vector<int> labelsNotWhole() const;

    // The layout's paper on the printer, the page drawn from the paper's edge.
    void preparePrinter(QPrinter& printer) const;
    // Prints every label on the layout's paper; false when the printer could
    // not start (no pages) or progress stopped the run.
    bool print(QPrinter& printer, const SheetProgress& progress = {}) const;
    // The same sheet in a new PDF file at path, at full size (printed at
    // 100 % it gives the labels their sizes); false when it cannot be written.
    bool writePdf(const QString& path, const SheetProgress& progress = {}) const;
    // Several sheets one after the other in one run, each from a new page on its own paper.
    static bool printAll(QPrinter& printer, const std::vector<const LabelSheet*>& sheets,
                         const SheetProgress& progress = {});
    static bool writePdf(const QString& path, const std::vector<const LabelSheet*>& sheets,
                         const SheetProgress& progress = {});

private:
    void drawLabel(QPainter& painter, double dotsPerMm, const QRectF& text, const FittedLabel& fitted) const;
    void drawCutMarks(QPainter& painter, double dotsPerMm, const QRectF& box) const;
    void drawCode(QPainter& painter, double dotsPerMm, int label) const;
    const DataMatrix& symbolOf(int label) const;
    // The text area of a label beside its code.
    QRectF linesRect(int label) const;
    // Draws every label after `before` others; false when progress stopped.
    bool paint(QPainter& painter, QPrinter& printer, int before, int total, const SheetProgress& progress) const;

    LabelLayout layout_;
    std::vector<QStringList> labels_;
    std::vector<QByteArray> codes_;
    mutable std::vector<std::optional<DataMatrix>> symbols_; // encoded when first drawn
};

} // namespace output::labels
