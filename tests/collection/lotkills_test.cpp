// A program killed at a random moment while it inserts lots or edits their
// cells, as a real second process doing what "Inserisci" and the lot grids do:
// the next start finds every lot whole or not there at all, no lot lost that
// was there before, the keys rising, and the main window's tables open.
#include "collection/lotedits.h"
#include "collection/newlot.h"
#include "data/layouts.h"
#include "model/editpath.h"
#include "model/session.h"
#include "model/workspace.h"
#include "platform/services/scriptedservices.h"
#include "testkit/childkills.h"
#include "testkit/tempdir.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Starts a child process that appends or edits lots without end, lets it be killed, then reads the
// collection table back in the parent and checks it row by row. The two sides share no record of
// what was written: the child derives its texts from the lot number and the parent recomputes them
// from the row number, so lot and row must stay the same number. The fixture fills the tables and
// closes them before a child opens them, and after a kill the parent closes its own view before it
// loads a session over the same directory.
constexpr int kTaxonRow = 1; // Carabus rossii, below the control row
// Shared by the parent, which creates this many rows, and the child, which picks its row with n %
// kEditedLots.
constexpr int kEditedLots = 20;

QString place(int lot) { return QStringLiteral("Località %1").arg(lot); }
// Gives texts of varying length that can be recomputed from the number. Lot 5 repeats its 12
// characters three times and is cut from 36 to 35; lot 11 is cut after "Dettagli " and loses that
// last space. The trim matters because the parent compares with text(), which trims too.
QString details(int lot) { return QStringLiteral("Dettagli %1, ").arg(lot).repeated(lot % 3 + 1).left(35).trimmed(); }

// The tables of the main window, opened as it opens them, with the edit path over them.
struct Editing {
    // The initialisers run in the order the members are declared, not in the order written here:
    // edits takes pointers into tables and is handed flags, so it has to stay the last member.
    explicit Editing(const QString& appDir)
        : tables(appDir), edits(&tables.carabidae(), &tables.wcarabidae(), &tables.collez(), flags)
    {
    }
    // Counts the rows not marked deleted. While no row is deleted, this is also the index the next
    // appended row will get.
    int liveLots()
    {
        int lots = 0;
        for (int row = 0; row < tables.collez().rowCount(); ++row)
            lots += !tables.collez().isDeleted(row);
        return lots;
    }
    model::Workspace tables;
    model::RefreshFlags flags;
    model::EditPath edits;
};

// The child: inserts one lot after another, each forced to disk, until it is killed.
TEST(LotKillChild, Insert)
{
    if (crashkit::role() != "lotinsert")
        GTEST_SKIP() << "helper of the lot kill tests";
    Editing editing(crashkit::tablePath());
    // Touched only after the tables are open, so the file's presence means that the setup is over
    // and the inserts are about to begin.
    crashkit::touch(crashkit::tablePath() + QStringLiteral("/ready"));
    // A restarted child goes on from the lots already there. With 40 rows left by earlier runs it
    // begins at lot 40, which lands in row 40, and the parent's comparison of row with place(row)
    // still holds.
    for (int lot = editing.liveLots();; ++lot) {
        collection::LotBoxes boxes;
        boxes.region = QStringLiteral("Toscana");
        boxes.locality = place(lot);
        boxes.details = details(lot);
        boxes.number = QString::number(lot);
        boxes.date = QStringLiteral("12/05/2024");
        boxes.collector = QStringLiteral("M. Rossi");
        model::Change change(model::Side::Collection, QStringLiteral("dati di cattura di Carabus rossii"));
        change.append(model::Side::Collection,
                      collection::newLotRow(boxes, QStringLiteral("Coleoptera"), QStringLiteral("Carabus rossii"),
                                            editing.tables.province(), editing.tables.carabidae(), kTaxonRow));
        // Anything but a written change ends the child at once. _exit runs no destructors, so no
        // orderly closing of the tables takes place on this path either.
        if (!editing.edits.apply(change).written())
            _exit(3);
        editing.tables.collez().flush();
    }
}

