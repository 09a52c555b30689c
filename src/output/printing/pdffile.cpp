#include "output/printing/pdffile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

namespace output {

QString noPrinterText() { return QStringLiteral("Nessuna stampante è installata o disponibile."); }

QString cannotStartText(const QPrinter& printer)
{
    // Without any printer Qt falls back to a PDF writer that has no file to write.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
        return noPrinterText();
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("Il file PDF \"%1\" non si può scrivere.")
            .arg(QDir::toNativeSeparators(printer.outputFileName()));
    if (printer.printerName().isEmpty())
        return noPrinterText();
    return QStringLiteral("La stampante \"%1\" non riesce a iniziare la stampa.").arg(printer.printerName());
}

QString unusedPdfPath(const QString& folder, const QString& stem, bool numberFirst)
{
    const QDir dir(folder);
    if (!numberFirst && !QFileInfo::exists(dir.filePath(stem + QStringLiteral(".pdf"))))
        return dir.filePath(stem + QStringLiteral(".pdf"));
    for (int n = numberFirst ? 1 : 2;; ++n) {
        const QString path = dir.filePath(QStringLiteral("%1 %2.pdf").arg(stem).arg(n));
        if (!QFileInfo::exists(path))
            return path;
    }
}

bool writePdf(const QString& path, const std::function<bool(QPrinter&)>& paint)
{
    // Drawn beside the file and renamed once complete: a job that fails half
    // way leaves no half a PDF under the name the user is shown.
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    bool drawn = false;
    {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(part);
        drawn = paint(pdf);
    }
    if (!drawn || !QFileInfo(part).isFile() || QFileInfo(part).size() == 0) {
        QFile::remove(part);
        return false;
    }
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

} // namespace output
