/*
 * Checks that variables survive a trip to a file and back, and that damage to the file or a failed
 * save is reported without loss of what was there. Values go in through set, out to disk with
 * write, and come back from read as optionals, so an absent name and a stored empty value stay
 * apart. The rejection test skips write and puts damaged bytes on disk itself, to show which forms
 * read turns down. The last two tests cover replacement of a file on disk, first through the plain
 * function and then through SavedVariables. Each test works in a temporary folder of its own.
 */
#include "platform/atomicfile.h"
#include "platform/savedvariables.h"
#include "testkit/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#ifndef _WIN32
#include <unistd.h>
#endif

using platform::SavedVariables;

namespace {

// Uses EXPECT because a helper that returns a value cannot hold an ASSERT. If the file does not
// open, the failure is recorded and the caller compares an empty array.
QByteArray readAll(const QString& path)
{
    // Opened without the Text flag, so CR LF pairs arrive unchanged and the format test can
    // compare exact bytes on Windows too.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A failed ASSERT leaves only this helper. The calling test goes on, but is already marked as
// failed.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

TEST(SavedVariables, RoundTripOfEveryType)
{
    testkit::TempDir dir;
    const QString path = dir.file("elimina.mem");
    // Holds the characters that the file itself uses as structure: a tab, CR LF and a lone LF. It
    // also has a backslash followed by the letter n, which must come back as those two characters
    // and not as a line feed, and trailing blanks that a trimming reader would lose.
    const QString awkward = QStringLiteral("Carabus (Oreocarabus) àèéìòù «ß»\tdopo tab\r\nriga 2\nriga 3\\n \\ fine  ");

    SavedVariables out;
    out.set("lcTaxa", awkward);
    out.set("vuoto", QString());
    out.set("numero", 3.0);
    // The sum is 0.30000000000000004 as a double, so fewer than 17 significant digits in the file
    // would read back as another number.
    out.set("frazione", 0.1 + 0.2);
    out.set("negativo", -1.5e-300);
    out.set("datault", QDate(2024, 2, 29));
    // An invalid date is a value that can be saved. It must come back as a present but invalid
    // date, not as an absent variable.
    out.set("senzadata", QDate());
    out.set("vero", true);
    out.set("falso", false);
    out.write(path);

    const SavedVariables in = SavedVariables::read(path);
    EXPECT_EQ(in.text("LCTAXA"), awkward);
    // The comparison fails on an empty optional, so this also proves that the variable was found.
    // Qt counts null and empty strings as equal, so either may come back.
    EXPECT_EQ(in.text("vuoto"), QString());
    EXPECT_EQ(in.number("numero"), 3.0);
    EXPECT_EQ(in.number("frazione"), 0.1 + 0.2); // exact, not merely close
    EXPECT_EQ(in.number("negativo"), -1.5e-300);
    EXPECT_EQ(in.date("DatAult"), QDate(2024, 2, 29));
    ASSERT_TRUE(in.date("senzadata").has_value());
    EXPECT_FALSE(in.date("senzadata")->isValid());
    EXPECT_EQ(in.logical("vero"), true);
    EXPECT_EQ(in.logical("falso"), false);

    // Asking with the wrong type or an absent name gives nothing rather than a conversion.
    EXPECT_FALSE(in.number("lctaxa").has_value());
    // The variable exists, but as a number: the getter for text must not turn 3 into "3".
    EXPECT_FALSE(in.text("numero").has_value());
    EXPECT_FALSE(in.get("assente").has_value());
}

TEST(SavedVariables, FileIsTextWithCrLfLines)
{
    testkit::TempDir dir;
    SavedVariables vars;
    vars.set("lotrova", QStringLiteral("OkSpecie"));
    vars.write(dir.file("TrovaInWorld.mem"));
    // Compares the whole file, so a change to the header, the column order, the type letter or the
    // end line shows up here. The name keeps the case it was set with.
    EXPECT_EQ(readAll(dir.file("TrovaInWorld.mem")), QByteArray("VARDELIO-MEM 1\r\nlotrova\tC\tOkSpecie\r\nEND\r\n"));
}

TEST(SavedVariables, NamesAreCaseInsensitive)
{
    SavedVariables vars;
    vars.set("nUtente", QStringLiteral("Rossi"));
    // Differs from the name above only in case, so it replaces the value instead of adding a
    // second variable.
    vars.set("NUTENTE", QStringLiteral("Bianchi"));
    EXPECT_EQ(vars.text("nutente"), QStringLiteral("Bianchi"));
    EXPECT_THROW(vars.set("", true), std::invalid_argument);
    // A tab separates the columns of a line, so a name that holds one would give a line with too
    // many columns.
    EXPECT_THROW(vars.set("a\tb", true), std::invalid_argument);
    EXPECT_THROW(vars.set("x", std::nan("")), std::invalid_argument);
}

TEST(SavedVariables, RejectsFilesNotInThisForm)
{
    // One damaged file: what labels the failure output, bytes is the complete content, and reason
    // is the text the error message must contain.
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* reason; // part of the message that names the fault
    };
    const QByteArray head = "VARDELIO-MEM 1\r\n";
    // Each case departs from a good file in one way. Some look almost right: 2023-02-29 has the
    // form of a date but 2023 is no leap year, "1,5" has a decimal comma, and x and X are a
    // repeated name because case does not count. In the last one the byte e0 opens a UTF-8
    // sequence that the following CR cannot continue.
    const Case cases[] = {
        {"empty file", "", "versione"},
        {"binary file of an older version", QByteArray::fromHex("4e5554454e5445000000004300000000000a0000526f737369"), "versione"},
        {"other version", "VARDELIO-MEM 2\r\nEND\r\n", "versione"},
        {"LF line ends", "VARDELIO-MEM 1\nx\tL\tT\nEND\n", "versione"},
        {"cut after the header", head, "incompleto"},
        {"cut inside a line", head + "lotrova\tC\tOkSp", "incompleto"},
        {"cut before the end line", head + "lotrova\tC\tOkSpecie\r\n", "incompleto"},
        {"end line without line end", head + "END", "incompleto"},
        {"text after the end line", head + "END\r\nx\tL\tT\r\n", "dopo la riga finale"},
        {"unknown type", head + "x\tX\t1\r\nEND\r\n", "tipo \"X\" sconosciuto"},
        {"missing value column", head + "x\tL\r\nEND\r\n", "tabulazioni"},
        {"extra column", head + "x\tL\tT\tF\r\nEND\r\n", "tabulazioni"},
        {"empty name", head + "\tL\tT\r\nEND\r\n", "nome di variabile mancante"},
        {"bad logical", head + "x\tL\t.T.\r\nEND\r\n", "non valido"},
        {"bad number", head + "x\tN\t1,5\r\nEND\r\n", "non valido"},
        {"infinite number", head + "x\tN\tinf\r\nEND\r\n", "non valido"},
        {"impossible date", head + "x\tD\t2023-02-29\r\nEND\r\n", "non valido"},
        {"date in another form", head + "x\tD\t01/02/2023\r\nEND\r\n", "non valido"},
        {"date with a time", head + "x\tD\t2023-02-01T10:00\r\nEND\r\n", "non valido"},
        {"bad escape", head + "x\tC\tab\\q\r\nEND\r\n", "non valido"},
        {"lone backslash at the end", head + "x\tC\tab\\\r\nEND\r\n", "non valido"},
        {"bare CR inside a line", head + "x\tC\ta\rb\r\nEND\r\n", "fine riga"},
        {"repeated name", head + "x\tL\tT\r\nX\tL\tF\r\nEND\r\n", "ripetuta"},
        {"not UTF-8", head + "x\tC\tcitt\xe0\r\nEND\r\n", "UTF-8"},
    };
    testkit::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.file("bad.mem");
        // The same name serves all cases, so the file is truncated on opening. Otherwise the tail
        // of a longer case would remain behind a shorter one.
        writeBytes(path, c.bytes);
        try {
            SavedVariables::read(path);
            // Reached only when read throws nothing. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const SavedVariables::UnreadableFile& e) {
            const QString message = QString::fromUtf8(e.what());
            // The message must name the file as well as the fault.
            EXPECT_TRUE(message.contains("bad.mem")) << e.what();
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << e.what();
        }
    }
    EXPECT_THROW(SavedVariables::read(dir.file("missing.mem")), SavedVariables::UnreadableFile);
}

