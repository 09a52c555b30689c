/*
 * Joins the build tool to the table library: it creates tables, appends rows and converts source
 * text to field values. A TableError is rethrown as BuildFailure with the table name or the origin
 * of the row in front, so that callers deal with one kind of error.
 */
#include "tables.h"
#include "failure.h"

#include "data/layouts.h"

#include <QDate>
#include <QDir>

namespace builddata {

std::unique_ptr<dbf::Table> createShippedTable(const QString& dataDir, const QString& name)
{
    try {
        return data::createTable(name, QDir(dataDir).filePath(name + QStringLiteral(".dbf")));
    } catch (const dbf::TableError& error) {
        throw BuildFailure(QStringLiteral("%1: %2").arg(name, error.message()));
    }
}

void appendRow(dbf::Table& table, const dbf::RowValues& values, const QString& where)
{
    try {
        table.append(values);
    } catch (const dbf::TableError& error) {
        throw BuildFailure(QStringLiteral("%1: %2").arg(where, error.message()));
    }
}

QVariant valueFromText(const dbf::Field& field, const QString& text)
{
    const QString value = text.trimmed();
    // A blank memo goes on to the switch and is returned as its text, not as null.
    if (value.isEmpty() && field.type != dbf::FieldType::Memo)
        return {};
    // Builds the exception without throwing it, so that each throw stands visibly in its own case.
    const auto refuse = [&] {
        return BuildFailure(QStringLiteral("valore \"%1\" non valido per il campo %2").arg(text, field.name));
    };
    switch (field.type) {
    case dbf::FieldType::Logical: {
        static const QStringList yes{"t", ".t.", "y", "s", "1", "true"};
        static const QStringList no{"f", ".f.", "n", "0", "false"};
        if (yes.contains(value.toLower()))
            return true;
        if (no.contains(value.toLower()))
            return false;
        throw refuse();
    }
    case dbf::FieldType::Numeric:
    case dbf::FieldType::Float:
    case dbf::FieldType::Double:
    case dbf::FieldType::Currency: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            throw refuse();
        return number;
    }
    case dbf::FieldType::Integer: {
        bool ok = false;
        // Whole numbers only: 12.5 is refused, as is a value outside the range of int.
        const int number = value.toInt(&ok);
        if (!ok)
            throw refuse();
        return number;
    }
    case dbf::FieldType::Date: {
        // The slashes keep the two formats apart: 03/04/2020 is 3 April, and 20200403 fails here
        // and is read by the second attempt as the same day.
        QDate date = QDate::fromString(value, QStringLiteral("dd/MM/yyyy"));
        if (!date.isValid())
            date = QDate::fromString(value, QStringLiteral("yyyyMMdd"));
        if (!date.isValid())
            throw refuse();
        return date;
    }
    case dbf::FieldType::Memo:
        return text;
    default:
        return text; // character fields keep their leading blanks; padding is the table's
    }
}

} // namespace builddata
