/*
 * Runs external programs and collects their output, and reduces a table to a JSON object that can
 * be compared with one from another reader. dumpTable walks the schema and the rows and passes
 * each visible value through normalised, which evens out padding, blanks and number types.
 * differences takes two such objects and reports the mismatches as text, with a tolerance for
 * numbers in rows. pythonMissing builds on runProcess and judges by its exit code alone.
 */
#include "compat_support.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <cmath>

namespace compat {

// A program that cannot be started comes back with started false and exitCode -1. One that crashes
// or is killed at the timeout also has -1, but with started true and the output it gave until
// then, so a test for exitCode 0 covers all these failures.
ProcessResult runProcess(const QString& program, const QStringList& args, int timeoutMs)
{
    ProcessResult result;
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted())
        return result;
    result.started = true;
    // With its input closed, a child that reads stdin gets end of file instead of waiting until
    // the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // kill() does not wait for the end. Without this second wait the status below could be
        // read from a process that is still running, which looks like a normal exit with code 0.
        process.waitForFinished();
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

QString scriptPath(const QString& name)
{
    return QStringLiteral(VARDELIO_SOURCE_DIR "/tests/platform/compat/") + name;
}

QString vdbfPath()
{
    return QStringLiteral(VARDELIO_BINARY_DIR "/tools/vdbf" VARDELIO_EXE_SUFFIX);
}

std::optional<QString> pythonMissing()
{
    if (!QFile::exists(python))
        return QStringLiteral("%1 is not installed").arg(python);
    // One process imports both modules, so if either is missing the exit code is non-zero and err
    // holds python's own message.
    const ProcessResult probe = runProcess(python, {QStringLiteral("-c"), QStringLiteral("import dbf, dbfread")});
    if (probe.exitCode != 0)
        return QStringLiteral("python3-dbf or python3-dbfread missing: %1").arg(QString::fromUtf8(probe.err));
    return std::nullopt;
}

QJsonValue normalised(const dbf::Field& field, const QVariant& value)
{
    using dbf::FieldType;
    // Memos leave before the trimming below, so blanks at their end count as content.
    if (field.isMemo())
        return value.toString();
    if (value.isNull()) {
        // Blank as the python readers see it: binary numbers are zeros on disk.
        switch (field.type) {
        case FieldType::Char:
        case FieldType::Varchar:
            return QString();
        case FieldType::Integer:
        case FieldType::Double:
        case FieldType::Currency:
            return 0;
        default:
            return QJsonValue::Null;
        }
    }
    switch (field.type) {
    case FieldType::Char:
    case FieldType::Varchar: {
        QString text = value.toString();
        // The padding of a fixed-width field goes, blanks inside the text stay: "ab" padded to
        // five characters gives "ab" again.
        while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\0'))
            text.chop(1);
        return text;
    }
    case FieldType::Logical:
        return value.toBool();
    case FieldType::Date:
        return value.toDate().toString(Qt::ISODate);
    case FieldType::DateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    case FieldType::Integer:
        return value.toLongLong();
    default:
        return value.toDouble();
    }
}

QJsonObject dumpTable(const dbf::Table& table)
{
    const dbf::Schema& schema = table.schema();
    QJsonArray fields;
    for (const dbf::Field& field : schema.fields()) {
        if (field.isHidden())
            continue;
        fields.append(QJsonObject{{QStringLiteral("name"), field.name.toLower()},
                                  {QStringLiteral("type"), QString(QChar::fromLatin1(char(field.type)))},
                                  {QStringLiteral("width"), field.width},
                                  {QStringLiteral("decimals"), field.decimals}});
    }
    // A row's position in these arrays counts only rows of the same kind: with row 3 deleted, row
    // 4 is active[3].
    QJsonArray active, deleted;
    for (int row = 0; row < table.rowCount(); ++row) {
        QJsonObject values;
        // table.value takes the position in the full schema, so i must count the hidden fields
        // too.
        for (int i = 0; i < schema.count(); ++i) {
            const dbf::Field& field = schema.field(i);
            if (!field.isHidden())
                values.insert(field.name.toLower(), normalised(field, table.value(row, i)));
        }
        (table.isDeleted(row) ? deleted : active).append(values);
    }
    return {{QStringLiteral("fields"), fields},
            {QStringLiteral("active"), active},
            {QStringLiteral("deleted"), deleted}};
}

namespace {

bool sameValue(const QJsonValue& a, const QJsonValue& b)
{
    if (a.isDouble() && b.isDouble()) {
        const double x = a.toDouble(), y = b.toDouble();
        // The tolerance is relative above 1 and absolute below: about 4.4e-8 for 44.223456, but
        // 1e-9 for 0.
        return std::abs(x - y) <= 1e-9 * std::max(1.0, std::abs(x));
    }
    return a == b;
}

QString shown(const QJsonValue& value)
{
    if (value.isString())
        return u'"' + value.toString() + u'"';
    if (value.isUndefined())
        return QStringLiteral("(absent)");
    // QJsonDocument holds only arrays and objects, so the value is wrapped and the brackets cut
    // off again: [null] becomes null.
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

} // namespace

QStringList differences(const QJsonObject& expected, const QJsonObject& actual)
{
    QStringList found;
    const QJsonArray expectedFields = expected[u"fields"].toArray();
    const QJsonArray actualFields = actual[u"fields"].toArray();
    if (expectedFields.size() != actualFields.size())
        found << QStringLiteral("%1 fields, expected %2").arg(actualFields.size()).arg(expectedFields.size());
    // Only the common length is compared; the count message above stands for the rest.
    for (qsizetype i = 0; i < std::min(expectedFields.size(), actualFields.size()); ++i) {
        const QJsonObject e = expectedFields[i].toObject(), a = actualFields[i].toObject();
        if (e != a)
            found << QStringLiteral("field %1 is %2, expected %3")
                         .arg(i)
                         .arg(QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)),
                              QString::fromUtf8(QJsonDocument(e).toJson(QJsonDocument::Compact)));
    }
    for (const QString& part : {QStringLiteral("active"), QStringLiteral("deleted")}) {
        const QJsonArray e = expected[part].toArray(), a = actual[part].toArray();
        if (e.size() != a.size())
            found << QStringLiteral("%1 %2 rows, expected %3").arg(a.size()).arg(part).arg(e.size());
        for (qsizetype row = 0; row < std::min(e.size(), a.size()); ++row) {
            const QJsonObject er = e[row].toObject(), ar = a[row].toObject();
            // A name missing from the actual row gives an undefined value, which is not equal to
            // null, so an absent field is told apart from a blank one.
            for (auto it = er.begin(); it != er.end(); ++it) {
                if (!sameValue(it.value(), ar.value(it.key())))
                    found << QStringLiteral("%1[%2].%3 is %4, expected %5")
                                 .arg(part)
                                 .arg(row)
                                 .arg(it.key(), shown(ar.value(it.key())), shown(it.value()));
            }
        }
    }
    return found;
}

} // namespace compat
