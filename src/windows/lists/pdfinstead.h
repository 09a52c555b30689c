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
bool offerPdfInstead(const QString& why, const QString& path, const std::function<bool(const QString&)>& write,
                     QWidget* parent);

} // namespace windows
