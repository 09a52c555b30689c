// The specimen entry page "Collez." inside the main window: the cascade, the
// coordinate checks and the converter, "Inserisci" through the edit path, and
// an entry in progress that no page switch throws away.
#include "windows/clipping.h"
#include "windows/realboxes.h"
#include "windows/window_fixture.h"

#include "windows/collection/lotentrypage.h"
#include "windows/modal.h"
#include "windows/realboxes.h"
#include "platform/dbf/faults.h"
#include "platform/services/errorhook.h"
#include "testkit/diskfaults.h"
#include "windows/support/tablet/onscreenkeyboard.h"
#include "support/tablet/tabletmode.h"
#include "support/web/websettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QtEndian>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace windowtest {
namespace {

// Indexes into pageframe1(), where 0 is the checklist. The entry page is used from both of these
// pages but accepts input on the first only.
constexpr int kLotsPage = 2, kCollectionPage = 3;

// Writes a small set of tables into the temporary folder, opens the main window on it and keeps a
// pointer to its entry page. The tests work the page's real widgets and then read the collection
// table through the window's own session, so they see the rows the program has just written.
class EntryPageTest : public WindowTest {
protected:
    void SetUp() override
    {
        services.setNow(QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
        writeTables(folder.path(), userName());
        writeLookups();
        // Records a backup for the present day of the services, whose clock has been set above.
        // Like the tables, it has to be on disk before the window opens.
        data::handover::writeBackupDate(folder.path(), services.today());
        open();
        page = window->findChild<windows::LotEntryPage*>();
        ASSERT_TRUE(page);
    }

    // The caller owns the table. In writeLookups() the handles are locals, so they are gone before
    // the window opens the same files.
    std::unique_ptr<dbf::Table> openTable(const char* name)
    {
        return dbf::Table::open(QDir(folder.path()).filePath(QStringLiteral("Data/%1.dbf").arg(text(name))));
    }

    // Italy, France; Tuscany, Latium and Sicily with a few towns; brevicollis
    // (held) recorded in Sicily, doubtful in Latium, not recorded in Tuscany.
    void writeLookups()
    {
        auto stati = openTable("stati");
        for (const auto& [name, code] : {std::pair{"Italia", "ITA"}, {"Francia", "FRA"}})
            stati->append({{QStringLiteral("stato"), text(name)}, {QStringLiteral("ext_sigla"), text(code)}});
        auto comuni = openTable("comuni");
        // One name of 28 characters, as some shipped municipalities are.
        const char* towns[][3] = {{"PISA", "PI", "Toscana"},     {"CASCINA", "PI", "Toscana"},
                                  {"CASTELNUOVO DI VAL DI CECINA", "PI", "Toscana"},
                                  {"FIRENZE", "FI", "Toscana"},  {"SAN CASCIANO IN VAL DI PESA", "FI", "Toscana"},
                                  {"ROMA", "RM", "Lazio"},
                                  {"PALERMO", "PA", "Sicilia"}};
        for (const auto& t : towns)
            comuni->append({{QStringLiteral("citta"), text(t[0])}, {QStringLiteral("prov"), text(t[1])},
                            {QStringLiteral("regione"), text(t[2])}});
        auto province = openTable("province");
        // The third column ties a region to its column in the species table: "lazio" here is the
        // column that gets the question mark below. PI is written before FI, so a sorted province
        // list differs from the file.
        const char* provinces[][3] = {{"PI", "Toscana", "tosc"}, {"FI", "Toscana", "tosc"},
                                      {"RM", "Lazio", "lazio"},  {"PA", "Sicilia", "sic"}};
        for (const auto& p : provinces)
            province->append({{QStringLiteral("sigla"), text(p[0])}, {QStringLiteral("regione"), text(p[1])},
                              {QStringLiteral("abbr"), text(p[2])}});
        auto carabidae = openTable("carabidae");
        for (int r = 0; r < carabidae->rowCount(); ++r)
            if (carabidae->value(r, u"specie").toString().trimmed() == QLatin1String("brevicollis"))
                carabidae->setValue(r, u"lazio", QStringLiteral("?"));
        // The collector's name that F2 offers in the "txtLegit" box.
        auto user = openTable("user");
        user->setValue(0, u"legit", QStringLiteral("M. Rossi"));
    }

    // The specimen page of brevicollis, as its tab shows it.
    void openLotsPage()
    {
        // The row must be selected before the page is switched, because the lots page takes its
        // species from the selection.
        selectRow(italianPage(), QStringLiteral("brevicollis"));
        pageframe1()->setCurrentIndex(kLotsPage);
        QCoreApplication::processEvents();
    }

    // A lot of brevicollis stored directly, as an earlier run left it.
    int storeLot(const dbf::RowValues& values)
    {
        // Fills in order and taxon so that callers name only the fields they care about, and
        // returns the number of the new row. It goes straight to the table and so bypasses the
        // page's checks and the undo history.
        dbf::RowValues row = {{QStringLiteral("ordine"), QStringLiteral("Coleoptera")},
                              {QStringLiteral("taxon"), QStringLiteral("Nebria brevicollis")}};
        row.insert(row.end(), values.begin(), values.end());
        return collez().append(row);
    }

    // A reference into the window's session: it must not be used after the window has been reset.
    dbf::Table& collez() { return window->session().tables().collez(); }
    // Undoing an insert marks the row as deleted and leaves it in the table, so rowCount() alone
    // would still count it.
    int liveLots()
    {
        int count = 0;
        for (int r = 0; r < collez().rowCount(); ++r)
            count += !collez().isDeleted(r);
        return count;
    }
    // Character fields of a DBF table are padded with blanks to their width, so the value is
    // trimmed before it is compared.
    QString lotValue(int row, const char16_t* field) { return collez().value(row, field).toString().trimmed(); }

    template <typename T = QLineEdit>
    T* box(const char* name) { return in<T>(page, name); }
    QPushButton* button(const char* name) { return in<QPushButton>(page, name); }
    // The frame shows the state of an entry: pale yellow (255, 255, 230) when it started from a
    // lot with data such as a date, grey (240, 240, 240) otherwise.
    QColor frameColour() { return in<QFrame>(page, "Shape1")->palette().color(QPalette::Window); }

    // The focus change is processed before the first key, because receiving the focus can itself
    // change boxes: the province box empties the region. In a combo box the old text is selected
    // so that typing replaces it.
    void typeInto(QWidget* target, const QString& typed)
    {
        target->setFocus();
        QCoreApplication::processEvents();
        if (auto* combo = qobject_cast<QComboBox*>(target))
            combo->lineEdit()->selectAll();
        QTest::keyClicks(target, typed);
    }
    // Leaves the box the way the user does, by going to another one.
    void leaveFor(QWidget* next)
    {
        next->setFocus();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents(); // a refusal gives the focus back on a queued call
    }
    // Hides the base method of the same name, adding the focus change a user would cause. The base
    // call below must stay qualified, or this method would call itself without end.
    void choose(QComboBox* combo, const QString& entry)
    {
        combo->setFocus();
        QCoreApplication::processEvents();
        WindowTest::choose(combo, entry);
    }
    // Goes through the real button, so it does nothing while the button is disabled, that is,
    // outside an entry.
    void insertLot()
    {
        button("cmdOk")->click();
        QCoreApplication::processEvents();
    }

    // Owned by the window; it dangles once the window is gone.
    windows::LotEntryPage* page = nullptr;
};

// An accepted value is rewritten with six decimals when the box is left, while a refused one stays
// exactly as typed and takes the focus back.
TEST_F(EntryPageTest, CoordinatesOutOfRangeAreRefusedWithANoticeAndKeepTheFocus)
{
    openLotsPage();
    page->startNewEntry();
    struct Case {
        const char* box;
        const char* typed;
        const char* notice; // nullptr: accepted
        const char* shown;
    };
    // The cases run in this order on one entry, so values carry over. The longitude is empty until
    // "179" is accepted; from then on both boxes are full and the copy button shows. The last case
    // types 0, which the box shows as empty, and the button goes away again.
    const Case cases[] = {
        {"txtCoord1", "90", nullptr, "90.000000"},
        {"txtCoord1", "90.000001", "Latitudine non valida", "90.000001"},
        {"txtCoord1", "-45.5", nullptr, "-45.500000"},
        {"txtCoord2", "179", nullptr, "179.000000"},
        {"txtCoord2", "179.5", "Longitudine non valida", "179.5"},
        {"txtCoord2", "0", nullptr, ""},
    };
    for (const Case& c : cases) {
        QLineEdit* coordinate = box(c.box);
        coordinate->setFocus();
        coordinate->clear();
        QTest::keyClicks(coordinate, text(c.typed));
        // The check runs when the box loses the focus, so the value is judged here and not while
        // it is being typed.
        leaveFor(box("txtAmbient"));
        EXPECT_EQ(services.currentNotice(), c.notice ? text(c.notice) : QString()) << c.typed;
        EXPECT_EQ(coordinate->hasFocus(), c.notice != nullptr) << c.typed;
        EXPECT_EQ(coordinate->text(), text(c.shown)) << c.typed;
        if (!c.notice) { // the copy button follows the two boxes once a value is accepted
            EXPECT_EQ(button("cmdCopiaCoord")->isVisible(),
                      !box("txtCoord1")->text().isEmpty() && !box("txtCoord2")->text().isEmpty())
                << c.typed;
        }
    }
    EXPECT_FALSE(button("cmdCopiaCoord")->isVisible()) << "the longitude went back to 0";
}

TEST_F(EntryPageTest, TheConverterPutsDecimalDegreesIntoTheBoxesOrClosesWithoutThem)
{
    openLotsPage();
    page->startNewEntry();
    QFrame* converter = in<QFrame>(page, "contCoord");
    ASSERT_TRUE(button("cmdConvert")->isVisible());
    // Opens the converter, fills its six parts and confirms. The first three names take the
    // latitude, the other three the longitude, hence the index i - 3.
    const auto convert = [&](const char* lat[3], const char* lon[3]) {
        button("cmdConvert")->click();
        EXPECT_TRUE(converter->isVisible());
        const char* names[] = {"txtLatGradi", "txtLatMinuti", "txtLatSecondi",
                               "txtLongGradi", "txtLongMinuti", "txtLongSecondi"};
        for (int i = 0; i < 6; ++i) {
            auto* part = converter->findChild<QLineEdit*>(text(names[i]));
            part->clear();
            QTest::keyClicks(part, text(i < 3 ? lat[i] : lon[i - 3]));
        }
        converter->findChild<QPushButton*>(QStringLiteral("cmdConverti"))->click();
    };
    // 45 + 30/60 + 36/3600 = 45.51 and 12 + 15/60 + 0/3600 = 12.25, shown with six decimals.
    const char* lat[] = {"45", "30", "36"};
    const char* lon[] = {"12", "15", "0"};
    convert(lat, lon);
    EXPECT_FALSE(converter->isVisible());
    EXPECT_EQ(box("txtCoord1")->text(), QStringLiteral("45.510000"));
    EXPECT_EQ(box("txtCoord2")->text(), QStringLiteral("12.250000"));

    const char* otherLat[] = {"40", "0", "0"};
    // With one of the degrees left empty nothing is converted, not even the complete latitude of
    // 40: both boxes keep the values of the first conversion.
    const char* noDegrees[] = {"", "10", "0"};
    convert(otherLat, noDegrees);
    EXPECT_FALSE(converter->isVisible()) << "closed without converting";
    EXPECT_EQ(box("txtCoord1")->text(), QStringLiteral("45.510000"));
    EXPECT_EQ(box("txtCoord2")->text(), QStringLiteral("12.250000"));

    // 61 minutes are out of range. Unlike missing degrees, this keeps the converter open with its
    // error label showing, so the user can correct the part.
    const char* badMinutes[] = {"40", "61", "0"};
    convert(badMinutes, lon);
    EXPECT_TRUE(converter->isVisible());
    EXPECT_TRUE(converter->findChild<QLabel*>(QStringLiteral("lblErrore"))->isVisible());
    EXPECT_EQ(box("txtCoord1")->text(), QStringLiteral("45.510000"));
}

TEST_F(EntryPageTest, TheMunicipalityListShowsWholeNames)
{
    openLotsPage();
    page->startNewEntry();
    choose(box<QComboBox>("cmbRegione"), QStringLiteral("Toscana"));
    choose(box<QComboBox>("cmbProv"), QStringLiteral("FI"));
    auto* municipality = box<QComboBox>("Combo1");
    ASSERT_GE(municipality->findText(QStringLiteral("San Casciano In Val Di Pesa")), 0);
    municipality->showPopup();
    // Gives the popup several turns of the event loop to appear and be laid out; its widths mean
    // nothing before that.
    for (int i = 0; i < 5; ++i)
        QTest::qWait(5);
    ASSERT_TRUE(municipality->view()->isVisible());
    // The popup is a window of its own, so the search for cut texts has to start from there and
    // not from the main window.
    const std::vector<ClippedText> clipped = clippedTexts(municipality->view()->window());
    EXPECT_TRUE(clipped.empty()) << describe(clipped);
    municipality->hidePopup();
}

// Choices work upwards as well as downwards: a region filters the provinces, a province sets its
// region and filters the municipalities, and a municipality sets both boxes above it.
TEST_F(EntryPageTest, TheCascadeFillsRegionAndProvinceFromTheChoiceBelow)
{
    openLotsPage();
    page->startNewEntry();
    auto* region = box<QComboBox>("cmbRegione");
    auto* province = box<QComboBox>("cmbProv");
    auto* municipality = box<QComboBox>("Combo1");
    // Tuscany, Latium and Sicily; the list names a region once, however many towns or provinces it
    // has.
    EXPECT_EQ(region->count(), 3);

    choose(region, QStringLiteral("Toscana"));
    ASSERT_EQ(province->count(), 2);
    EXPECT_EQ(province->itemText(0), QStringLiteral("FI"));
    // Typed before the province is chosen, to show that the choice removes it.
    QTest::keyClicks(box("txtLoc"), QStringLiteral("Monte Pisano"));
    choose(province, QStringLiteral("PI"));
    EXPECT_EQ(box("txtLoc")->text(), QString()) << "the province box empties the free locality";
    EXPECT_EQ(region->currentText(), QStringLiteral("Toscana")) << "from the province table";
    // Pisa, Cascina and Castelnuovo, the towns with PI; the two of FI are left out although they
    // lie in the same region.
    EXPECT_EQ(municipality->count(), 3);
    EXPECT_EQ(municipality->itemText(0), QStringLiteral("Cascina")) << "proper case, ordered by name";

    // Emptied by hand, so that the name found afterwards can only have come from the choice of the
    // municipality.
    region->setEditText({});
    choose(municipality, QStringLiteral("Pisa"));
    EXPECT_EQ(region->currentText(), QStringLiteral("Toscana"));
    EXPECT_EQ(province->currentText(), QStringLiteral("PI"));

    // A state other than Italy empties and disables the three boxes.
    choose(box<QComboBox>("cmbStato"), QStringLiteral("Francia"));
    for (QComboBox* place : {region, province, municipality}) {
        EXPECT_FALSE(place->isEnabled());
        EXPECT_EQ(place->currentText(), QString());
    }
    choose(box<QComboBox>("cmbStato"), QStringLiteral("Italia"));
    EXPECT_TRUE(region->isEnabled());
}

// Covers what leaving a box does: a beginning such as "tosc" is completed without regard to case,
// and a name that matches no region is refused.
TEST_F(EntryPageTest, ATypedRegionIsCompletedOrRefusedWhenLeft)
{
    openLotsPage();
    page->startNewEntry();
    auto* region = box<QComboBox>("cmbRegione");
    choose(box<QComboBox>("cmbStato"), QStringLiteral("Italia"));
    typeInto(region, QStringLiteral("tosc"));
    leaveFor(box("txtEtich"));
    EXPECT_EQ(region->currentText(), QStringLiteral("Toscana"));
    EXPECT_EQ(box<QComboBox>("cmbProv")->count(), 2) << "the provinces of the completed region";

    // Passing through the province box without a choice gives back what its focus emptied.
    box("txtLoc")->setText(QStringLiteral("Monte Pisano"));
    // Focus alone empties the region and the free locality. As no province is chosen, leaving the
    // box has to put both back, or tabbing through the page would lose data.
    box<QComboBox>("cmbProv")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(region->currentText(), QString());
    EXPECT_EQ(box("txtLoc")->text(), QString());
    leaveFor(box("txtEtich"));
    EXPECT_EQ(region->currentText(), QStringLiteral("Toscana"));
    EXPECT_EQ(box("txtLoc")->text(), QStringLiteral("Monte Pisano"));

    // Queued before the box is left, because the message is shown and answered while the focus is
    // changing.
    services.answerNextMessage(platform::Answer::Ok);
    typeInto(region, QStringLiteral("Lombardia"));
    leaveFor(box("txtEtich"));
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].text, QStringLiteral("Errore nell'indicazione della regione"));
    EXPECT_EQ(services.messages()[0].icon, platform::MessageIcon::Information);
    EXPECT_EQ(services.messages()[0].title, QString());
    EXPECT_TRUE(region->hasFocus());
    EXPECT_EQ(region->currentText(), QStringLiteral("Lombardia")) << "the typed text stays";
}

