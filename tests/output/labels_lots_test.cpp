/*
 * Checks which labels are made from the lots of a collection: how many for each lot, in what order
 * and with which lines. The fixture fills a collection table with three lots, one of them deleted,
 * and a checklist table with a single species. The tests pass record numbers and a choice of
 * options to lotLabels() and compare the lines of the labels that come back.
 */
#include "output/labels/lotlabels.h"

#include "data/layouts.h"
#include "platform/dbf/table.h"
#include "testkit/tempdir.h"

#include <gtest/gtest.h>

namespace {

namespace labels = output::labels;

TEST(LotLabels, TheSpecimensANumeroCounts)
{
    // The first number in the text counts, so "2 m, 3 f" gives 2 and not 5. Text without a number,
    // and 0 as well, gives 1, so that a lot still gets a label. A number too large is held at
    // 999999.
    const std::pair<const char*, int> cases[] = {
        {"3", 3}, {"  12 ex.", 12}, {"2 m, 3 f", 2}, {"", 1}, {"?", 1}, {"0", 1}, {"alcuni", 1}, {"9999999999", 999999},
    };
    for (const auto& [numero, count] : cases)
        EXPECT_EQ(labels::specimenCount(QString::fromUtf8(numero)), count) << numero;
}

class LotLabelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        collez = data::createTable(QStringLiteral("collez"), folder.file(QStringLiteral("collez.dbf")));
        wcarabidae = data::createTable(QStringLiteral("wcarabidae"), folder.file(QStringLiteral("wcarabidae.dbf")));
        // The lots refer to this row through taxon, while its taxa, specie and autore supply the
        // lines of a determination label.
        wcarabidae->append({{QStringLiteral("genere"), QStringLiteral("Carabus")},
                            {QStringLiteral("taxon"), QStringLiteral("Carabus auratus")},
                            {QStringLiteral("taxa"), QStringLiteral("Carabus (Tachypus)")},
                            {QStringLiteral("specie"), QStringLiteral("auratus")},
                            {QStringLiteral("autore"), QStringLiteral("Linnaeus, 1761")}});
        // Adds a lot that differs from the others in place, number and taxon alone, and returns
        // its record number, which the tests use to pick lots.
        const auto lot = [&](const char* place, const char* numero, const char* taxon) {
            return collez->append({{QStringLiteral("stato"), QStringLiteral("ITA")},
                                   {QStringLiteral("regione"), QStringLiteral("Marche")},
                                   {QStringLiteral("localita"), QString::fromUtf8(place)},
                                   {QStringLiteral("numero"), QString::fromUtf8(numero)},
                                   {QStringLiteral("taxon"), QString::fromUtf8(taxon)},
                                   {QStringLiteral("data"), QStringLiteral("12/05/2024")}});
        };
        ancona = lot("Ancona", "3", "Carabus auratus");
        // An empty number stands for one specimen, and this taxon is not in the checklist, so its
        // label has to use the name from the collection.
        urbino = lot("Urbino", "", "Zabrus tenebrioides");
        // Deleted but still passed to lotLabels() in a test, to show that it yields no label.
        gone = lot("Pesaro", "2", "Carabus auratus");
        collez->setDeleted(gone, true);
    }

    // The second line of each label (the locality, or the determination's species).
    QStringList seconds(const std::vector<QStringList>& sheet)
    {
        QStringList lines;
        for (const QStringList& label : sheet)
            lines << label.value(1);
        return lines;
    }

    // Declared first so that it is destroyed last, after the tables whose files it holds.
    testkit::TempDir folder;
    std::unique_ptr<dbf::Table> collez;
    std::unique_ptr<dbf::Table> wcarabidae;
    int ancona = -1, urbino = -1, gone = -1;
};

TEST_F(LotLabelsTest, EachLotRepeatedByItsSpecimensInTheGivenOrder)
{
    labels::LotLabelChoice choice;
    // The order differs from the table's, so the result shows that the caller's order is kept.
    // Urbino gives one label, the deleted lot none and Ancona three.
    const std::vector<QStringList> sheet = labels::lotLabels(*collez, *wcarabidae, {urbino, gone, ancona}, choice);
    EXPECT_EQ(seconds(sheet), (QStringList{"Urbino  ", "Ancona  ", "Ancona  ", "Ancona  "}));
    EXPECT_EQ(sheet.back(), (QStringList{"ITA - Marche", "Ancona  ", "12/05/2024"}));

    // Now the number of specimens no longer counts: Ancona gets two labels and not three, the same
    // as Urbino.
    choice.perSpecimen = false;
    choice.copies = 2;
    EXPECT_EQ(seconds(labels::lotLabels(*collez, *wcarabidae, {ancona, urbino}, choice)),
              (QStringList{"Ancona  ", "Ancona  ", "Urbino  ", "Urbino  "}));
    choice.copies = 0;
    EXPECT_TRUE(labels::lotLabels(*collez, *wcarabidae, {ancona, urbino}, choice).empty());
}

TEST_F(LotLabelsTest, ADeterminationLabelFollowsEachLocalityLabel)
{
    labels::LotLabelChoice choice;
    choice.determination = true;
    choice.determiner = QStringLiteral("Det. M. Rossi");
    choice.year = 2024;
    const std::vector<QStringList> sheet = labels::lotLabels(*collez, *wcarabidae, {urbino, ancona}, choice);
    // One specimen of Urbino and three of Ancona, with two labels each, make 8. Even indexes are
    // localities and odd ones determinations.
    ASSERT_EQ(sheet.size(), 2u * (1 + 3));
    // The world row's name and author when the checklist has the taxon, the collection name when not.
    EXPECT_EQ(sheet[1], (QStringList{"Zabrus tenebrioides", "Det. M. Rossi 2024"}));
    EXPECT_EQ(sheet[3], (QStringList{"Carabus (Tachypus)", "auratus ", "Linnaeus, 1761", "Det. M. Rossi 2024"}));
    EXPECT_EQ(sheet[2], sheet[0 + 4]); // Ancona's locality, then its determination, for each specimen
    // Index 7 is the determination of Ancona's third specimen, the same as that of the first.
    EXPECT_EQ(sheet[7], sheet[3]);
}

} // namespace
