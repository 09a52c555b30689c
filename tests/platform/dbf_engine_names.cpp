// The names of table files: the engine refuses on every system the names that
// Windows would turn into a device or change, and takes the paths of Windows
// (drive letters, backslashes) there.
#include "platform/dbf/table.h"
#include "platform/filenames.h"
#include "testkit/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace dbf;

namespace {

constexpr const char* kDevice = "riserva a un dispositivo";
constexpr const char* kFinalDotOrBlank = "finisce con un punto o uno spazio";

struct NameCase {
    const char* name;
    const char* refusal; // a part of the reason; nullptr when Windows keeps the name
};

const NameCase kNames[] = {
    {"carabidae.dbf", nullptr},
    {"Lotti 2024.DBF", nullptr},
    {"CONSOLE.dbf", nullptr},
    {"com10.dbf", nullptr},
    {"nulla.dbf", nullptr},
    {"lotti.con.dbf", nullptr}, // only the part before the first dot names a device
    {"auxiliary", nullptr},
    {"CON.dbf", kDevice},
    {"con.dbf", kDevice},
    {"Prn.dbf", kDevice},
    {"AUX", kDevice},
    {"nul.fpt.dbf", kDevice},
    {"NUL .dbf", kDevice},
    {"COM1.dbf", kDevice},
    {"com9", kDevice},
    {"Lpt1.dbf", kDevice},
    {"LPT³.dbf", kDevice},
    {"conout$.dbf", kDevice},
    {"CON.", kDevice},
    {"con ", kDevice},
    {"lotti.dbf.", kFinalDotOrBlank},
    {"lotti.dbf ", kFinalDotOrBlank},
    {"ore 10:30.dbf", "\":\""},
    {"a*b.dbf", "\"*\""},
    {"perché?.dbf", "\"?\""},
    {"x<y>.dbf", "\"<\""},
    {"pipe|x.dbf", "\"|\""},
    {"tab\tqui.dbf", "carattere di controllo"},
};

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Runs act and returns the message of the TableError it throws (empty when none).
template <typename Act>
QString refusalOf(Act act)
{
    try {
        act();
    } catch (const TableError& error) {
        EXPECT_EQ(error.code(), ErrorCode::CannotOpen) << qPrintable(error.message());
        return error.message();
    }
    return {};
}

std::unique_ptr<Table> smallTable(const QString& path)
{
    auto table = Table::create(path, {Field::character("nome", 20), Field::memo("nota")});
    table->append({{"nome", QStringLiteral("Carabus")}, {"nota", QStringLiteral("raccolto a vista")}});
    return table;
}

} // namespace

TEST(TableFileNames, WindowsRefusesDevicesReservedCharactersAndAFinalDotOrBlank)
{
    for (const NameCase& c : kNames) {
        const QString refusal = platform::windowsNameRefusal(QString::fromUtf8(c.name));
        if (!c.refusal) {
            EXPECT_TRUE(refusal.isEmpty()) << c.name << ": " << qPrintable(refusal);
            continue;
        }
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.refusal))) << c.name << ": " << qPrintable(refusal);
        EXPECT_EQ(platform::isWindowsDeviceName(QString::fromUtf8(c.name)), c.refusal == kDevice) << c.name;
    }
    for (const char* separated : {"dati/lotti.dbf", "dati\\lotti.dbf"})
        EXPECT_FALSE(platform::windowsNameRefusal(QString::fromUtf8(separated)).isEmpty()) << separated;
}

// A refused name never reaches the system: on Windows it would open the
// device (or another file), on Linux it would make a table that the same
// folder cannot hold on Windows.
TEST(TableFileNames, TheEngineRefusesANameWindowsWouldNotKeepAndLeavesTheFolderAlone)
{
    testkit::TempDir dir;
    auto source = smallTable(dir.file(QStringLiteral("fonte.dbf")));
    const QStringList before = filesIn(dir.path());
    for (const NameCase& c : kNames) {
        if (!c.refusal)
            continue;
        const QString name = QString::fromUtf8(c.name);
        const QString path = dir.file(name);
        for (const auto& [what, refusal] :
             {std::pair{"create", refusalOf([&] { smallTable(path); })},
              std::pair{"open", refusalOf([&] { Table::open(path, OpenMode::ReadOnly); })},
              std::pair{"copy", refusalOf([&] { source->copyTo(path); })}}) {
            EXPECT_TRUE(refusal.contains(QStringLiteral("Il file \"%1\" non può essere una tabella").arg(name)))
                << what << " " << c.name << ": " << qPrintable(refusal);
            EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.refusal))) << what << " " << c.name;
        }
        EXPECT_EQ(filesIn(dir.path()), before) << c.name;
    }
}