// The name has 28 characters. It must survive in the box, find its region and arrive whole in the
// table's field.
TEST_F(EntryPageTest, ALongMunicipalityIsStoredWholeAndCascades)
{
    openLotsPage();
    page->startNewEntry();
    auto* region = box<QComboBox>("cmbRegione");
    auto* municipality = box<QComboBox>("Combo1");
    choose(region, QStringLiteral("Toscana"));
    choose(box<QComboBox>("cmbProv"), QStringLiteral("PI"));
    // Clears the region so that its return shows that the long name was still matched to its row.
    region->setEditText({});
    choose(municipality, QStringLiteral("Castelnuovo Di Val Di Cecina"));
    EXPECT_EQ(municipality->currentText(), QStringLiteral("Castelnuovo Di Val Di Cecina")) << "not cut";
    EXPECT_EQ(region->currentText(), QStringLiteral("Toscana"));
    // New rows go to the end, so the old row count is also the number of the row the next insert
    // creates. Many tests below rely on this.
    const int before = collez().rowCount();
    insertLot();
    ASSERT_EQ(collez().rowCount(), before + 1);
    EXPECT_EQ(lotValue(before, u"localita"), QStringLiteral("Castelnuovo Di Val Di Cecina"));
    EXPECT_EQ(lotValue(before, u"regione"), QStringLiteral("Toscana"));
    EXPECT_EQ(lotValue(before, u"notyet"), QStringLiteral("!")) << "brevicollis is not recorded in Tuscany";
    EXPECT_EQ(lotValue(before, u"stato"), QStringLiteral("ITA"));
    // The free locality takes the field's width too.
    EXPECT_EQ(box("txtLoc")->maxLength(), collez().schema().field(collez().requireField(u"localita")).width);
}

