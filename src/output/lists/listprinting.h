#pragma once
#include <QFont>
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

class ListPrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Prints the lines one under the other from the top of the printable area,
// a new page when one is full; a tab moves to the next stop every eight
// average characters. Lines too long for the page are cut at its edge.
// Throws ListPrintError when the printer cannot start.
void printListLines(QPrinter& printer, const QStringList& lines, const QFont& font);

} // namespace output
