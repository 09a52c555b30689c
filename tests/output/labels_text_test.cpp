/*
 * Checks the text that goes on the locality, taxon and determination labels, and how such a text
 * is split into lines for printing. Most label tests append rows to a dbf table in a temporary
 * folder and build the label from what the table gives back, so stored padding and deletion marks
 * take part in the result. The labels break their lines with \r, and the last tests feed \r, \n
 * and \r\n straight to the splitting functions. Each table lives in its test's own folder, so the
 * tests share no state.
 */
#include "output/labels/labeltext.h"

#include "data/layouts.h"
#include "platform/dbf/table.h"
#include "testkit/tempdir.h"

#include <gtest/gtest.h>

namespace {

namespace labels = output::labels;
using Values = dbf::RowValues;

// Decodes UTF-8 because expected labels hold the degree sign, which a Latin-1 reading would turn
// into two characters.
QString s(const char* text) { return QString::fromUtf8(text); }

// The text in what goes into the failure message, since the cases run in one loop. Each expected
// label also ends with a \r after its last line.
struct LotCase {
    const char* what;
    Values lot;
    const char* label; // \r between lines
};

// Each lot is stored in a collez table, so fields arrive padded as the table holds them.
TEST(LocalityLabel, ComposesTheLinesOfALot)
{
    const auto place = [](const char* prov, const char* details, double lat, double lon, const char* legit) {
        return Values{{QStringLiteral("stato"), QStringLiteral("ITA")},
                      {QStringLiteral("regione"), QStringLiteral("Marche")},
                      {QStringLiteral("localita"), QStringLiteral("Ancona")},
                      {QStringLiteral("prov"), s(prov)},
                      {QStringLiteral("etichetta"), s(details)},
                      {QStringLiteral("coordlat"), lat},
                      {QStringLiteral("coordlong"), lon},
                      {QStringLiteral("data"), QStringLiteral("12/05/2024")},
                      {QStringLiteral("legit"), s(legit)},
                      {QStringLiteral("taxon"), QStringLiteral("Carabus italicus")}};
    };
    // A latitude of 0 or -3.5 drops the whole coordinate line, even with a longitude of 13.25.
    // Printed values are rounded to six decimals: 43.123456789 gives 43.123457 and 13.0000004
    // gives 13.000000. Without a province the brackets go but the blanks on both sides stay, so
    // Ancona is followed by two blanks. Without a collector the "leg." goes too, leaving the bare
    // date.
    const LotCase cases[] = {
        {"coordinates, no details", place("AN", "", 43.5, 13.25, "M. Rossi"),
         "ITA - Marche\rAncona (AN) \r43.500000°N 13.250000°E\r12/05/2024 leg. M. Rossi\r"},
        {"latitude 0 with a longitude", place("AN", "", 0, 13.25, "M. Rossi"),
         "ITA - Marche\rAncona (AN) \r12/05/2024 leg. M. Rossi\r"},
        {"south of the equator", place("AN", "", -3.5, 13.25, "M. Rossi"),
         "ITA - Marche\rAncona (AN) \r12/05/2024 leg. M. Rossi\r"},
        {"no province keeps its blanks", place("", "M. Conero, 500 m", 0, 0, "M. Rossi"),
         "ITA - Marche\rAncona  \rM. Conero, 500 m\r12/05/2024 leg. M. Rossi\r"},
        {"no collector", place("AN", "faggeta", 43.123456789, 13.0000004, ""),
         "ITA - Marche\rAncona (AN) \rfaggeta\r43.123457°N 13.000000°E\r12/05/2024\r"},
    };
    testkit::TempDir folder;
    auto collez = data::createTable(QStringLiteral("collez"), folder.file(QStringLiteral("collez.dbf")));
    for (const LotCase& c : cases) {
        // The lots share one table, so the index returned by append is needed to read back the
        // right row.
        const int row = collez->append(c.lot);
        EXPECT_EQ(labels::localityLabel(labels::lotPlaceOf(collez->row(row))), s(c.label)) << c.what;
    }
}

TEST(LocalityLabel, OnlyEmptyBracketsAndDoubledBreaksGo)
{
    // Filled by hand, without a table; prov, etichetta and legit stay empty, so the label has
    // neither a details line nor a "leg." part.
    labels::LotPlace lot;
    lot.stato = QStringLiteral("FRA");
    lot.regione = QStringLiteral("Corse (Haute)");
    lot.localita = QStringLiteral("Vizzavona");
    lot.data = QStringLiteral("03/07/2023");
    // The details line vanishes; a bracket with text in it stays.
    EXPECT_EQ(labels::localityLabel(lot), s("FRA - Corse (Haute)\rVizzavona  \r03/07/2023\r"));
}

struct WorldRow {
    const char* genus;
    const char* species;
    const char* subspecies;
    const char* author;
    const char* taxa;
    bool deleted = false;
};

TEST(TaxonLabel, TakesTheFirstLiveWorldRowOfTheNameOrTheNameAlone)
{
    // The order of the rows is part of the test. The subspecies stands before the plain live
    // auratus row, so a search for auratus meets it first, and Nebria stands before Nebriola, so
    // the shortened genus "Nebr", which fits both, ends at Nebria.
    const WorldRow world[] = {
        {"Carabus", "auratus", "", "Linnaeus, 1761", "Carabus (Carabus)", true},
        {"Carabus", "auratus", "lotharingus", "Dejean, 1826", "Carabus (Carabus)"},
        {"Carabus", "auratus", "", "Linnaeus, 1761", "Carabus (Carabus)"},
        {"Nebria", "brevicollis", "", "(Fabricius, 1792)", "Nebria"},
        {"Nebriola", "brevicollis", "", "Nobody, 2000", "Nebriola"},
    };
    testkit::TempDir folder;
    auto wcarabidae = data::createTable(QStringLiteral("wcarabidae"), folder.file(QStringLiteral("wcarabidae.dbf")));
    for (const WorldRow& w : world) {
        QString taxon = s(w.species) + u' ' + s(w.subspecies) + u' ' + s(w.author);
        // An empty subspecies leaves two blanks between species and author; joined to one, the
        // taxon reads "auratus Linnaeus, 1761".
        taxon.replace(QStringLiteral("  "), QStringLiteral(" "));
        const int row = wcarabidae->append({{QStringLiteral("genere"), s(w.genus)},
                                            {QStringLiteral("specie"), s(w.species)},
                                            {QStringLiteral("subsp"), s(w.subspecies)},
                                            {QStringLiteral("autore"), s(w.author)},
                                            {QStringLiteral("taxa"), s(w.taxa)},
                                            {QStringLiteral("taxon"), taxon}});
        wcarabidae->setDeleted(row, w.deleted);
    }
    // A found row gives three lines: taxa, then species and subspecies with a blank between, then
    // author. With no subspecies that blank remains, hence "brevicollis " before the break. Nebria
    // fontinalis has a known genus but no taxon holding "fontinalis", so the name comes back
    // unchanged.
    const std::pair<const char*, const char*> cases[] = {
        // The deleted row before it is passed over.
        {"Carabus auratus lotharingus", "Carabus (Carabus)\rauratus lotharingus\rDejean, 1826"},
        // The first row whose taxon holds the rest, in stored order: here the subspecies.
        {"Carabus auratus", "Carabus (Carabus)\rauratus lotharingus\rDejean, 1826"},
        {"Nebria brevicollis   ", "Nebria\rbrevicollis \r(Fabricius, 1792)"},
        // The genus of the row begins with the name's first word.
        {"Nebr brevicollis", "Nebria\rbrevicollis \r(Fabricius, 1792)"},
        {"Zabrus tenebrioides", "Zabrus tenebrioides"},
        {"Nebria fontinalis", "Nebria fontinalis"},
    };
    for (const auto& [name, label] : cases)
        EXPECT_EQ(labels::taxonLabel(s(name), *wcarabidae), s(label)) << name;
}

TEST(TaxonLabel, TheDeterminationLineNamesTheUsersCollector)
{
    testkit::TempDir folder;
    auto user = data::createTable(QStringLiteral("user"), folder.file(QStringLiteral("user.dbf")));
    EXPECT_EQ(labels::determinerText(*user), QStringLiteral("Det. "));
    // Were deleted rows read, the next check would give "Det. Old Name". The live row also fills
    // nome, to show that the text comes from legit.
    user->setDeleted(user->append({{QStringLiteral("legit"), QStringLiteral("Old Name")}}), true);
    user->append({{QStringLiteral("nome"), QStringLiteral("Mario Rossi")}, {QStringLiteral("legit"), QStringLiteral("M. Rossi")}});
    EXPECT_EQ(labels::determinerText(*user), QStringLiteral("Det. M. Rossi"));
}

TEST(PrintedLines, FiveWholeLines)
{
    const QString long40 = QStringLiteral("1234567890123456789012345678901234567890");
    // The result has five entries whatever the input: missing lines are filled with empty strings,
    // and f and g of the seven-line label are dropped. \r\n counts as one break but \n\r as two,
    // which is why "a\n\rb" has an empty line in the middle.
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("a\rb\rc\rd\re\rf\rg"), {"a", "b", "c", "d", "e"}},
        {QStringLiteral("a\r\nb\n\nd"), {"a", "b", "", "d", ""}},
        {QStringLiteral("a\n\rb"), {"a", "", "b", "", ""}},
        {long40 + QStringLiteral("\rzz"), {long40, "zz", "", "", ""}}, // the sheet fits a long line, never cuts it
        {QStringLiteral("ITA - Marche\r"), {"ITA - Marche", "", "", "", ""}},
        {QString(), {"", "", "", "", ""}},
    };
    for (const auto& [label, lines] : cases)
        EXPECT_EQ(labels::printedLines(label), lines) << label.toStdString();
    // The lines of the text itself, to know what is left out: the breaks at its end make no lines.
    EXPECT_EQ(labels::labelLines(QStringLiteral("a\rb\r\rc\r\r")), (QStringList{"a", "b", "", "c"}));
    // A text made only of a break gives an empty list, not a list holding one empty string.
    EXPECT_EQ(labels::labelLines(QStringLiteral("\r\n")), QStringList{});
}

TEST(PrintedLines, ABlankLabelIsNothingToPrint)
{
    EXPECT_TRUE(labels::isBlankLabel(QString()));
    // Blanks, tabs and breaks count as nothing in any mix, while a single dot is enough to make a
    // label printable.
    EXPECT_TRUE(labels::isBlankLabel(QStringLiteral("  \r\n \r\t")));
    EXPECT_FALSE(labels::isBlankLabel(QStringLiteral("\r.")));
}

} // namespace
