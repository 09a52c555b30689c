// The builder of the shipped data must stop the build when its sources do not
// cover the 20 regions one to one.
#include "data/regions.h"
#include "platform/dbf/table.h"

#include "testkit/tempdir.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The builder is taken from the build tree. When it has not been built, SetUp skips the tests
// instead of failing them.
const QString kBuilder = QStringLiteral(VARDELIO_BINARY_DIR "/tools/builddata/builddata" VARDELIO_EXE_SUFFIX);
const QString kMap = QStringLiteral(VARDELIO_SHIPPED_DIR "/images/italy.svg");

// Without provinceName the name is derived from the code, so "AA" becomes "Provincia AA". Two
// municipalities with the same code therefore agree on the name unless a case passes another one
// on purpose.
QJsonObject municipality(const QString& name, const QString& province, const QString& region,
                         const QString& provinceName = {})
{
    return {{"nome", name},
            {"sigla", province},
            {"regione", QJsonObject{{"nome", region}}},
            {"provincia", QJsonObject{{"nome", provinceName.isEmpty() ? QStringLiteral("Provincia ") + province : provinceName}}}};
}

// One municipality in one province per region: the smallest list that covers them all.
QJsonArray everyRegion()
{
    QJsonArray list;
    int n = 0;
    for (const auto& region : data::regions::all()) {
        // The code is made before n is raised in the next statement: n = 0 gives "AA" for "Comune
        // 1", and n = 19 gives "AT" for "Comune 20". The test that builds relies on "AA" belonging
        // to the first region.
        const QString province = QString(QChar(u'A' + n / 26)) + QChar(u'A' + n % 26);
        list.append(municipality(QStringLiteral("Comune %1").arg(++n), province, QString::fromUtf8(region.listName)));
    }
    return list;
}

// A map that cannot be opened comes back as an empty array, with no failure raised here.
QByteArray shippedMap()
{
    QFile map(kMap);
    return map.open(QIODevice::ReadOnly) ? map.readAll() : QByteArray();
}

// The defaults are a set that builds. They are worked out anew for each object, so a case can
// spoil one member without touching the next case.
struct Sources {
    QJsonArray municipalities = everyRegion();
    QByteArray map = shippedMap();
    QByteArray cattura = "A vista\nTrappole a caduta\n";
};