// The child: edits cells of the lots round after round, the locality of each in
// one round and its region (with the mark that goes with it) in the next.
TEST(LotKillChild, Cells)
{
    // Without the role the test skips, since the loop below has no end of its own.
    if (crashkit::role() != "lotcells")
        GTEST_SKIP() << "helper of the lot kill tests";
    Editing editing(crashkit::tablePath());
    crashkit::touch(crashkit::tablePath() + QStringLiteral("/ready"));
    for (int n = 0;; ++n) {
        // Round 0 covers n 0 to 19, round 1 covers 20 to 39, and so on. For n = 47 the round is 2
        // and the lot is 7.
        const int lot = n % kEditedLots, round = n / kEditedLots;
        const bool locality = round % 2 == 0;
        // The suffix carries n, so the parent can tell which lot a text was meant for: n = 47
        // writes "Località 7 v47", and 47 % 20 is 7. Odd rounds alternate the region: round 1
        // types "toscana", round 3 "Lazio", round 5 "toscana" again. The small initial is
        // deliberate input, as the parent accepts only the spelling "Toscana".
        const QString typed = locality ? place(lot) + QStringLiteral(" v%1").arg(n)
                                       : (round / 2 % 2 ? QStringLiteral("Lazio") : QStringLiteral("toscana"));
        const collection::LotCellChange edit =
            collection::lotCellChange(editing.tables, lot, locality ? u"localita" : u"regione", typed);
        // Only a missing change or a refusal ends the child; unlike the insert, this loop does not
        // ask for written().
        if (!edit.change || editing.edits.apply(*edit.change) == model::EditResult::Refused)
            _exit(3);
    }
}

class LotKills : public ::testing::Test {
protected:
    void SetUp() override
    {
        services_.setNow(QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
        QDir(dir_.path()).mkpath(QStringLiteral("Data"));
        // The Data directory has to exist before this loop. Each new table is closed at once, so
        // that Editing below opens them all afresh.
        for (const QString& name : {QStringLiteral("carabidae"), QStringLiteral("wcarabidae"), QStringLiteral("collez"),
                                    QStringLiteral("stati"), QStringLiteral("comuni"), QStringLiteral("province"),
                                    QStringLiteral("cattura"), QStringLiteral("user")})
            data::createTable(name, dir_.file(QStringLiteral("Data/%1.dbf").arg(name)))->close();
        Editing editing(dir_.path());
        // The first row is the control row, which puts Carabus rossii at index 1, the value of
        // kTaxonRow. That species has "tosc" set and "lazio" not, which is why the cell test
        // expects no mark with Toscana and "!" with Lazio.
        editing.tables.carabidae().append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")}});
        editing.tables.carabidae().append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")},
                                           {QStringLiteral("genere"), QStringLiteral("Carabus")},
                                           {QStringLiteral("specie"), QStringLiteral("rossii")},
                                           {QStringLiteral("tosc"), QStringLiteral("1")}});
        editing.tables.wcarabidae().append({});
        // The abbr column names the checklist field that holds a region's presence, so "tosc" here
        // must match the field filled above.
        for (const auto& [code, region, field] : {std::tuple{"FI", "Toscana", "tosc"}, {"RM", "Lazio", "lazio"}})
            editing.tables.province().append({{QStringLiteral("sigla"), QString::fromLatin1(code)},
                                              {QStringLiteral("regione"), QString::fromLatin1(region)},
                                              {QStringLiteral("abbr"), QString::fromLatin1(field)}});
    }

    // What the next start does first: the main window's load over the tables.
    void nextStartOpens()
    {
        model::ChecklistSession session(dir_.path());
        EXPECT_NO_THROW(session.load());
        EXPECT_TRUE(services_.problems().isEmpty()) << services_.describe().toStdString();
    }
    // Opens a fresh read-only view, so the checks see what the file holds after the kill and
    // nothing kept in memory by the parent.
    std::unique_ptr<dbf::Table> collez() const
    {
        return dbf::Table::open(dir_.file(QStringLiteral("Data/collez.dbf")), dbf::OpenMode::ReadOnly);
    }
    static QString text(const dbf::Table& table, int row, const char16_t* field)
    {
        return table.value(row, field).toString().trimmed();
    }

    testkit::TempDir dir_;
    platform::ScriptedServices services_;
    // Built from services_, so it must be declared after it; it is then also destroyed first.
    platform::ScopedServices scoped_{services_};
};