TEST(AtomicFile, ReplacesContentAndLeavesNoTemporaryFile)
{
    testkit::TempDir dir;
    const QString path = dir.file("ultimo.mem");
    platform::writeFileAtomically(path, "prima");
    platform::writeFileAtomically(path, "seconda");
    EXPECT_EQ(readAll(path), QByteArray("seconda"));
    // Hidden files are listed too, so a temporary file with a leading dot would also be found.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ultimo.mem"});
}

TEST(AtomicFile, FailedWriteKeepsTheOldFile)
{
    testkit::TempDir dir;
    const QString path = dir.file("ultimo.mem");
    SavedVariables old;
    old.set("datault", QDate(2024, 1, 31));
    // This content must survive all the failed writes below, and is read back at the end.
    old.write(path);

    // The target is a non-empty folder here: the rename fails at the last step.
    const QString occupied = dir.file("occupato.mem");
    ASSERT_TRUE(QDir().mkpath(occupied + "/dentro"));
    EXPECT_THROW(old.write(occupied), std::runtime_error);
    EXPECT_TRUE(QFileInfo(occupied + "/dentro").isDir());

    // A folder that does not exist: nothing can be created.
    EXPECT_THROW(old.write(dir.file("manca/ultimo.mem")), std::runtime_error);

    SavedVariables updated;
    updated.set("datault", QDate(2025, 6, 1));
#ifndef _WIN32 // Windows keeps no write bit on folders
    if (::geteuid() != 0) { // the super-user writes into read-only folders anyway
        // Without the write bit no new file can be created in the folder, although the existing
        // file itself may still be written. An exception here therefore shows that the new content
        // does not go straight into the old file.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_THROW(updated.write(path), std::runtime_error);
        // The write bit must come back, or the temporary folder could not be emptied at the end of
        // the test.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
#endif
    EXPECT_EQ(SavedVariables::read(path).date("datault"), QDate(2024, 1, 31));
    // Only files are listed, so the folder occupato.mem does not count. Anything besides
    // ultimo.mem is a leftover of a failed write.
    QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(names, QStringList{"ultimo.mem"}) << names.join(",").toStdString();
}
