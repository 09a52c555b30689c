#pragma once
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

namespace output {

// An Excel 5.0 (BIFF5) workbook built cell by cell, text in Windows-1252.
// Cells go to the sheet added last; rows count from 0 within each sheet.
class BiffWorkbook {
public:
    // Rows one BIFF5 sheet can hold.
    static constexpr int kRowsPerSheet = 16384;

    void addSheet(const QString& name);
    void text(int row, int column, QStringView value);
    void number(int row, int column, double value);
    void date(int row, int column, QDate value);
    void dateTime(int row, int column, const QDateTime& value);
    void logical(int row, int column, bool value);

    // The workbook stream: the globals (BOF, CODEPAGE, WINDOW1, five FONT,
    // FORMAT, 15 style XF and the cell XF, STYLE, BOUNDSHEET, EOF), then each
    // sheet (BOF, INDEX, DIMENSIONS, the cells, WINDOW2, EOF).
    QByteArray workbookStream() const;
    // The whole file: the workbook stream inside its compound document.
    QByteArray fileBytes() const;

private:
    struct Sheet {
        QByteArray name; // Windows-1252
        QByteArray cells;
        int rows = 0;
        int columns = 0;
    };
    Sheet& current();
    void cellHeader(quint16 record, quint16 length, int row, int column, quint16 format);

    std::vector<Sheet> sheets_;
};

// Excel's day number of a date (1 = 1 January 1900, with its 29 February 1900).
double excelSerial(QDate date);

} // namespace output
