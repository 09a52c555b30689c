/*
 * Checks what a value typed into a cell of a lot does to the stored record, and that deleting a
 * lot can be undone. lotCellChange turns the typed text into either a change or a refusal, and the
 * edit path writes the change. For an Italian lot a new region also settles the new-for-region
 * mark, read from the taxon's row in carabidae; a foreign lot skips that. The tests share one
 * Italian and one foreign lot, and refusals are proved by comparing the record before and after.
 */
#include "collection/lotedits.h"

#include "lots_fixture.h"

namespace {

using lotstest::Lot;

class LotEditsTest : public lotstest::LotsTest {
protected:
    void SetUp() override
    {
        LotsTest::SetUp();
        // Present in Lazio, doubtful in Toscana, not recorded in Piemonte.
        tables->carabidae().append({{QStringLiteral("genere"), QStringLiteral("Carabus")},
                                    {QStringLiteral("specie"), QStringLiteral("italicus")},
                                    {QStringLiteral("lazio"), QStringLiteral("1")},
                                    {QStringLiteral("tosc"), QStringLiteral("?")}});
        italian = addLot({"Coleoptera", "Carabus italicus", "ITA", "Lazio", "RM", "Roma"});
        foreign = addLot({"Coleoptera", "Carabus italicus", "FRA", "Provence", "", "Nizza", "!"});
    }

    // Types the value into a cell and applies the change it makes.
    collection::LotRefusal type(int row, const char* field, const QString& value)
    {
        // This works out the change without writing it; the table moves when the edit path applies
        // it below.
        collection::LotCellChange edit = collection::lotCellChange(*tables, row, QString::fromLatin1(field), value);
        // Without a change the table is left alone and the refusal alone tells why. The check is
        // an EXPECT because a googletest ASSERT cannot be used in a function that returns a value.
        if (edit.change)
            EXPECT_TRUE(edits->apply(*edit.change).outcome != model::EditOutcome::Refused) << field;
        return edit.refusal;
    }