TEST_F(LotKills, AKillDuringAnInsertLeavesEveryLotWholeAndTheKeysRising)
{
    // Row count seen after the previous kill. It is raised only once the rows have been checked,
    // so a later kill can never pass with fewer lots.
    int before = 0;
    testkit::killAtRandomMoments("LotKillChild.Insert", "lotinsert", dir_.path(), dir_.file(QStringLiteral("ready")), 25,
                                 60, [&] {
                                     auto table = collez();
                                     // A failed ASSERT leaves only this lambda; the table is then
                                     // closed by its unique_ptr and the session load is skipped.
                                     ASSERT_GE(table->rowCount(), before) << "lots were lost";
                                     for (int row = 0; row < table->rowCount(); ++row) {
                                         SCOPED_TRACE(row);
                                         ASSERT_FALSE(table->isDeleted(row));
                                         EXPECT_EQ(text(*table, row, u"localita"), place(row));
                                         EXPECT_EQ(text(*table, row, u"etichetta"), details(row));
                                         EXPECT_EQ(text(*table, row, u"numero"), QString::number(row));
                                         EXPECT_EQ(text(*table, row, u"taxon"), QStringLiteral("Carabus rossii"));
                                         EXPECT_EQ(text(*table, row, u"legit"), QStringLiteral("M. Rossi"));
                                         if (row > 0) {
                                             // Strictly greater, so a key used twice fails as well
                                             // as one that goes backwards.
                                             EXPECT_GT(table->value(row, u"idcollez").toLongLong(),
                                                       table->value(row - 1, u"idcollez").toLongLong());
                                         }
                                     }
                                     before = table->rowCount();
                                     // The parent's view is closed before the session opens the
                                     // same tables.
                                     table.reset();
                                     nextStartOpens();
                                 });
    EXPECT_GT(before, 25) << "too few lots were inserted for the kills to tell anything";
}

TEST_F(LotKills, AKillDuringACellEditLeavesEveryLotWholeWithTheOldOrTheNewValue)
{
    // The keys as first assigned, by row; cell edits must leave them as they are.
    std::vector<qint64> keys;
    {
        // The inner block closes the tables before the first child starts.
        Editing editing(dir_.path());
        for (int lot = 0; lot < kEditedLots; ++lot) {
            const int row = editing.tables.collez().append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")},
                                                           {QStringLiteral("taxon"), QStringLiteral("Carabus rossii")},
                                                           {QStringLiteral("stato"), QStringLiteral("ITA")},
                                                           {QStringLiteral("regione"), QStringLiteral("Toscana")},
                                                           {QStringLiteral("localita"), place(lot)}});
            keys.push_back(editing.tables.collez().value(row, u"idcollez").toLongLong());
        }
    }
    // Group 1 is the lot and group 3 the edit number, absent while the locality is still the first
    // one. A half-written mixture of two texts would fail to match or give the wrong numbers.
    const QRegularExpression edited(QStringLiteral("^Località (\\d+)( v(\\d+))?$"));
    bool localityEdited = false, regionEdited = false;
    testkit::killAtRandomMoments(
        "LotKillChild.Cells", "lotcells", dir_.path(), dir_.file(QStringLiteral("ready")), 25, 60, [&] {
            auto table = collez();
            // Edits neither add nor remove rows, so the count is exact here, where the insert test
            // allows growth.
            ASSERT_EQ(table->rowCount(), kEditedLots);
            for (int row = 0; row < kEditedLots; ++row) {
                SCOPED_TRACE(row);
                EXPECT_FALSE(table->isDeleted(row));
                EXPECT_EQ(table->value(row, u"idcollez").toLongLong(), keys[size_t(row)]);
                EXPECT_EQ(text(*table, row, u"taxon"), QStringLiteral("Carabus rossii"));
                const QRegularExpressionMatch match = edited.match(text(*table, row, u"localita"));
                ASSERT_TRUE(match.hasMatch()) << text(*table, row, u"localita").toStdString();
                EXPECT_EQ(match.captured(1).toInt(), row);
                if (match.hasCaptured(3)) {
                    EXPECT_EQ(match.captured(3).toInt() % kEditedLots, row);
                    localityEdited = true;
                }
                // The region and its mark are one write: never one without the other.
                const QString region = text(*table, row, u"regione"), mark = text(*table, row, u"notyet");
                EXPECT_TRUE((region == u"Toscana" && mark.isEmpty()) || (region == u"Lazio" && mark == u"!"))
                    << region.toStdString() << " " << mark.toStdString();
                // Every lot starts as Toscana, so only Lazio proves that a region edit arrived. A
                // child first writes it at n = 60, the start of round 3.
                regionEdited = regionEdited || region == u"Lazio";
            }
            table.reset();
            nextStartOpens();
        });
    // Without these flags the test would pass even if every kill had come before the first edit.
    EXPECT_TRUE(localityEdited && regionEdited) << "the kills came before the edits";
}

} // namespace
