// libFuzzer target for the writing operations on a damaged table, as the
// application uses them: the input (see fuzz_input.h) is opened for exclusive
// use, the first row's memo is rewritten, a row is appended, the table is
// packed and given a new column, then read back.
//
// A TableError is an acceptable answer at any step. What is checked beyond
// "no crash": a write to one row leaves every other row as it was, the memo
// file grows only by what was written, pack keeps the undeleted rows as they
// were, and a table that was rebuilt reads back without error.
#include "fuzz_input.h"
#include "read_every_value.h"

#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

[[noreturn]] void finding(const char* what)
{
    std::fprintf(stderr, "fuzz_write: %s\n", what);
    std::abort();
}

// A row as comparable bytes: the stored bytes of the visible plain fields, the
// text of memos (their block numbers change when they move); unreadable memos
// have no text.
struct RowImage {
    bool deleted = false;
    std::vector<QByteArray> plain;
    std::vector<std::optional<QString>> memos;

    // A memo that could not be read may read later: a pointer past the end of the
    // memo file lands inside it once the file grows. Only readable memos must stay.
    bool matches(const RowImage& found) const
    {
        if (found.deleted != deleted || found.plain != plain || found.memos.size() != memos.size())
            return false;
        for (size_t i = 0; i < memos.size(); ++i)
            if (memos[i] && found.memos[i] != memos[i])
                return false;
        return true;
    }
};

// Hidden fields are the engine's business (a rebuild may add a missing
// _NullFlags), and a field of width zero holds nothing (a rebuild may drop it).
bool inImage(const dbf::Field& field)
{
    return !field.isHidden() && field.width > 0;
}

RowImage imageOf(const dbf::Table& table, int row)
{
    RowImage image;
    const dbf::RecordView record = table.row(row);
    image.deleted = record.isDeleted();
    for (int field = 0; field < table.schema().count(); ++field) {
        if (!inImage(table.schema().field(field)))
            continue;
        if (table.schema().field(field).isMemo()) {
            try {
                image.memos.emplace_back(table.memoText(row, field));
            } catch (const dbf::TableError&) {
                image.memos.emplace_back(std::nullopt);
            }
        } else {
            image.plain.push_back(record.raw(field).toByteArray());
        }
    }
    return image;
}

// Aborts with the first difference between the rows expected and those found.
void expectRows(const std::vector<RowImage>& expected, const dbf::Table& table, const char* after)
{
    if (size_t(table.rowCount()) != expected.size()) {
        std::fprintf(stderr, "fuzz_write: after %s %d rows, expected %zu\n", after, table.rowCount(), expected.size());
        std::abort();
    }
    for (size_t row = 0; row < expected.size(); ++row) {
        const RowImage found = imageOf(table, int(row));
        if (expected[row].matches(found))
            continue;
        std::fprintf(stderr, "fuzz_write: after %s row %zu changed:", after, row);
        if (found.deleted != expected[row].deleted)
            std::fprintf(stderr, " deletion mark %d -> %d", expected[row].deleted, found.deleted);
        if (found.plain.size() != expected[row].plain.size() || found.memos.size() != expected[row].memos.size())
            std::fprintf(stderr, " %zu + %zu fields -> %zu + %zu", expected[row].plain.size(),
                         expected[row].memos.size(), found.plain.size(), found.memos.size());
        for (size_t i = 0; i < found.plain.size() && i < expected[row].plain.size(); ++i)
            if (found.plain[i] != expected[row].plain[i])
                std::fprintf(stderr, " plain field %zu [%s] -> [%s]", i, expected[row].plain[i].toHex().constData(),
                             found.plain[i].toHex().constData());
        for (size_t i = 0; i < found.memos.size() && i < expected[row].memos.size(); ++i)
            if (expected[row].memos[i] && found.memos[i] != expected[row].memos[i])
                std::fprintf(stderr, " memo %zu [%s] -> [%s]", i, qUtf8Printable(expected[row].memos[i].value_or("?")),
                             qUtf8Printable(found.memos[i].value_or("?")));
        std::fprintf(stderr, "\n");
        std::abort();
    }
}

std::vector<RowImage> imagesOf(const dbf::Table& table)
{
    std::vector<RowImage> images;
    for (int row = 0; row < table.rowCount(); ++row)
        images.push_back(imageOf(table, row));
    return images;
}

int firstMemoField(const dbf::Schema& schema)
{
    for (int field = 0; field < schema.count(); ++field)
        if (schema.field(field).type == dbf::FieldType::Memo && inImage(schema.field(field)))
            return field;
    return -1;
}

const QString note = QStringLiteral("nota riscritta dal fuzzer ").repeated(4);

void editAndCheck(dbf::Table& table, const QString& memoPath)
{
    std::vector<RowImage> before = imagesOf(table);
    const int memoField = firstMemoField(table.schema());
    if (memoField >= 0 && table.rowCount() > 0) {
        const qint64 memoSize = QFileInfo(memoPath).size();
        table.setValue(0, memoField, note);
        // One memo of a few hundred bytes, in blocks of at most 64 KB.
        if (QFileInfo(memoPath).size() > memoSize + 2 * 65536)
            finding("a memo write made the memo file jump past its data");
        if (table.memoText(0, memoField) != note)
            finding("the rewritten memo does not read back");
        RowImage& first = before[0];
        int memoIndex = 0;
        for (int field = 0; field < memoField; ++field)
            memoIndex += table.schema().field(field).isMemo() && inImage(table.schema().field(field)) ? 1 : 0;
        first.memos[size_t(memoIndex)] = note;
        expectRows(before, table, "a memo write");
    }
    table.append();
    before.push_back(imageOf(table, table.rowCount() - 1));
    expectRows(before, table, "an append");

    table.pack();
    std::erase_if(before, [](const RowImage& image) { return image.deleted; });
    expectRows(before, table, "pack");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzzing::InputFiles& files = fuzzing::InputFiles::instance();
    if (!files.write(data, size))
        return 0;
    try {
        const auto table = dbf::Table::open(files.tablePath(), dbf::OpenMode::Exclusive);
        const QString memoPath = table->memo() ? table->memo()->path() : QString();
        editAndCheck(*table, memoPath);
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