class ShippedBuilder : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(kBuilder))
            GTEST_SKIP() << "builddata not built";
    }

    void write(const QString& name, const QByteArray& bytes)
    {
        // Opening with WriteOnly empties an existing file, so repeated builds in one folder
        // replace the earlier sources. The file is closed when the function returns, before the
        // builder starts. The assertion ends this function alone, not build().
        QFile file(dir_.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Runs the builder on the sources; returns its exit code.
    int build(const Sources& sources)
    {
        write("comuni.json", QJsonDocument(sources.municipalities).toJson());
        write("italy.svg", sources.map);
        write("cattura.txt", sources.cattura);
        // Two countries are enough to check the order: ITA stands first here and must be row 0 of
        // stati and the first line of stati_iso2.txt.
        write("countries.json", R"({"3166-1": [{"alpha_3": "ITA", "alpha_2": "IT", "name": "Italy"}, {"alpha_3": "FRA", "alpha_2": "FR", "name": "France"}]})");
        write("short.txt", "# none\n");
        // The demo folder stays empty, which is why the built carabidae holds nothing but its
        // control row.
        QDir(dir_.path()).mkdir("demo");
        QProcess builder;
        // The Italian country names come from the catalogue installed on the machine, not from a
        // file written by the test. The other inputs and the output lie in the temporary folder.
        builder.start(kBuilder, {"--comuni", dir_.file("comuni.json"), "--countries", dir_.file("countries.json"),
                                 "--country-names", "/usr/share/locale/it/LC_MESSAGES/iso_3166-1.mo",
                                 "--country-short-names", dir_.file("short.txt"), "--cattura", dir_.file("cattura.txt"),
                                 "--map", dir_.file("italy.svg"), "--demo", dir_.file("demo"), "--out", dir_.file("out")});
        builder.waitForFinished(60000);
        errors_ = QString::fromUtf8(builder.readAllStandardError());
        // A crash is reported as -1, so it cannot pass for a successful build. In the failure
        // cases a crash alone is not enough either, because the expected message must also be in
        // errors_.
        return builder.exitStatus() == QProcess::NormalExit ? builder.exitCode() : -1;
    }

    testkit::TempDir dir_;
    QString errors_;
};

TEST_F(ShippedBuilder, BuildsFromSourcesThatCoverEveryRegion)
{
    ASSERT_EQ(build(Sources{}), 0) << errors_.toStdString();
    const auto province = dbf::Table::open(dir_.file("out/Data/province.dbf"), dbf::OpenMode::ReadOnly);
    // One row for each province code that everyRegion() made, from "AA" to "AT".
    EXPECT_EQ(province->rowCount(), 20);
    const auto stati = dbf::Table::open(dir_.file("out/Data/stati.dbf"), dbf::OpenMode::ReadOnly);
    ASSERT_EQ(stati->rowCount(), 2);
    EXPECT_EQ(stati->value(0, u"stato").toString().trimmed(), "Italia");
    QFile pairs(dir_.file("out/Data/stati_iso2.txt"));
    ASSERT_TRUE(pairs.open(QIODevice::ReadOnly));
    EXPECT_EQ(pairs.readAll(), QByteArray("ITA\tIT\r\nFRA\tFR\r\n"));
    // The province names beside province, by code, in UTF-8.
    QFile names(dir_.file("out/Data/province_nomi.txt"));
    ASSERT_TRUE(names.open(QIODevice::ReadOnly));
    // The lines end in CR LF. Splitting at LF leaves the CR on each line, hence the "\r" in the
    // comparison with the first line.
    const QList<QByteArray> lines = names.readAll().split('\n');
    EXPECT_EQ(lines.size(), 21); // 20 lines and what follows the last line end
    EXPECT_EQ(lines.front(), QByteArray("AA\tProvincia AA\r"));
    const auto carabidae = dbf::Table::open(dir_.file("out/Data/carabidae.dbf"), dbf::OpenMode::ReadOnly);
    EXPECT_EQ(carabidae->rowCount(), 1); // no demo rows: the control row alone
    EXPECT_TRUE(QFileInfo::exists(dir_.file("out/images/italy.svg")));
    EXPECT_TRUE(QFileInfo::exists(dir_.file("out/shipped.qrc")));
}

TEST_F(ShippedBuilder, FailsWhenSourcesAndRegionsDoNotMatch)
{
    // Each case changes one thing in a set that would otherwise build, so the reported text can be
    // tied to that change.
    struct Case {
        const char* name;
        std::function<void(Sources&)> spoil;
        const char* reported; // part of the builder's message
    };
    // removeLast() takes away "AT", the sole province of the last region, so the message must name
    // the field "sar". The map cases replace text in the SVG and depend on its exact ids, line
    // breaks and tabs: if a pattern is not found, the map stays intact and the case fails.
    // "Trappola a caduta con aceto" has 27 characters, over the limit of 20.
    const Case cases[] = {
        {"a region of the list without presence field",
         [](Sources& s) { s.municipalities.append(municipality("Bastia", "HC", "Corsica")); }, "Corsica"},
        {"a presence field without province", [](Sources& s) { s.municipalities.removeLast(); },
         "nessuna provincia per il campo di presenza sar"},
        {"a province in two regions",
         [](Sources& s) { s.municipalities.append(municipality("Altro", "AA", "Sardegna")); }, "due regioni"},
        {"a province with two names",
         [](Sources& s) {
             // The region is the one "AA" already has, so that the name of the province is the
             // sole contradiction.
             s.municipalities.append(municipality("Altro", "AA", QString::fromUtf8(data::regions::all()[0].listName),
                                                  QStringLiteral("Altra")));
         },
         "due nomi"},
        {"a municipality without its province's name",
         [](Sources& s) {
             // Code and region agree with the list; the object that holds the province's name is
             // then removed.
             QJsonObject bare = municipality("Senza", "AA", QString::fromUtf8(data::regions::all()[0].listName));
             bare.remove("provincia");
             s.municipalities.append(bare);
         },
         "manca \"nome\""},
        {"a map outline without presence field",
         [](Sources& s) { s.map.replace("id=\"sardinia\"", "id=\"corsica\""); }, "corsica"},
        {"a presence field without map outline",
         [](Sources& s) { s.map.replace("<path\n\t\tid=\"apulia\"", "<g\n\t\tid=\"apulia\""); },
         "manca la regione del campo di presenza puglia"},
        {"a map outline twice",
         [](Sources& s) { s.map.replace("id=\"apulia\"", "id=\"sicily\""); }, "sicily\" compare due volte"},
        {"a capture method longer than the entry",
         [](Sources& s) { s.cattura += "Trappola a caduta con aceto\n"; }, "supera 20 caratteri"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sources sources;
        c.spoil(sources);
        EXPECT_NE(build(sources), 0);
        EXPECT_TRUE(errors_.contains(QString::fromUtf8(c.reported))) << errors_.toStdString();
    }
}

} // namespace
