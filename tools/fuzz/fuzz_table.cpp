// libFuzzer target for the table and memo readers.
//
// Input: two bytes (little-endian) choosing where the rest splits, then the
// table file followed by its memo file. The memo part is written under both
// memo names (.fpt and .dbt) so that either reader sees it. The table is
// opened read-only and every value of every row is decoded; a TableError is
// the expected answer to a bad file, anything else is a finding.
#include "csvexport.h"
#include "read_every_value.h"
#include "platform/dbf/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

struct Scratch {
    QTemporaryDir dir{QDir(QFileInfo::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm")
                                                                    : QDir::tempPath())
                          .filePath(QStringLiteral("fuzz_table-XXXXXX"))};
    QString table = dir.filePath(QStringLiteral("fuzz.dbf"));
    QString fpt = dir.filePath(QStringLiteral("fuzz.fpt"));
    QString dbt = dir.filePath(QStringLiteral("fuzz.dbt"));
};

const Scratch& scratch()
{
    static const Scratch instance;
    return instance;
}

void writeFile(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        abort(); // the harness itself is broken
    file.write(reinterpret_cast<const char*>(data), qint64(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t body = size - 2;
    const size_t split = (size_t(data[0]) | size_t(data[1]) << 8) % (body + 1);
    const Scratch& files = scratch();
    writeFile(files.table, data + 2, split);
    if (split < body) {
        writeFile(files.fpt, data + 2 + split, body - split);
        writeFile(files.dbt, data + 2 + split, body - split);
    } else { // no memo part: the memo file is missing
        QFile::remove(files.fpt);
        QFile::remove(files.dbt);
    }
    try {
        const auto table = dbf::Table::open(files.table, dbf::OpenMode::ReadOnly);
        fuzzing::readEveryValue(*table);
        // The CSV text of vdbf goes through its own paths (stored number text, currency).
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int field = 0; field < table->schema().count(); ++field)
                (void)vdbf::csvText(table->row(row), field);
        }
    } catch (const dbf::TableError&) {
    }
    return 0;
}