// A typed province is looked up among all provinces and not just in the list on show: the list
// holds RM alone, yet "pi" is accepted.
TEST_F(EntryPageTest, ATypedProvinceSetsItsRegionOrIsRefused)
{
    openLotsPage();
    page->startNewEntry();
    auto* region = box<QComboBox>("cmbRegione");
    auto* province = box<QComboBox>("cmbProv");
    choose(region, QStringLiteral("Lazio"));
    ASSERT_EQ(province->count(), 1) << "the list holds the provinces of Latium";
    typeInto(province, QStringLiteral("pi"));
    EXPECT_EQ(region->currentText(), QString()) << "the province box emptied the region";
    // Return confirms the typed text without leaving the box, so completion and cascade can be
    // seen while it still has the focus.
    QTest::keyClick(province, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(province->currentText(), QStringLiteral("PI"));
    EXPECT_EQ(region->currentText(), QStringLiteral("Toscana")) << "as a chosen province sets it";
    EXPECT_EQ(box<QComboBox>("Combo1")->count(), 3) << "the municipalities of Pisa";
    leaveFor(box("txtEtich"));
    const int before = collez().rowCount();
    insertLot();
    ASSERT_EQ(collez().rowCount(), before + 1);
    EXPECT_EQ(lotValue(before, u"regione"), QStringLiteral("Toscana"));
    EXPECT_EQ(lotValue(before, u"prov"), QStringLiteral("PI"));
    EXPECT_EQ(lotValue(before, u"notyet"), QStringLiteral("!"));

    // A province no row has: refused, kept, the focus back in its box; nothing stored.
    page->startNewEntry();
    services.answerNextMessage(platform::Answer::Ok);
    // No province row has this code. The message appears on leaving, and the text is kept so that
    // the user can correct it.
    typeInto(province, QStringLiteral("XX"));
    leaveFor(box("txtEtich"));
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_TRUE(platform::checks::lastMessageIs(services, platform::MessageIcon::Warning, platform::MessageButtons::Ok,
                                                QString(), QStringLiteral("Errore nell'indicazione della provincia")));
    EXPECT_TRUE(province->hasFocus());
    EXPECT_EQ(province->currentText(), QStringLiteral("XX"));
    // The second attempt is made by the button with the text still wrong. It gives a message of
    // its own, which makes two in all since nothing is forgotten in between, and no row is added.
    services.answerNextMessage(platform::Answer::Ok);
    insertLot();
    EXPECT_EQ(collez().rowCount(), before + 1) << "Inserisci refuses it too";
    EXPECT_EQ(services.messages().size(), 2u);
}

// Uses real message boxes, since opening and closing one moves the focus and could set off the
// check again. Exactly one box may appear for a click, for Return and for Escape.
TEST_F(EntryPageTest, AnUnknownProvinceIsRefusedOnceThroughTheRealBoxHoweverItIsAnswered)
{
    openLotsPage();
    page->startNewEntry();
    auto* province = box<QComboBox>("cmbProv");
    for (BoxAnswer answer : {BoxAnswer::Click, BoxAnswer::Return, BoxAnswer::Escape}) {
        SCOPED_TRACE(toString(answer));
        // Built anew for every answer, so the list of shown boxes starts empty in each round.
        RealBoxes boxes(services, answer);
        typeInto(province, QStringLiteral("XX"));
        QTest::keyClick(province, Qt::Key_Return);
        // Two turns of the event loop, so that a second box raised by a queued focus change would
        // be counted too.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].icon, QMessageBox::Warning);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Errore nell'indicazione della provincia"));
        EXPECT_EQ(province->currentText(), QStringLiteral("XX"));
        // Asks the window for its focus widget, which holds even if the window is not active. A
        // combo box may name itself or its line edit here.
        QWidget* focus = window->focusWidget();
        EXPECT_TRUE(focus == province || focus == province->lineEdit()) << (focus ? focus->objectName().toStdString() : "none");
    }
}

TEST_F(EntryPageTest, ADecimalCommaIsADecimalPoint)
{
    openLotsPage();
    page->startNewEntry();
    typeInto(box("txtCoord1"), QStringLiteral("44,15"));
    // Going to the second box leaves the first, which is why the first already shows 44.150000 on
    // the next line.
    typeInto(box("txtCoord2"), QStringLiteral("9,5"));
    EXPECT_EQ(box("txtCoord1")->text(), QStringLiteral("44.150000")) << "shown as every coordinate";
    leaveFor(box("txtAmbient"));
    EXPECT_EQ(box("txtCoord2")->text(), QStringLiteral("9.500000"));
    const int before = collez().rowCount();
    insertLot();
    ASSERT_EQ(collez().rowCount(), before + 1);
    EXPECT_DOUBLE_EQ(collez().value(before, u"coordlat").toDouble(), 44.15);
    EXPECT_DOUBLE_EQ(collez().value(before, u"coordlong").toDouble(), 9.5);
}

// The mark "!" means that the species is new for the region chosen. It depends on the region's
// column in the species table, where a question mark counts as not recorded.
TEST_F(EntryPageTest, InsertedLotsCarryTheNewForRegionMark)
{
    openLotsPage();
    struct Case {
        const char* region;
        const char* state;
        const char* mark;
        const char* storedState;
    };
    // Latium without a state gives the mark and the state ITA, though the user chose none. Sicily,
    // where the species is recorded, stores neither. Choosing Italy by hand in the last case gives
    // the same row as the first.
    const Case cases[] = {
        {"Lazio", "", "!", "ITA"},   // doubtful there
        {"Toscana", "", "!", "ITA"}, // not recorded
        {"Sicilia", "", "", ""},     // recorded
        {"", "", "", ""},
        {"Lazio", "Italia", "!", "ITA"},
    };
    for (const Case& c : cases) {
        page->startNewEntry();
        // A new entry starts from what the page was showing, so the boxes are emptied to keep one
        // case out of the next.
        button("cmdPulisci")->click();
        if (*c.state)
            choose(box<QComboBox>("cmbStato"), text(c.state));
        // Puts the text in without a choice from the list, so no cascade runs and the insert has
        // to work from the text alone.
        box<QComboBox>("cmbRegione")->setEditText(text(c.region));
        const int before = collez().rowCount();
        insertLot();
        ASSERT_EQ(collez().rowCount(), before + 1) << c.region;
        EXPECT_EQ(lotValue(before, u"notyet"), text(c.mark)) << c.region;
        EXPECT_EQ(lotValue(before, u"stato"), text(c.storedState)) << c.region;
        EXPECT_EQ(lotValue(before, u"taxon"), QStringLiteral("Nebria brevicollis"));
        EXPECT_EQ(lotValue(before, u"ordine"), QStringLiteral("Coleoptera"));
        EXPECT_FALSE(page->isEntering());
    }
}

TEST_F(EntryPageTest, InserisciStoresTheBoxesAndCtrlZGivesTheLotBack)
{
    openLotsPage();
    // Stays at -1 if the signal never comes; the check after the insert then stops the test before
    // the value is used as a row number.
    int inserted = -1;
    QObject::connect(page, &windows::LotEntryPage::lotInserted, [&](int row) { inserted = row; });
    page->startNewEntry();
    EXPECT_FALSE(button("cmdEarth")->isVisible());
    EXPECT_FALSE(button("cmdMaps")->isVisible());
    choose(box<QComboBox>("cmbRegione"), QStringLiteral("Toscana"));
    choose(box<QComboBox>("cmbProv"), QStringLiteral("PI"));
    // Chosen as well as the free locality typed next, so the stored row shows which of the two
    // wins.
    choose(box<QComboBox>("Combo1"), QStringLiteral("Cascina"));
    QTest::keyClicks(box("txtLoc"), QStringLiteral("Monte Pisano"));
    QTest::keyClicks(box("txtEtich"), QStringLiteral("faggeta, 800 m"));
    box("txtCoord1")->setText(QStringLiteral("43.75"));
    box("txtCoord2")->setText(QStringLiteral("10.5"));
    box("txtModcatt")->setFocus();
    // F3 enters one of the fixed capture methods; the stored value below shows which.
    QTest::keyClick(box("txtModcatt"), Qt::Key_F3);
    box("txtLegit")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(in<QLabel>(page, "lblF2")->isVisible());
    EXPECT_EQ(box("txtLegit")->toolTip(), QStringLiteral("Premere F2 per inserire M. Rossi"));
    // Enters the name of the user table's first row, the one that the tooltip has just announced.
    QTest::keyClick(box("txtLegit"), Qt::Key_F2);
    QTest::keyClicks(box("txtData"), QStringLiteral("12/05/2024"));
    QTest::keyClicks(box("txtNum"), QStringLiteral("3 exx"));
    insertLot();

    ASSERT_GE(inserted, 0);
    EXPECT_EQ(lotValue(inserted, u"localita"), QStringLiteral("Monte Pisano")) << "the free locality wins";
    EXPECT_EQ(lotValue(inserted, u"regione"), QStringLiteral("Toscana"));
    EXPECT_EQ(lotValue(inserted, u"prov"), QStringLiteral("PI"));
    EXPECT_EQ(lotValue(inserted, u"etichetta"), QStringLiteral("faggeta, 800 m"));
    EXPECT_DOUBLE_EQ(collez().value(inserted, u"coordlat").toDouble(), 43.75);
    EXPECT_DOUBLE_EQ(collez().value(inserted, u"coordlong").toDouble(), 10.5);
    EXPECT_EQ(lotValue(inserted, u"cattura"), QStringLiteral("Trappole a caduta"));
    EXPECT_EQ(lotValue(inserted, u"legit"), QStringLiteral("M. Rossi"));
    EXPECT_EQ(lotValue(inserted, u"data"), QStringLiteral("12/05/2024"));
    EXPECT_EQ(lotValue(inserted, u"numero"), QStringLiteral("3 exx"));
    // A successful insert ends the entry: the boxes go back to reading, the button is disabled and
    // the frame is grey.
    EXPECT_FALSE(box("txtData")->isEnabled());
    EXPECT_FALSE(button("cmdOk")->isEnabled());
    EXPECT_EQ(frameColour(), QColor(240, 240, 240));

    // Written to the file at once: its header counts the new row.
    QFile file(QDir(folder.path()).filePath(QStringLiteral("Data/collez.dbf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A DBF header keeps its record count in bytes 4 to 7, least significant byte first. Reading
    // it through a second handle shows that the row has left the program's own buffers.
    const QByteArray header = file.read(8);
    EXPECT_EQ(qFromLittleEndian<quint32>(header.constData() + 4), quint32(collez().rowCount()));

    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    // Undo marks the row as deleted and does not remove it, so its number stays valid and redo can
    // lift the mark from the same row.
    EXPECT_TRUE(collez().isDeleted(inserted));
    EXPECT_EQ(liveLots(), 0);
    EXPECT_EQ(services.currentNotice(), QStringLiteral("Annullato: dati di cattura di Nebria brevicollis"));
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_FALSE(collez().isDeleted(inserted));
}

// A disk that fails at any write or sync of "Inserisci" (a full disk among
// them): the user is told in Italian, the lot is in the table whole or not at
// all, what was typed stays in the boxes until it is, and the other lots are
// untouched; no error report.
TEST_F(EntryPageTest, AFullOrFailingDiskDuringInserisciLosesNothingTyped)
{
    namespace faults = dbf::io::faults;
    std::vector<platform::ErrorReport> reports;
    // Collects the reports so that the test can require none. The hook refers to a local vector,
    // which is why the previous one is put back at the end.
    const platform::ErrorHook previous =
        platform::installErrorHook([&](const platform::ErrorReport& report) { reports.push_back(report); });
    openLotsPage();
    RealBoxes boxes(services, BoxAnswer::Click); // every box answered, as the user would
    // Numbers the lots and counts those stored, so it is also the row number: row 0 holds
    // "Località 0", row 1 "Località 1". It grows once for each lot that ends up in the table.
    int lot = 0;
    const auto typeLot = [&] {
        page->startNewEntry();
        box("txtLoc")->setText(QStringLiteral("Località %1").arg(lot));
        box("txtEtich")->setText(QStringLiteral("Dettagli del lotto %1").arg(lot));
        box("txtNum")->setText(QString::number(lot));
    };
    const auto rows = [&] { return testkit::contents(collez()); };
    for (const testkit::DiskFailure& failure : {testkit::kDiskFailures[0], testkit::kDiskFailures[1]}) {
        // Each write or sync of an insert in turn, until one that makes fewer.
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(::testing::Message() << failure.name << ' ' << nth << " fails");
            const QStringList before = rows();
            typeLot();
            // Drops the messages of the previous round, so the count of one below belongs to this
            // insert.
            services.forget();
            // Armed right before the insert and disarmed right after it, so that preparing and
            // checking the lot run on a working disk. Whether it struck is read in between, before
            // disarming.
            faults::arm(failure.operation, nth, failure.error);
            insertLot();
            const bool struck = faults::struck();
            faults::disarm();
            // An undisturbed insert: it must be silent and its lot counts as stored. The check on
            // nth rules out a loop that ended without having made any operation fail.
            if (!struck) {
                ASSERT_GT(nth, 1) << "an insert writes and syncs";
                EXPECT_TRUE(services.messages().empty()) << services.describe().toStdString();
                ++lot;
                break;
            }
            ASSERT_EQ(services.messages().size(), 1u) << services.describe().toStdString();
            EXPECT_EQ(services.messages().front().icon, platform::MessageIcon::Warning);
            EXPECT_TRUE(services.messages().front().text.contains(QString::fromUtf8(failure.text)))
                << services.messages().front().text.toStdString();
            EXPECT_TRUE(reports.empty()) << (reports.empty() ? std::string() : reports.front().message.toStdString());
            QStringList after = rows();
            // The table may end in either of two states. With the same number of rows the lot was
            // not stored and is inserted again from the boxes as they stand; with one more it was
            // already stored whole, and a second insert would duplicate it.
            if (after.size() == before.size()) {
                // Not stored: the boxes still hold it, and it goes in once the disk lets it.
                EXPECT_EQ(after, before);
                EXPECT_TRUE(page->isEntering());
                EXPECT_EQ(box("txtLoc")->text(), QStringLiteral("Località %1").arg(lot));
                EXPECT_EQ(box("txtEtich")->text(), QStringLiteral("Dettagli del lotto %1").arg(lot));
                insertLot();
                after = rows();
            }
            // Holds on both paths: exactly one new row, with all the earlier ones unchanged in
            // front of it.
            ASSERT_EQ(after.size(), before.size() + 1);
            EXPECT_EQ(after.mid(0, before.size()), before) << "another lot changed";
            const int row = collez().rowCount() - 1;
            EXPECT_FALSE(collez().isDeleted(row));
            EXPECT_EQ(lotValue(row, u"localita"), QStringLiteral("Località %1").arg(lot));
            EXPECT_EQ(lotValue(row, u"etichetta"), QStringLiteral("Dettagli del lotto %1").arg(lot));
            EXPECT_EQ(lotValue(row, u"numero"), QString::number(lot));
            ++lot;
        }
    }
    // And on disk, as the next start reads it: every lot whole, the keys rising.
    window.reset();
    auto stored = dbf::Table::open(QDir(folder.path()).filePath(QStringLiteral("Data/collez.dbf")), dbf::OpenMode::ReadOnly);
    // Equal to the number of lots, so no failed attempt left an extra row in the file.
    ASSERT_EQ(stored->rowCount(), lot);
    for (int row = 0; row < lot; ++row) {
        EXPECT_EQ(stored->value(row, u"localita").toString().trimmed(), QStringLiteral("Località %1").arg(row));
        EXPECT_EQ(stored->value(row, u"numero").toString().trimmed(), QString::number(row));
        // The first row has no predecessor. From the second on a key must be greater than the one
        // before, though not necessarily by one.
        if (row > 0) {
            EXPECT_GT(stored->value(row, u"idcollez").toInt(), stored->value(row - 1, u"idcollez").toInt());
        }
    }
    platform::installErrorHook(previous);
}

TEST_F(EntryPageTest, ARefusedCharacterLeavesNothingWrittenAndTheTextInItsBox)
{
    openLotsPage();
    page->startNewEntry();
    // Holds characters that the table cannot store, which is what makes the insert refuse the box.
    const QString typed = QStringLiteral("3♂ Łomnicki");
    box("txtLegit")->setText(typed);
    const int before = collez().rowCount();
    services.answerNextMessage(platform::Answer::Ok);
    insertLot();
    QCoreApplication::processEvents();
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(services.messages()[0].title, QStringLiteral("Attenzione"));
    // The refusal comes before anything is written: no row is added, not even one without the
    // collector's name.
    EXPECT_EQ(collez().rowCount(), before);
    EXPECT_EQ(box("txtLegit")->text(), typed);
    EXPECT_TRUE(box("txtLegit")->hasFocus());
    EXPECT_TRUE(page->isEntering());
    box("txtLegit")->setText(QStringLiteral("Lomnicki")); // the window closes next: nothing more to refuse
}

// A refused box of the entry page through the real box: one box however it is
// answered, the text and the focus back in the box, no lot written.
TEST_F(EntryPageTest, ARefusedBoxShowsOneRealBoxWhicheverWayItIsAnswered)
{
    openLotsPage();
    // Compares the table file byte by byte, which would also show a change that leaves the number
    // of rows as it was.
    const auto bytes = [this] { return tableFileBytes(folder.path(), "collez"); };
    const QByteArray before = bytes();
    for (BoxAnswer answer : {BoxAnswer::Click, BoxAnswer::Return, BoxAnswer::Escape}) {
        SCOPED_TRACE(toString(answer));
        page->startNewEntry();
        box("txtLegit")->setText(QStringLiteral("Łomnicki"));
        box("txtLegit")->setFocus();
        RealBoxes boxes(services, answer);
        // Confirms from inside the box itself, so the refusal has to return the focus to the place
        // it came from.
        QTest::keyClick(box("txtLegit"), Qt::Key_Return, Qt::ControlModifier);
        // Lets queued focus changes run their course, so that a repeated box would have appeared
        // before the count.
        for (int i = 0; i < 3; ++i)
            QTest::qWait(5);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].icon, QMessageBox::Warning);
        EXPECT_EQ(box("txtLegit")->text(), QStringLiteral("Łomnicki"));
        EXPECT_EQ(window->focusWidget(), box("txtLegit")) << "the focus the window gives back";
        EXPECT_TRUE(page->isEntering());
    }
    // Leaves text that can be stored, so that closing the window at the end has nothing to refuse.
    box("txtLegit")->setText(QStringLiteral("Lomnicki"));
    EXPECT_EQ(bytes(), before);
}

// ♂ and ♀: the refusal offers m and f in their place, in the box only.
TEST_F(EntryPageTest, SexSignsAreReplacedInTheBoxOnlyWhenTheUserChoosesSo)
{
    openLotsPage();
    const int before = collez().rowCount();
    // The same text with two answers: Ok leaves "3♂ 2♀ Rossi" as it is, while Replace turns it
    // into "3m 2f Rossi". Replace has to come last, because the insert after the loop uses the
    // text it leaves in the box.
    for (const auto& [answer, shown] : {std::pair{platform::Answer::Ok, QStringLiteral("3♂ 2♀ Rossi")},
                                        std::pair{platform::Answer::Replace, QStringLiteral("3m 2f Rossi")}}) {
        SCOPED_TRACE(platform::toString(answer).toStdString());
        page->startNewEntry();
        box("txtLegit")->setText(QStringLiteral("3♂ 2♀ Rossi"));
        services.forget();
        services.answerNextMessage(answer);
        insertLot();
        QCoreApplication::processEvents();
        ASSERT_EQ(services.messages().size(), 1u);
        EXPECT_EQ(services.messages()[0].buttons, platform::MessageButtons::OkReplace);
        EXPECT_TRUE(services.messages()[0].text.endsWith(QStringLiteral("Con \"Sostituisci\" ♂ diventa m e ♀ diventa f.")));
        EXPECT_EQ(box("txtLegit")->text(), shown);
        EXPECT_EQ(collez().rowCount(), before) << "nothing is written by the box";
    }
    // Confirmed again, the replaced text is written as it stands.
    insertLot();
    ASSERT_EQ(collez().rowCount(), before + 1);
    EXPECT_EQ(collez().value(before, u"legit").toString().trimmed(), QStringLiteral("3m 2f Rossi"));
}

// Return and the Enter of the keypad are different keys in Qt, so both are tried; each stores one
// lot, hence two more rows.
TEST_F(EntryPageTest, CtrlEnterInsertsTheLotFromAnyBoxOfThePage)
{
    openLotsPage();
    const int before = collez().rowCount();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        page->startNewEntry();
        box("txtLegit")->setText(QStringLiteral("Rossi"));
        box("txtLegit")->setFocus();
        QTest::keyClick(box("txtLegit"), key, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(collez().rowCount(), before + 2);
    EXPECT_EQ(collez().value(before, u"legit").toString().trimmed(), QStringLiteral("Rossi"));
    // Outside an entry Inserisci is disabled, and so is its key.
    QTest::keyClick(box("txtLegit"), Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(collez().rowCount(), before + 2);
}

// The text is set without giving the box the focus, so the check on leaving has no part in it and
// the insert has to do its own.
TEST_F(EntryPageTest, InserisciRefusesACoordinateOutOfRangeLeftInItsBox)
{
    openLotsPage();
    page->startNewEntry();
    struct Case {
        const char* box;
        const char* typed;
        const char* notice;
    };
    for (const Case& c : {Case{"txtCoord1", "95", "Latitudine non valida"},
                          Case{"txtCoord2", "-180.5", nullptr}, // no lower bound
                          Case{"txtCoord2", "200", "Longitudine non valida"}}) {
        // The accepted case ends its entry, so a new one is opened for the case that follows. Both
        // boxes are then emptied, so that only the coordinate under test can cause a refusal.
        page->startNewEntry();
        box("txtCoord1")->clear();
        box("txtCoord2")->clear();
        box(c.box)->setText(text(c.typed));
        const int before = collez().rowCount();
        insertLot();
        // A refused case adds no row, the accepted one adds one.
        EXPECT_EQ(collez().rowCount(), before + (c.notice ? 0 : 1)) << c.typed;
        EXPECT_EQ(services.currentNotice(), c.notice ? text(c.notice) : QString()) << c.typed;
        if (c.notice) {
            EXPECT_TRUE(box(c.box)->hasFocus()) << c.typed;
        }
    }
}

TEST_F(EntryPageTest, PulisciEmptiesEveryBoxAndLeavesThemOpen)
{
    // Stored before the page is opened and filled with a date and coordinates, so that there is
    // something to clear in every box looked at below.
    const int lot = storeLot({{QStringLiteral("stato"), QStringLiteral("ITA")},
                              {QStringLiteral("regione"), QStringLiteral("Lazio")},
                              {QStringLiteral("localita"), QStringLiteral("Roma")},
                              {QStringLiteral("coordlat"), 41.9},
                              {QStringLiteral("coordlong"), 12.5},
                              {QStringLiteral("data"), QStringLiteral("1999")}});
    openLotsPage();
    page->showLot(lot);
    page->startNewEntry();
    // Yellow because the lot shown has a date; this makes the return to grey after the clearing
    // visible.
    ASSERT_EQ(frameColour(), QColor(255, 255, 230));
    button("cmdPulisci")->click();
    EXPECT_EQ(box<QComboBox>("cmbStato")->currentText(), QString());
    EXPECT_EQ(box<QComboBox>("cmbRegione")->currentText(), QString());
    EXPECT_EQ(box<QComboBox>("cmbRegione")->count(), 3) << "the region list is built again";
    for (const char* name : {"txtLoc", "txtCoord1", "txtCoord2", "txtData"}) {
        EXPECT_EQ(box(name)->text(), QString()) << name;
        EXPECT_TRUE(box(name)->isEnabled()) << name;
    }
    EXPECT_EQ(frameColour(), QColor(240, 240, 240));
    // Clearing is not cancelling: the entry goes on with empty boxes.
    EXPECT_TRUE(page->isEntering());
}

TEST_F(EntryPageTest, ANewEntryStartsFromTheLotShownAndTurnsYellowWhenItHasData)
{
    const int dated = storeLot({{QStringLiteral("data"), QStringLiteral("05/2019")},
                                {QStringLiteral("localita"), QStringLiteral("Ficuzza")}});
    // Has neither date nor locality, just a label text, so an entry started from it stays grey.
    const int bare = storeLot({{QStringLiteral("etichetta"), QStringLiteral("bosco")}});
    openLotsPage();
    struct Case {
        int lot;
        QColor frame;
    };
    for (const Case& c : {Case{dated, QColor(255, 255, 230)}, Case{bare, QColor(240, 240, 240)}}) {
        page->showLot(c.lot);
        EXPECT_FALSE(box("txtEtich")->isEnabled()) << "showing is for reading";
        page->startNewEntry();
        EXPECT_EQ(frameColour(), c.frame) << c.lot;
        EXPECT_EQ(box("txtEtich")->text(), lotValue(c.lot, u"etichetta"));
        EXPECT_EQ(box("txtData")->text(), lotValue(c.lot, u"data"));
        EXPECT_TRUE(box("txtEtich")->isEnabled());
        // Stores a copy of the lot and thereby ends the entry, so the next showLot() is again for
        // reading.
        insertLot(); // back to viewing
    }
    pageframe2()->setCurrentIndex(0);
    page->startNewEntry();
    pageframe2()->setCurrentIndex(2);
    EXPECT_EQ(frameColour(), QColor(240, 240, 240)) << "bringing the page forward turns it grey";
}

// Showing a lot normally locks the boxes. During an entry it fills them and leaves them open, so
// an existing lot can serve as a template.
TEST_F(EntryPageTest, ShowingALotWhileEnteringCopiesIt)
{
    const int lot = storeLot({{QStringLiteral("stato"), QStringLiteral("ITA")},
                              {QStringLiteral("regione"), QStringLiteral("Sicilia")},
                              {QStringLiteral("prov"), QStringLiteral("PA")},
                              {QStringLiteral("localita"), QStringLiteral("Ficuzza")},
                              {QStringLiteral("cattura"), QStringLiteral("A vista")}});
    openLotsPage();
    page->startNewEntry();
    page->showLot(lot);
    EXPECT_TRUE(page->isEntering());
    EXPECT_TRUE(box("txtLoc")->isEnabled());
    EXPECT_EQ(box<QComboBox>("cmbStato")->currentText(), QStringLiteral("Italia"));
    // The stored place is not in the municipality list, so it goes into the free locality box and
    // this one stays empty.
    EXPECT_EQ(box<QComboBox>("Combo1")->currentText(), QString());
    EXPECT_FALSE(button("cmdEarth")->isVisible()) << "no map while entering";
    insertLot();
    const int copy = collez().rowCount() - 1;
    // Makes sure that a new row was written; otherwise the comparison below would compare the lot
    // with itself.
    ASSERT_NE(copy, lot);
    for (const char16_t* field : {u"stato", u"regione", u"prov", u"localita", u"cattura", u"taxon"})
        EXPECT_EQ(lotValue(copy, field), lotValue(lot, field)) << QString::fromUtf16(field).toStdString();
}

TEST_F(EntryPageTest, AShownLotOffersItsCoordinatesAndItsMap)
{
    // Three kinds of lot: one with both coordinates, one with just a locality, and one with a
    // latitude alone, which is not enough to place it.
    const int placed = storeLot({{QStringLiteral("coordlat"), 43.5}, {QStringLiteral("coordlong"), 13.25}});
    const int named = storeLot({{QStringLiteral("localita"), QStringLiteral("Ficuzza")}});
    const int nowhere = storeLot({{QStringLiteral("coordlat"), 43.5}});
    openLotsPage();
    EXPECT_FALSE(button("cmdMaps")->isVisible()) << "until a lot is shown";
    EXPECT_FALSE(button("cmdEarth")->isEnabled());
    EXPECT_FALSE(button("cmdCopiaCoord")->isVisible());
    int maps = 0;
    QObject::connect(page, &windows::LotEntryPage::mapRequested, [&] { ++maps; });
    struct Case {
        int lot;
        bool map, copy;
    };
    // A map needs either both coordinates or a locality, while copying needs both coordinates. So
    // the lot with just a name offers the map but no copy, and the one with a latitude alone
    // offers neither.
    for (const Case& c : {Case{placed, true, true}, Case{named, true, false}, Case{nowhere, false, false}}) {
        page->showLot(c.lot);
        EXPECT_TRUE(button("cmdMaps")->isVisible());
        EXPECT_EQ(button("cmdMaps")->isEnabled(), c.map) << c.lot;
        EXPECT_EQ(button("cmdEarth")->isEnabled(), c.map) << c.lot;
        EXPECT_TRUE(button("cmdCopiaCoord")->isVisible());
        EXPECT_EQ(button("cmdCopiaCoord")->isEnabled(), c.copy) << c.lot;
    }
    page->showLot(placed);
    EXPECT_EQ(box("txtCoord1")->text(), QStringLiteral("43.500000"));
    button("cmdCopiaCoord")->click();
    // Latitude first, with the six decimals shown in the boxes and a comma and a blank between
    // them.
    EXPECT_EQ(services.clipboardText(), QStringLiteral("43.500000, 13.250000"));
    button("cmdEarth")->click();
    button("cmdMaps")->click();
    // Both buttons emit the same signal, one count for each.
    EXPECT_EQ(maps, 2);
}

TEST_F(EntryPageTest, AnEntryInProgressSurvivesAPageSwitch)
{
    const int other = storeLot({{QStringLiteral("localita"), QStringLiteral("Ficuzza")},
                                {QStringLiteral("data"), QStringLiteral("1999")}});
    openLotsPage();
    page->startNewEntry();
    QTest::keyClicks(box("txtData"), QStringLiteral("12/05/2024"));
    QTest::keyClicks(box("txtLoc"), QStringLiteral("Monte Pisano"));

    // Leaving the lots page sets the entry aside: the page goes over to reading, and the lots
    // shown there must not mix with what was typed.
    pageframe1()->setCurrentIndex(kCollectionPage);
    EXPECT_FALSE(page->isEntering());
    EXPECT_FALSE(button("cmdOk")->isVisible());
    EXPECT_FALSE(box("txtData")->isEnabled());
    page->showLot(other); // the whole-collection grid shows its lots
    EXPECT_EQ(box("txtLoc")->text(), QStringLiteral("Ficuzza"));

    pageframe1()->setCurrentIndex(kLotsPage);
    // The grid shows its first row as soon as the page comes back. This must not overwrite the
    // entry that has just been restored.
    page->showLot(other); // the grid's first row, in the same activation
    EXPECT_TRUE(page->isEntering());
    EXPECT_TRUE(box("txtData")->isEnabled());
    EXPECT_TRUE(button("cmdOk")->isEnabled());
    EXPECT_EQ(box("txtData")->text(), QStringLiteral("12/05/2024"));
    EXPECT_EQ(box("txtLoc")->text(), QStringLiteral("Monte Pisano"));
    EXPECT_EQ(frameColour(), QColor(255, 255, 230));

    // Away to the checklist and back: still there.
    pageframe1()->setCurrentIndex(0);
    pageframe1()->setCurrentIndex(kLotsPage);
    QCoreApplication::processEvents();
    EXPECT_EQ(box("txtData")->text(), QStringLiteral("12/05/2024"));
    // The insert has to store the typed values and not those of the other lot, which was shown in
    // between.
    insertLot();
    EXPECT_EQ(lotValue(collez().rowCount() - 1, u"localita"), QStringLiteral("Monte Pisano"));
    EXPECT_EQ(lotValue(collez().rowCount() - 1, u"data"), QStringLiteral("12/05/2024"));
}

TEST_F(EntryPageTest, TheViewsShowTheButtonsTheirPageOffers)
{
    openLotsPage();
    EXPECT_TRUE(button("cmdOk")->isVisible());
    EXPECT_FALSE(button("cmdOk")->isEnabled());
    EXPECT_TRUE(button("cmdPulisci")->isVisible());
    EXPECT_FALSE(button("cmdPulisci")->isEnabled());
    EXPECT_FALSE(button("cmdConvert")->isVisible());
    EXPECT_FALSE(box<QComboBox>("cmbStato")->isEnabled());
    EXPECT_FALSE(button("Command1")->isEnabled());

    page->startNewEntry();
    EXPECT_TRUE(button("cmdOk")->isEnabled());
    EXPECT_TRUE(button("Command1")->isEnabled());
    int toggles = 0;
    QObject::connect(page, &windows::LotEntryPage::pickerToggleRequested, [&] { ++toggles; });
    button("Command1")->click();
    EXPECT_EQ(toggles, 1);
    // The blanks at the end are those of a padded table field; the box takes the text without
    // them.
    page->setCaptureMethod(QStringLiteral("Retino   "));
    EXPECT_EQ(box("txtModcatt")->text(), QStringLiteral("Retino"));
    box("txtModcatt")->clear();
    box("txtModcatt")->setFocus();
    // Three function keys, each entering a fixed method. The box is emptied before each key, so a
    // key that did nothing would leave it empty and fail.
    for (const auto& [key, typed] : {std::pair{Qt::Key_F2, "A vista"}, {Qt::Key_F3, "Trappole a caduta"},
                                      {Qt::Key_F10, "Retino"}}) {
        box("txtModcatt")->clear();
        QTest::keyClick(box("txtModcatt"), key);
        EXPECT_EQ(box("txtModcatt")->text(), text(typed));
    }
    auto* state = box<QComboBox>("cmbStato");
    state->setFocus();
    QTest::keyClick(state, Qt::Key_F2);
    EXPECT_EQ(state->currentText(), QStringLiteral("Italia"));

    // Boxes that belong together share a help topic, while the page as a whole has its own, 15.
    const std::pair<const char*, int> topics[] = {{"txtCoord1", 16}, {"txtCoord2", 16}, {"cmdEarth", 16},
                                                  {"txtAmbient", 17}, {"txtModcatt", 17}, {"txtLegit", 18}};
    for (const auto& [name, topic] : topics)
        EXPECT_EQ(in<QWidget>(page, name)->property("helpTopic").toInt(), topic) << name;
    EXPECT_EQ(page->property("helpTopic").toInt(), 15);

    pageframe1()->setCurrentIndex(kCollectionPage);
    EXPECT_FALSE(button("cmdOk")->isVisible());
    EXPECT_FALSE(button("cmdPulisci")->isVisible());
    EXPECT_FALSE(button("cmdConvert")->isVisible());
    EXPECT_FALSE(state->isEnabled());
}

// Both map buttons open the map of the lot shown, by its coordinates or its
// locality; without a connection they only copy the coordinates.
TEST_F(EntryPageTest, TheMapButtonsOpenTheMapOfTheLotShown)
{
    support::web::WebSettings web = support::web::WebSettings::built();
    web.mapService = QUrl(QStringLiteral("http://maps.example"));
    bool connected = true;
    // Holds a reference to the local variable, so setting it to false further down cuts the
    // connection without installing new settings.
    web.connectedState = [&connected] { return std::optional<bool>(connected); };
    // Keeps the settings in force until the end of the test; it must be in place before the
    // buttons are clicked.
    const support::web::ScopedWebSettings installedWeb(web);

    const int placed = storeLot({{QStringLiteral("coordlat"), 43.5}, {QStringLiteral("coordlong"), 13.25},
                                 {QStringLiteral("localita"), QStringLiteral("Ficuzza")}});
    const int named = storeLot({{QStringLiteral("localita"), QStringLiteral("Bosco della Ficuzza")},
                                {QStringLiteral("prov"), QStringLiteral("PA")}});
    openLotsPage();
    // Coordinates win over the locality: 43.5 becomes 43°30'0'' and 13.25 becomes 13°15'0'', and
    // "Ficuzza" does not appear. Without them the locality and the province are joined, with a
    // plus for each blank.
    const std::pair<int, const char*> cases[] = {
        {placed, "http://maps.example/maps/place/43°30'0''N+13°15'0''E/@43.500000,13.250000,320000m"},
        {named, "http://maps.example/maps/place/Bosco+della+Ficuzza+PA"},
    };
    for (const auto& [lot, address] : cases) {
        for (const char* name : {"cmdMaps", "cmdEarth"}) {
            // Forgets the address opened by the other button, so a count of one shows that this
            // button opened its own.
            services.forget();
            page->showLot(lot);
            button(name)->click();
            ASSERT_EQ(services.openedUrls().size(), 1) << name;
            EXPECT_EQ(services.openedUrls().front().toString(), QString::fromUtf8(address)) << name;
        }
    }

    services.forget();
    connected = false;
    page->showLot(placed);
    // Two answers, since two messages follow one another: the missing connection, then the map
    // that cannot be shown. The coordinates still reach the clipboard.
    services.answerNextMessage(platform::Answer::Ok);
    services.answerNextMessage(platform::Answer::Ok);
    button("cmdMaps")->click();
    EXPECT_TRUE(services.openedUrls().isEmpty());
    EXPECT_EQ(services.clipboardText(), QStringLiteral("43.500000, 13.250000"));
    ASSERT_EQ(services.messages().size(), 2u);
    EXPECT_EQ(services.messages()[0].text, QStringLiteral("Connessione Internet mancante!"));
    EXPECT_EQ(services.messages()[1].text,
              QStringLiteral("Non c'è connessione Internet.\nVisualizzazione della mappa impossibile."));
}

// In tablet mode a touch on the region or the municipality box opens the
// keyboard; its text is left on the clipboard, the box keeps what it had.
TEST_F(EntryPageTest, TabletModeOpensTheKeyboardFromRegionAndMunicipality)
{
    openLotsPage();
    page->startNewEntry();
    in<QCheckBox>(window.get(), "chkTablet")->click();
    ASSERT_TRUE(support::tabletModeOn());
    for (const char* name : {"cmbRegione", "Combo1"}) {
        SCOPED_TRACE(name);
        auto* combo = box<QComboBox>(name);
        const QString before = combo->currentText();
        // Emptied first, so that the text found later must come from this round's keyboard.
        services.setClipboardText(QString());
        bool ran = false;
        // Registered before the click, because the keyboard is modal and would otherwise wait with
        // nobody to press its keys.
        whenModalOpens(
            [](QWidget* modal) {
                auto* keyboard = qobject_cast<windows::OnScreenKeyboard*>(modal);
                ASSERT_NE(keyboard, nullptr);
                for (const char* key : {"cmdLetteraP", "cmdLetteraI", "cmdInvio"})
                    QTest::mouseClick(keyboard->findChild<QPushButton*>(QString::fromLatin1(key)), Qt::LeftButton);
            },
            &ran);
        QTest::mouseClick(combo, Qt::LeftButton);
        // Waits up to 100 times 10 ms, about a second, and stops as soon as the keys have been
        // pressed. If the keyboard never opens, the check below fails and the test does not hang.
        for (int wait = 0; wait < 100 && !ran; ++wait)
            QTest::qWait(10);
        ASSERT_TRUE(ran);
        QCoreApplication::processEvents();
        EXPECT_EQ(services.clipboardText(), QStringLiteral("PI"));
        EXPECT_EQ(combo->currentText(), before);
        // Brings the main window back and moves the focus off the combo box, so the next round
        // starts with a fresh touch.
        window->activateWindow();
        button("cmdPulisci")->setFocus();
        QCoreApplication::processEvents();
    }
    // A second click on the check box switches tablet mode off again, so it is not left on after
    // this test.
    in<QCheckBox>(window.get(), "chkTablet")->click();
}

} // namespace
} // namespace windowtest
