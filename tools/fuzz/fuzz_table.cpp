// libFuzzer target for the table and memo readers: the input (see
// fuzz_input.h) is opened read-only and every value of every row is decoded.
// A TableError is the expected answer to a bad file; anything else (another
// exception, a sanitizer report, a time-out, running out of memory) is a finding.
#include "csvexport.h"
#include "fuzz_input.h"
#include "read_every_value.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzzing::InputFiles& files = fuzzing::InputFiles::instance();
    if (!files.write(data, size))
        return 0;
    try {
        const auto table = dbf::Table::open(files.tablePath(), dbf::OpenMode::ReadOnly);
        fuzzing::readEveryValue(*table);
        // vdbf's CSV goes through its own paths (stored number text, currency, quoting).
        QBuffer csv;
        csv.open(QIODevice::WriteOnly);
        vdbf::writeCsv(*table, csv, true);
    } catch (const dbf::TableError&) {
    }
    return 0;
}
