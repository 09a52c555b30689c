#pragma once
#include <QFont>
#include <QPageLayout>
#include <QStringList>
#include <stdexcept>

class QPrinter;

namespace output {

// The faces of the printed lists, 10 points: Calibri for the collection list,
// Courier New (fixed pitch, so the aligned columns stay aligned) for the
// checklist list. Where the face is missing, its metric-compatible twin
// (Carlito, Liberation Mono) keeps the lines as long as on Windows.
enum class ListFace { Calibri, CourierNew };
QFont listFont(ListFace face);

// A print that could not start or finish; what() is the Italian text the user is shown.
class ListPrintError : public std::runtime_error {
public:
    explicit ListPrintError(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// Prints the lines one under the other from the top of the printable area,
// a new page when one is full; a tab moves to the next stop every eight
// average characters. Lines too long for the page are cut at its edge.
// Throws ListPrintError when the printer cannot start or finish.
void printListLines(QPrinter& printer, const QStringList& lines, const QFont& font);

// The same pages in a new PDF file at path, on the paper and margins of
// layout. False when the file cannot be written.
bool writeListPdf(const QString& path, const QPageLayout& layout, const QStringList& lines, const QFont& font);

} // namespace output
