// libFuzzer target for the rebuilding operations on a damaged table: the
// input (see fuzz_input.h) is opened for exclusive use, packed and given a
// new column, as the application does with its tables, then read back.
// A TableError is an acceptable answer at any step; a table that was rebuilt
// must read back without error.
#include "fuzz_input.h"
#include "read_every_value.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzzing::InputFiles& files = fuzzing::InputFiles::instance();
    if (!files.write(data, size))
        return 0;
    try {
        const auto table = dbf::Table::open(files.tablePath(), dbf::OpenMode::Exclusive);
        table->pack();
        table->addField(dbf::Field::character(QStringLiteral("fuzzextra"), 3));
        table->close();
    } catch (const dbf::TableError&) {
        return 0;
    }
    try {
        const auto rebuilt = dbf::Table::open(files.tablePath(), dbf::OpenMode::ReadOnly);
        fuzzing::readEveryValue(*rebuilt);
    } catch (const dbf::TableError& error) {
        std::fprintf(stderr, "rebuilt table unreadable: %s\n", qUtf8Printable(error.message()));
        std::abort();
    }
    return 0;
}
