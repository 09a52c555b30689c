#include "listprinting.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextOption>

namespace output {

QFont listFont(ListFace face)
{
    const bool fixed = face == ListFace::CourierNew;
    const QString wanted = fixed ? QStringLiteral("Courier New") : QStringLiteral("Calibri");
    const QString twin = fixed ? QStringLiteral("Liberation Mono") : QStringLiteral("Carlito");
    const QStringList families = QFontDatabase::families();
    QString family = wanted;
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
        throw ListPrintError("the printer \"" + printer.printerName().toStdString() + "\" cannot start printing");
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const qreal lineHeight = metrics.lineSpacing();
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(8 * metrics.averageCharWidth());

    qreal y = 0;
    for (const QString& line : lines) {
        if (y + lineHeight > page.height() && y > 0) {
            if (!printer.newPage())
                throw ListPrintError("the printer refused a new page");
            y = 0;
        }
        if (!line.isEmpty()) {
            painter.save();
            painter.setClipRect(QRectF(0, y, page.width(), lineHeight));
            painter.drawText(QRectF(0, y, page.width() * 4, lineHeight), line, option);
            painter.restore();
        }
        y += lineHeight;
    }
    if (!painter.end())
        throw ListPrintError("the printer did not finish the job");
}

} // namespace output
