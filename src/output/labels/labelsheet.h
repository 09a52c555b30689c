#pragma once
#include "labellayout.h"

#include <QRectF>
#include <QStringList>

class QPrinter;

namespace output::labels {

// A print run of equal labels through one layout: the rows of labels fill the
// pages from the top left, one label per record of the print list.
class LabelSheet {
public:
    // lines: the five printed lines of the label; count: labels to print.
    LabelSheet(LabelLayout layout, QStringList lines, int count);

    const LabelLayout& layout() const { return layout_; }
    int count() const { return count_; }
    int pageCount() const;
    // Page (from 0) and place on it, in millimetres from the paper's top left.
    int pageOf(int label) const;
    QRectF labelRect(int label) const;

    // The layout's paper on the printer, the page drawn from the paper's edge.
    void preparePrinter(QPrinter& printer) const;
    // Prints every label on the layout's paper; false when the printer could not start (no pages).
    bool print(QPrinter& printer) const;
    // The same sheet in a new PDF file at path, at full size (printed at
    // 100 % it gives the labels their sizes); false when it cannot be written.
    bool writePdf(const QString& path) const;

private:
    LabelLayout layout_;
    QStringList lines_;
    int count_;
};

} // namespace output::labels