    int italian = -1, foreign = -1;
};

// The typed text is matched against the region names by its beginning and whatever its case, then
// the full name is stored and the mark set from the taxon's field for that region.
TEST_F(LotEditsTest, ItalianRegionIsCompletedFromItsBeginningAndMarkedAgain)
{
    struct Case {
        const char* typed;
        const char* region;
        const char* mark;
    };
    // The cases follow each other on the same lot, so the mark has to go both ways: "tosc" sets
    // it, "LAZ" must clear it again and "piemonte" sets it once more.
    const Case cases[] = {
        {"tosc", "Toscana", "!"},    // "?" there: new for the region
        {"LAZ", "Lazio", ""},        // present: no mark
        {"piemonte", "Piemonte", "!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(type(italian, "regione", QString::fromUtf8(c.typed)), collection::LotRefusal::None) << c.typed;
        EXPECT_EQ(lotText(italian, "regione"), QString::fromUtf8(c.region)) << c.typed;
        EXPECT_EQ(lotText(italian, "notyet"), QString::fromUtf8(c.mark)) << c.typed;
    }
    // The whole record is compared, so a refused region may not alter the mark or another field
    // either.
    const QByteArray before(tables->collez().row(italian).bytes(), tables->collez().schema().recordLength());
    EXPECT_EQ(type(italian, "regione", QStringLiteral("Atlantide")), collection::LotRefusal::UnknownRegion);
    EXPECT_EQ(QByteArray(tables->collez().row(italian).bytes(), tables->collez().schema().recordLength()), before);
    EXPECT_EQ(collection::lotRefusalText(collection::LotRefusal::UnknownRegion),
              QStringLiteral("Errore nell'indicazione della regione"));

    // An empty region is stored as it is and keeps the mark.
    EXPECT_EQ(type(italian, "regione", QString()), collection::LotRefusal::None);
    EXPECT_EQ(lotText(italian, "regione"), QString());
    // This is the mark that "piemonte" left in the last case of the loop.
    EXPECT_EQ(lotText(italian, "notyet"), QStringLiteral("!"));
}

// The same "tosc" becomes Toscana in the Italian lot; here the state is FRA, so no completion
// takes place.
TEST_F(LotEditsTest, ForeignRegionIsStoredAsTypedWithItsMarkLeftAlone)
{
    EXPECT_EQ(type(foreign, "regione", QStringLiteral("tosc")), collection::LotRefusal::None);
    EXPECT_EQ(lotText(foreign, "regione"), QStringLiteral("tosc"));
    EXPECT_EQ(lotText(foreign, "notyet"), QStringLiteral("!"));
}

TEST_F(LotEditsTest, CellsAreStoredAsTheGridShowsThem)
{
    struct Case {
        const char* field;
        const char* typed;
        QVariant stored; // invalid: refused
    };
    // State and province codes are raised to upper case. Coordinates include their upper limit, so
    // 90 passes and 90.000001 does not; a comma serves as decimal point, making "12,25" 12.25, and
    // an empty cell is stored as 0.
    const Case cases[] = {
        {"stato", "ita", QStringLiteral("ITA")},
        {"prov", "fi", QStringLiteral("FI")},
        {"coordlat", "45.5", 45.5},
        {"coordlat", "90", 90.0},
        {"coordlat", "", 0.0},
        {"coordlat", "90.000001", QVariant()},
        {"coordlat", "nord", QVariant()},
        {"coordlong", "12,25", 12.25},
        {"coordlong", "179", 179.0},
        {"coordlong", "179.5", QVariant()},
        {"localita", "Monte Amiata", QStringLiteral("Monte Amiata")},
        {"posiz", "A12", QStringLiteral("A12")},
    };
    for (const Case& c : cases) {
        // Read anew for each case, since the cases build on one another: the refused 90.000001
        // must leave the 0 stored by the empty cell before it.
        const QVariant before = tables->collez().value(italian, QString::fromLatin1(c.field));
        const collection::LotRefusal refusal = type(italian, c.field, QString::fromUtf8(c.typed));
        const QVariant now = tables->collez().value(italian, QString::fromLatin1(c.field));
        // The exact reason is left open here; what counts is that there is one and that the old
        // value stands.
        if (!c.stored.isValid()) {
            EXPECT_NE(refusal, collection::LotRefusal::None) << c.field << " " << c.typed;
            EXPECT_EQ(now, before) << c.field << " " << c.typed;
        } else if (c.stored.typeId() == QMetaType::Double) {
            EXPECT_DOUBLE_EQ(now.toDouble(), c.stored.toDouble()) << c.field << " " << c.typed;
        } else {
            EXPECT_EQ(now.toString().trimmed(), c.stored.toString()) << c.field << " " << c.typed;
        }
    }
}

TEST_F(LotEditsTest, DeletionIsOneCommandThatUndoGivesBack)
{
    const QByteArray before(tables->collez().row(italian).bytes(), tables->collez().schema().recordLength());
    ASSERT_TRUE(edits->apply(collection::lotRemoval(tables->collez(), italian)).written());
    EXPECT_TRUE(tables->collez().isDeleted(italian));
    EXPECT_FALSE(tables->collez().isDeleted(foreign));
    // The step tells the user what was undone, naming the taxon of the lot, and where to land
    // afterwards.
    const model::HistoryStep undone = edits->undo();
    EXPECT_EQ(undone.notice, QStringLiteral("Annullato: cancellazione dei dati di raccolta di Carabus italicus"));
    ASSERT_TRUE(undone.landing);
    EXPECT_EQ(undone.landing->side, model::Side::Collection);
    EXPECT_EQ(QByteArray(tables->collez().row(italian).bytes(), tables->collez().schema().recordLength()), before);
    edits->redo();
    EXPECT_TRUE(tables->collez().isDeleted(italian));
}

} // namespace
