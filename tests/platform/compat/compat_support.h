#pragma once
// Helpers shared by the compatibility tests: running the python readers and
// writers and vdbf as processes, and putting table values into the JSON shape
// that dump_table.py prints, so that every side is compared the same way.
#include "platform/dbf/table.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace compat {

struct ProcessResult {
    bool started = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ProcessResult runProcess(const QString& program, const QStringList& args, int timeoutMs = 120000);

inline const QString python = QStringLiteral("/usr/bin/python3");
QString scriptPath(const QString& name); // a script of tests/platform/compat
QString vdbfPath();

// Empty when python3-dbf and python3-dbfread can be used; otherwise why not.
std::optional<QString> pythonMissing();

// A value as dump_table.py normalises it: text without trailing blanks,
// dates as text, numbers as numbers; blank text and memos as empty text, blank
// I, B and Y as 0 (zeros on disk), other blanks as null.
QJsonValue normalised(const dbf::Field& field, const QVariant& value);

// The visible fields and the rows of a table, split into active and deleted.
QJsonObject dumpTable(const dbf::Table& table);

// Differences between two dumps, one line each (empty when they agree);
// numbers agree when they differ by rounding only.
QStringList differences(const QJsonObject& expected, const QJsonObject& actual);

} // namespace compat