#ifndef Q_OS_WIN
// A folder copied from Linux may hold a table of such a name: it is refused
// here too, and its files are left as they are.
TEST(TableFileNames, ATableOfADeviceNameMadeElsewhereIsRefusedAndKept)
{
    testkit::TempDir dir;
    smallTable(dir.file(QStringLiteral("lotti.dbf")))->close();
    for (const char* extension : {"dbf", "fpt"})
        ASSERT_TRUE(QFile::rename(dir.file(QStringLiteral("lotti.") + extension),
                                  dir.file(QStringLiteral("Con.") + extension)));
    const QByteArray bytes = [&] {
        QFile file(dir.file(QStringLiteral("Con.dbf")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QString refusal = refusalOf([&] { Table::open(dir.file(QStringLiteral("Con.dbf"))); });
    EXPECT_TRUE(refusal.contains(QString::fromUtf8(kDevice))) << qPrintable(refusal);
    QFile file(dir.file(QStringLiteral("Con.dbf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    EXPECT_EQ(filesIn(dir.path()), (QStringList{QStringLiteral("Con.dbf"), QStringLiteral("Con.fpt")}));
}

// On Linux a backslash is a character of the name, which Windows would take
// for a folder: such a table is refused rather than made.
TEST(TableFileNames, ABackslashInALinuxNameIsRefused)
{
    testkit::TempDir dir;
    const QString refusal = refusalOf([&] { smallTable(dir.file(QStringLiteral("dati\\lotti.dbf"))); });
    EXPECT_TRUE(refusal.contains(QStringLiteral("\"\\\""))) << qPrintable(refusal);
    EXPECT_TRUE(filesIn(dir.path()).isEmpty());
}
#else
// Windows paths as a user or an older settings file gives them: a drive
// letter in either case, backslashes, forward slashes and both mixed, the
// file name in another case. Each opens the same table, which then takes a
// write and a compaction (a replacement under the journal) through that path;
// the files keep their names as the folder spells them.
TEST(TableFileNames, ADriveLetterAndBackslashesOpenTheTable)
{
    testkit::TempDir dir;
    const QString made = QFileInfo(dir.file(QStringLiteral("lotti.dbf"))).absoluteFilePath();
    // A memo spelt otherwise, as another program may have left it (a rename to
    // another name: Wine leaves a change of case alone).
    smallTable(dir.file(QStringLiteral("fonte.dbf")))->close();
    ASSERT_TRUE(QFile::rename(dir.file(QStringLiteral("fonte.dbf")), made));
    ASSERT_TRUE(QFile::rename(dir.file(QStringLiteral("fonte.fpt")), dir.file(QStringLiteral("Lotti.FPT"))));
    const QStringList files = {QStringLiteral("lotti.dbf"), QStringLiteral("Lotti.FPT")};
    ASSERT_EQ(filesIn(dir.path()), files) << qPrintable(filesIn(dir.path()).join(u' '));
    const QString native = QDir::toNativeSeparators(made);
    ASSERT_TRUE(native.size() > 3 && native[0].isLetter() && native.mid(1, 2) == QStringLiteral(":\\"))
        << qPrintable(native);
    QString lowerDrive = native;
    lowerDrive[0] = lowerDrive[0].toLower();
    QString mixed = native;
    mixed.replace(mixed.lastIndexOf(u'\\'), 1, u'/');
    QString upperName = native;
    upperName.replace(QStringLiteral("lotti.dbf"), QStringLiteral("LOTTI.DBF"));
    const QString givens[] = {native, lowerDrive, mixed, upperName, QDir::fromNativeSeparators(native)};
    int written = 0;
    for (const QString& given : givens) {
        auto table = Table::open(given);
        ASSERT_EQ(table->rowCount(), written + 1) << qPrintable(given);
        EXPECT_EQ(table->value(0, u"nome").toString().trimmed(), QStringLiteral("Carabus")) << qPrintable(given);
        EXPECT_EQ(table->memoText(0, table->fieldIndex(u"nota")), QStringLiteral("raccolto a vista"));
        table->append({{"nome", QStringLiteral("Nebria %1").arg(++written)}});
        table->append({{"nome", QStringLiteral("da togliere")}});
        table->setDeleted(table->rowCount() - 1, true);
        table->pack();
        EXPECT_EQ(table->rowCount(), written + 1) << qPrintable(given);
        EXPECT_EQ(filesIn(dir.path()), files) << qPrintable(given) << ": " << qPrintable(filesIn(dir.path()).join(u' '));
    }
    auto table = Table::open(made, OpenMode::ReadOnly);
    ASSERT_EQ(table->rowCount(), written + 1);
    EXPECT_EQ(table->value(written, u"nome").toString().trimmed(), QStringLiteral("Nebria %1").arg(written));
}
#endif
