// The fast rebuild against a plain reading of every decoded row, on a
// generated world checklist: same rows, same ordering as a sort of the list.
#include "model/fixture.h"

#include "data/generator/generator.h"
#include "platform/parallel.h"

#include <set>

namespace {

using modeltest::ModelTest;

// The tests run on data too large to write out by hand, so the expected rows are worked out from
// the table itself by expectedKeys(). That function reads the rows without the digest, so an error
// in the digest cannot hide in both results.
class GeneratedWorld : public ModelTest {
protected:
    // The digest, the selection and the ordering are worked in pieces on
    // several threads even at this size.
    platform::ScopedSmallPieces smallPieces{100};

    void SetUp() override
    {
        ModelTest::SetUp();
        data::generator::Options options;
        options.worldRows = 3000;
        options.italianRows = 600;
        // A fixed seed gives the same rows in each run, so a failure can be repeated.
        options.seed = 7;
        // Several families and some deleted rows, as in a list of beetles at large.
        options.manyFamilies = true;
        // A share of 0.02 of 3000 rows is about 60 deleted rows, enough for the filter to meet
        // them in several of the pieces.
        options.deletedWorldShare = 0.02;
        data::generator::generate(dir.file("Data"), options);
        open();
    }

    // The world filter read the slow way: decoded, trimmed text.
    std::set<qint64> expectedKeys(const model::WorldFilter& f)
    {
        const dbf::Table& table = session->tables().wcarabidae();
        std::set<qint64> keys;
        // The field is looked up by name for each value. That is slow, but it takes nothing from
        // the code under test.
        const auto text = [&](int r, const char* field) {
            return table.row(r).trimmed(table.requireField(QString::fromLatin1(field))).trimmed();
        };
        for (int r = 0; r < table.rowCount(); ++r) {
            if (table.isDeleted(r))
                continue;
            const bool held = table.row(r).logical(table.requireField(u"in_coll"));
            // The area is read with its padding, because the choices below compare two characters:
            // "I " is Italy alone and "IE" is another value.
            const QString area = table.row(r).text(table.requireField(u"area"));
            // The conditions are trimmed as well, so the case "us " looks for "US" and also finds
            // names that end in those letters. A blank text sets no condition.
            bool pass = data::queryMatch(text(r, "famiglia"), f.family.trimmed())
                        && data::queryMatch(text(r, "subfam"), f.subfamily.trimmed())
                        && data::queryMatch(text(r, "genere"), f.genus.trimmed())
                        && data::queryMatch(text(r, "subgen"), f.subgenus.trimmed())
                        && (f.text.trimmed().isEmpty() || text(r, "taxon").toUpper().contains(f.text.trimmed().toUpper()))
                        && !text(r, "taxon").contains(u"XXXX");
            if (f.state == model::CollectionState::Held)
                pass = pass && held;
            if (f.state == model::CollectionState::Missing)
                pass = pass && !held;
            // The comparison is with whole values. An area such as "EI" fails although it holds
            // both letters.
            if (f.area == model::AreaChoice::ItalyEurope)
                pass = pass && (area == "E " || area == "I " || area == "IE");
            if (f.area == model::AreaChoice::Italy)
                pass = pass && area == "I ";
            if (pass)
                keys.insert(table.value(r, u"idwcarab").toInt());
        }
        return keys;
    }
};

TEST_F(GeneratedWorld, RebuildListsTheRowsThatThePlainReadingFinds)
{
    model::WorldChecklist& world = session->world();
    const QStringList families = world.families();
    ASSERT_GE(families.size(), 2);
    // The family is chosen before the genera are asked for, so the prefix below comes from a genus
    // offered under that family. The two size checks guard the fixed positions 1 and 2.
    world.setFamily(families.at(1));
    const QStringList genera = world.genera();
    ASSERT_GE(genera.size(), 3);
    // Three letters may take in several genera, which tests the match by prefix and not by the
    // full name.
    const QString genusStart = genera.at(2).left(3);

    struct Case {
        const char* name;
        std::function<void(model::WorldChecklist&)> set;
    };
    const Case cases[] = {
        {"blank", [](auto&) {}},
        {"family", [&](auto& w) { w.setFamily(families.at(1)); }},
        {"genus prefix", [&](auto& w) { w.setGenus(genusStart); }},
        {"text", [](auto& w) { w.setText("us "); }},
        {"one letter", [](auto& w) { w.setText("q"); }},
        {"held alone", [](auto& w) { w.setCollectionState(model::CollectionState::Held); }},
        {"family and text held",
         [&](auto& w) {
             w.setFamily(families.at(1));
             w.setText("ar");
             w.setCollectionState(model::CollectionState::Held);
         }},
        {"area IE missing",
         [](auto& w) {
             w.setArea(model::AreaChoice::ItalyEurope);
             w.setCollectionState(model::CollectionState::Missing);
         }},
        {"area I", [](auto& w) { w.setArea(model::AreaChoice::Italy); }},
    };
    for (const Case& c : cases) {
        // The cases share one session, so what the last one set is taken back first. The expected
        // keys are read from the filter as it stands after c.set(), which keeps both sides on the
        // same conditions.
        world.setFamily("");
        world.setText("");
        world.setArea(model::AreaChoice::World);
        world.setCollectionState(model::CollectionState::All);
        c.set(world);
        world.rebuild();
        // A set drops duplicates and order, so the comparison of keys alone would miss a row
        // listed twice. The strict rise of the table rows checked in the loop excludes that.
        std::set<qint64> listed;
        for (int row = 0; row < world.list().rowCount(); ++row) {
            listed.insert(world.list().key(row));
            if (row > 0) // the pieces' rows put back in table order
                ASSERT_LT(world.list().tableRow(row - 1), world.list().tableRow(row)) << c.name;
        }
        EXPECT_EQ(listed, expectedKeys(world.filter())) << c.name;
        // The ordering has to hold as many entries as the list, or rows would be listed and yet
        // not shown.
        EXPECT_EQ(world.list().order().size(), size_t(world.list().rowCount())) << c.name;
    }
}

TEST_F(GeneratedWorld, OrderingsFromTheDigestEqualASortOfTheList)
{
    model::WorldChecklist& world = session->world();
    world.setText("a");
    world.rebuild();
    // Each ordering is worked out twice over the same rows: first as it stands after the rebuild,
    // then by the list's own sort. Equal vectors mean that rows with equal keys also come in the
    // same sequence.
    for (const dbf::IndexTag& tag : world.list().tags()) {
        world.list().setOrdering(tag.name);
        // This is a copy, so it keeps the first result when rowsChanged() makes the list sort
        // again.
        const std::vector<int> fast = world.list().order();
        world.list().rowsChanged(); // the sort of the list itself
        EXPECT_EQ(world.list().order(), fast) << qPrintable(tag.name);
        // The rebuild brings back the orderings taken from the digest. Without it the next tag
        // would compare the list's own sort with itself.
        world.rebuild();
    }
}

} // namespace
