#pragma once
#include <QString>
#include <functional>

class QPrinter;

namespace output {

// Why a print could not start, as the user is told: a machine without a
// printer, or a printer (named when it has a name) that refused the job.
QString noPrinterText();
QString cannotStartText(const QPrinter& printer);

// A file in folder that holds nothing yet, so that no PDF saved before is
// overwritten: "<stem>.pdf", else "<stem> 2.pdf", "<stem> 3.pdf", …; with
// numberFirst the count starts at once: "<stem> 1.pdf", "<stem> 2.pdf", ….
QString unusedPdfPath(const QString& folder, const QString& stem, bool numberFirst);

// Writes what paint draws (false when it could not draw) into a PDF file at
// path, at 1200 dots per inch; the file appears whole or not at all. False
// when it could not be written.
bool writePdf(const QString& path, const std::function<bool(QPrinter&)>& paint);

} // namespace output
