/*
 * Reads and writes a one-row table through its first row that is not deleted, creating that row at
 * the first real change.
 */
#include "model/userrow.h"

#include "model/entrycheck.h"

namespace model {

UserRow::UserRow(dbf::Table& user) : user_(user) {}

int UserRow::findRow() const
{
    for (int row = 0; row < user_.rowCount(); ++row)
        if (!user_.isDeleted(row))
            return row;
    return -1;
}

int UserRow::ensureRow()
{
    const int row = findRow();
    return row >= 0 ? row : user_.append();
}

QString UserRow::value(QStringView field) const
{
    const int row = findRow();
    if (row < 0)
        return QString();
    // requireField runs only once a row exists, so without a row the field name goes unchecked.
    QString text = user_.value(row, user_.requireField(field)).toString();
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

int UserRow::width(QStringView field) const
{
    return user_.schema().fields().at(user_.requireField(field)).width;
}

std::optional<QString> UserRow::set(QStringView field, const QString& text)
{
    const int column = user_.requireField(field);
    if (std::optional<QString> refusal = checkEntry(user_, column, text))
        return refusal;
    // With no row, value() is empty, so setting an empty text appends nothing. The stored side is
    // trimmed, so text that differs only by trailing spaces is still written.
    if (value(field) == text)
        return std::nullopt;
    user_.setValue(ensureRow(), column, text);
    return std::nullopt;
}

} // namespace model
