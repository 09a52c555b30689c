/*
 * Lays out list lines on a QPrinter, with one painting routine for paper and PDF. listFont picks
 * the face, printListLines breaks the pages and places the tabs, and writeListPdf runs it inside
 * writePdf, turning its exception into a plain false.
 */
#include "listprinting.h"

#include "output/printing/pdffile.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace output {

QFont listFont(ListFace face)
{
    const bool fixed = face == ListFace::CourierNew;
    const QString wanted = fixed ? QStringLiteral("Courier New") : QStringLiteral("Calibri");
    const QString twin = fixed ? QStringLiteral("Liberation Mono") : QStringLiteral("Carlito");
    const QStringList families = QFontDatabase::families();
    QString family = wanted;
    // With neither face installed the wanted name stays, and the style hint and fixed pitch below
    // guide Qt's choice of a substitute.
    if (!families.contains(wanted, Qt::CaseInsensitive) && families.contains(twin, Qt::CaseInsensitive))
        family = twin;
    QFont font(family, 10);
    font.setStyleHint(fixed ? QFont::TypeWriter : QFont::SansSerif);
    font.setFixedPitch(fixed);
    return font;
}

void printListLines(QPrinter& printer, const QStringList& lines, const QFont& font)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw ListPrintError(cannotStartText(printer));
    // Letter by letter, without ligatures, as the labels: a PDF of the list
    // then reads back (and searches) as the names that were printed.
    QFont letters = font;
    letters.setStyleStrategy(QFont::PreferNoShaping);
    painter.setFont(letters);
    // This clip is what cuts a long line at the page edge; nothing wraps.
    painter.setClipRect(QRectF(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size()));
    // Measured on the printer with the unshaped font, so the advances match what is drawn.
    const QFontMetricsF metrics(letters, painter.device());
    const qreal lineHeight = metrics.lineSpacing();
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    const qreal tabStop = 8 * metrics.averageCharWidth();

    qreal y = 0;
    for (const QString& line : lines) {
        // With a height of 1000 and lines of 300, three fit and the fourth, which would end at
        // 1200, opens a new page. The test on y keeps a line taller than the page from leaving a
        // blank page before it.
        if (y + lineHeight > page.height() && y > 0) {
            if (!printer.newPage())
                throw ListPrintError(QStringLiteral("La stampante \"%1\" ha rifiutato una nuova pagina.")
                                         .arg(printer.printerName()));
            y = 0;
        }
        // Each piece between tabs starts at the next stop after the text before it.
        qreal x = 0;
        const QStringList pieces = line.split(u'\t');
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            // With stops every 80, text ending at 50 moves to 80, and text ending exactly at 80
            // moves on to 160. A leading tab gives an empty first piece, so its text starts at 80.
            if (i > 0)
                x = (std::floor(x / tabStop) + 1) * tabStop;
            if (!pieces[i].isEmpty() && x < page.width()) {
                // drawText takes the baseline, hence the ascent added to the line's top.
                painter.drawText(QPointF(x, y + metrics.ascent()), pieces[i]);
                x += metrics.horizontalAdvance(pieces[i]);
            }
        }
        y += lineHeight;
    }
    if (!painter.end())
        throw ListPrintError(QStringLiteral("La stampante \"%1\" non ha portato a termine la stampa.")
                                 .arg(printer.printerName()));
}

bool writeListPdf(const QString& path, const QPageLayout& layout, const QStringList& lines, const QFont& font)
{
    return writePdf(path, [&](QPrinter& pdf) {
        // Set before painting begins, because printListLines reads its page size from the printer.
        pdf.setPageLayout(layout);
        try {
            printListLines(pdf, lines, font);
        } catch (const ListPrintError&) {
            // False makes writePdf remove its partial file; an exception passing through would
            // skip that.
            return false;
        }
        return true;
    });
}

} // namespace output
