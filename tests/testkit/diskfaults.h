#pragma once
#include "platform/dbf/faults.h"
#include "platform/dbf/table.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <exception>
#include <gtest/gtest.h>

// A disk that fails in the middle of an action: each write, sync and rename that the
// action makes is failed in turn, on a state prepared afresh each time.
namespace testkit {

namespace faults = dbf::io::faults;

// Every file of a folder by name.
using Files = QMap<QString, QByteArray>;

inline Files filesIn(const QString& folder)
{
    Files files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    return files;
}

inline void putFiles(const QString& folder, const Files& files)
{
    QDir().mkpath(folder);
    for (auto it = files.begin(); it != files.end(); ++it) {
        QFile file(QDir(folder).filePath(it.key()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << it.key().toStdString();
        file.write(it.value());
    }
}

// Fields, then every row with its deletion mark, as the table reads them; the field
// named leaveOut is left out.
inline QStringList contents(const dbf::Table& table, QStringView leaveOut = {})
{
    QStringList out;
    const dbf::Schema& schema = table.schema();
    const auto shown = [&](int i) {
        return !schema.field(i).isHidden() && schema.field(i).name.compare(leaveOut, Qt::CaseInsensitive) != 0;
    };
    for (const dbf::Field& f : schema.fields())
        if (shown(schema.indexOf(f.name)))
            out << QStringLiteral("%1 %2 %3").arg(f.name).arg(QChar(char(f.type))).arg(f.width);
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList values {table.isDeleted(r) ? QStringLiteral("*") : QStringLiteral(" ")};
        const dbf::RecordView row = table.row(r);
        for (int i = 0; i < schema.count(); ++i)
            if (shown(i))
                values << (row.value(i).isNull() ? QStringLiteral("<null>") : row.value(i).toString());
        out << values.join(u'|');
    }
    return out;
}

inline std::string namesOf(const Files& files) { return QStringList(files.keys()).join(u' ').toStdString(); }

struct DiskFailure {
    faults::Operation operation;
    const char* name;
    int error;
    const char* text; // how an Italian message says it
};

inline constexpr DiskFailure kDiskFailures[] = {
    {faults::Operation::Write, "write", ENOSPC, "spazio su disco esaurito"},
    {faults::Operation::Sync, "sync", EIO, "errore di lettura o scrittura sul disco"},
    {faults::Operation::Rename, "rename", EIO, "errore di lettura o scrittura sul disco"},
};

// Counts the calls of each kind that run makes on a state made by prepare; then, for each
// of them, prepares afresh, runs with that call failed and gives check what run threw.
template <typename Prepare, typename Run, typename Check>
void failEachCall(Prepare prepare, Run run, Check check)
{
    struct Disarmed {
        ~Disarmed() { faults::disarm(); }
    } disarmed;
    for (const DiskFailure& failure : kDiskFailures) {
        prepare();
        faults::count();
        run();
        const int calls = faults::calls(failure.operation);
        faults::disarm();
        for (int nth = 1; nth <= calls; ++nth) {
            SCOPED_TRACE(::testing::Message() << failure.name << ' ' << nth << " of " << calls << " fails");
            prepare();
            faults::arm(failure.operation, nth, failure.error);
            std::exception_ptr thrown;
            try {
                run();
            } catch (...) {
                thrown = std::current_exception();
            }
            const bool struck = faults::struck();
            faults::disarm();
            EXPECT_TRUE(struck);
            check(failure, thrown);
        }
    }
}

} // namespace testkit
