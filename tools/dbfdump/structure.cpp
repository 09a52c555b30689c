/*
 * Turns an open table into a plain text listing without changing the table. describeStructure
 * writes five header lines, then one line per field in schema order, so the output can be read or
 * compared line by line. Each field line ends with its flags twice: the raw byte from hexByte,
 * then the words flagWords finds for it, if there are any.
 */
#include "structure.h"

#include "platform/dbf/table.h"

#include <QStringList>

namespace vdbf {
namespace {

// Padding comes after the conversion, so 3 gives 0x03 and 245 gives 0xF5; the prefix is added last
// and keeps its small x.
QString hexByte(int value)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(2, u'0');
}

QString flagWords(const dbf::Field& field)
{
    QStringList words;
    if (field.flags & dbf::FlagSystem)
        words << QStringLiteral("system");
    if (field.flags & dbf::FlagNullable)
        words << QStringLiteral("nullable");
    // Autoincrement is tested first, so such a field is not also called binary even when that flag
    // is set.
    if (field.isAutoIncrement())
        words << QStringLiteral("autoincrement next %1 step %2").arg(field.autoNext).arg(field.autoStep);
    else if (field.flags & dbf::FlagBinary)
        words << QStringLiteral("binary");
    return words.join(u' ');
}

} // namespace

QString describeStructure(const dbf::Table& table)
{
    const dbf::Schema& schema = table.schema();
    QString text;
    text += QStringLiteral("version: %1\n").arg(hexByte(table.version()));
    text += QStringLiteral("code page: %1\n").arg(table.codePage().number());
    text += QStringLiteral("records: %1\n").arg(table.rowCount());
    text += QStringLiteral("record length: %1\n").arg(schema.recordLength());
    text += QStringLiteral("fields: %1\n").arg(schema.count());
    for (const dbf::Field& field : schema.fields()) {
        // The negative width pads the name on the right to 11 characters; longer names are not
        // cut.
        QString line = QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(field.name, -11)
                           .arg(QChar::fromLatin1(char(field.type)))
                           .arg(field.width, 4)
                           .arg(field.decimals, 3)
                           .arg(hexByte(field.flags));
        const QString words = flagWords(field);
        if (!words.isEmpty())
            line += u' ' + words;
        text += line + u'\n';
    }
    return text;
}

} // namespace vdbf
