#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace windows {

// A print that cannot go on paper (no printer, or the printer refused the
// job): the user is told why, in a warning that offers the PDF instead, at
// path in the folder Liste. Yes writes it with write (false when it could not
// be written, which is told too) and opens the written file with the shell.
// True when the PDF was written.
// Writes the PDF at path in the folder Liste with write and opens it with the
// shell; a file that could not be written is told. True when it was written.
bool savePdf(const QString& path, const std::function<bool(const QString&)>& write, QWidget* parent);

bool offerPdfInstead(const QString& why, const QString& path, const std::function<bool(const QString&)>& write,
                     QWidget* parent);

} // namespace windows
