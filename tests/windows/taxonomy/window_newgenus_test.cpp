// "Nuovo genere/subgen." of the side panel's world page and the window newgen.
#include "windows/realboxes.h"
#include "windows/window_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

namespace {

using platform::Answer;
using windowtest::WindowTest;

// Each test drives the modal window through inWindow, which clicks the button and runs the test's
// steps while the window is open. The steps choose the genus or subgenus option, pick from the
// combo boxes and type into the line edits, with any message answers queued beforehand. After the
// window has closed, the tests read the world table, or the bytes of its file, to see what was
// written.
class NewGenusTest : public WindowTest {
protected:
    // The world checklist also holds a second family.
    void SetUp() override
    {
        // The clock is set first because the backup date written below is taken from
        // services.today(). The base SetUp is not called here, so this method does the whole
        // preparation, and the order matters: the tables must exist before one is opened to add a
        // row, and open() comes last.
        services.setNow(QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
        windowtest::writeTables(folder.path(), userName());
        auto world = dbf::Table::open(QDir(folder.path()).filePath(QStringLiteral("Data/wcarabidae.dbf")));
        world->append({{QStringLiteral("famiglia"), QStringLiteral("Cicindelidae")},
                       {QStringLiteral("subfam"), QStringLiteral("Cicindelinae")},
                       {QStringLiteral("genere"), QStringLiteral("Cicindela")},
                       {QStringLiteral("specie"), QStringLiteral("campestris")},
                       {QStringLiteral("taxa"), QStringLiteral("Cicindela")},
                       {QStringLiteral("taxon"), QStringLiteral("campestris Linnaeus, 1758")}});
        // Closed before open(), so the window starts from a table file that already holds the
        // added row.
        world->close();
        data::handover::writeBackupDate(folder.path(), services.today());
        open();
    }
    // Opens newgen from the button and runs the steps in it; the window is cancelled afterwards if still open.
    void inWindow(std::function<void(QWidget*)> steps)
    {
        pageframe1()->setCurrentIndex(1);
        bool ran = false;
        // Capturing by reference works because the timer fires inside button->click(), while ran
        // and steps still exist.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), "newgen");
            steps(dialog);
            // Set even when an ASSERT in the steps fails, since that only leaves the steps. It
            // stays false if the window never came up, and the check after the click then fails
            // the test.
            ran = true;
            // Steps that end with cmdOk have already closed the window. After the others it must
            // be closed here, or the click on the button would not return.
            if (dialog->isVisible())
                dialog->findChild<QPushButton*>(QStringLiteral("cmdAnnulla"))->click();
        });
        auto* button = pageframe2()->widget(1)->findChild<QPushButton*>(QStringLiteral("Command1"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), "Nuovo genere/subgen.");
        button->click();
        EXPECT_TRUE(ran);
    }
    static QLineEdit* box(QWidget* dialog, const char* name)
    {
        return dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    static void type(QWidget* dialog, const char* name, const char* value)
    {
        QLineEdit* edit = box(dialog, name);
        // A disabled box ignores typed keys, so this stops at the box concerned instead of letting
        // a later check fail for no visible reason.
        ASSERT_TRUE(edit->isEnabled()) << name;
        edit->setFocus();
        // Selecting all and deleting first makes the value replace the old text. An empty value
        // therefore clears the box, which the subgenus test uses.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromUtf8(value));
        QTest::keyClick(edit, Qt::Key_Return);
    }
    static void pick(QWidget* dialog, const char* name, const char* value)
    {
        auto* combo = dialog->findChild<QComboBox*>(QString::fromLatin1(name));
        const int index = combo->findText(QString::fromUtf8(value));
        ASSERT_GE(index, 0) << value;
        combo->setCurrentIndex(index);
        // Emitted by hand, since setCurrentIndex alone does not count as a user's choice.
        // setCurrentIndex comes first so that the combo box already shows the entry when activated
        // is handled.
        emit combo->activated(index);
    }
    static QPushButton* ok(QWidget* dialog) { return dialog->findChild<QPushButton*>(QStringLiteral("cmdOk")); }
    static void typeLetters(QWidget* dialog, const char* name, const QString& value)
    {
        QLineEdit* edit = box(dialog, name);
        ASSERT_TRUE(edit->isEnabled()) << name;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, value);
        QTest::keyClick(edit, Qt::Key_Return);
        // Unlike type(), this waits for queued calls, so a check of focusWidget() right after it
        // sees where the focus finally landed.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents(); // a refusal gives the focus back on a queued call
    }
    QString worldField(const char* genus, const char* field)
    {
        dbf::Table& t = window->session().tables().wcarabidae();
        // Rows marked as deleted stay in a dbf table until it is packed, so they are skipped. The
        // first remaining row with exactly this genus decides.
        for (int r = 0; r < t.rowCount(); ++r)
            if (!t.isDeleted(r) && t.row(r).trimmed(t.requireField(u"genere")) == QLatin1String(genus))
                return t.row(r).trimmed(t.requireField(QString::fromLatin1(field)));
        // Not an empty string, so that a missing row differs from an empty field: the checks that
        // expect "" for subfam pass only if the row exists.
        return QStringLiteral("<none>");
    }
};

TEST_F(NewGenusTest, ANewGenusWithoutAConfirmedSubfamilyIsWrittenAndShown)
{
    inWindow([&](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("Option1")), Qt::LeftButton);
        pick(dialog, "Combo1", "Carabidae");
        // The answer must be waiting before the name is typed, because the message comes up during
        // type().
        services.answerNextMessage(Answer::Ok);
        // Typed in lower case on purpose: the genus is still recognised as existing. The refusal
        // empties the box and leaves txtSpecie disabled, so the species can't be entered before a
        // valid genus.
        type(dialog, "txtGenere", "carabus");
        EXPECT_EQ(services.messages().back().text, QStringLiteral("Il genere esiste già"));
        EXPECT_EQ(services.messages().back().title, "Nome non valido");
        EXPECT_EQ(box(dialog, "txtGenere")->text(), "");
        EXPECT_FALSE(box(dialog, "txtSpecie")->isEnabled());
        type(dialog, "txtGenere", "novogenus");
        EXPECT_EQ(box(dialog, "txtGenere")->text(), "Novogenus");
        type(dialog, "txtSpecie", "primus");
        type(dialog, "txtAutore", "Neri, 2021");
        type(dialog, "txtArea", "E");
        // ASSERT rather than EXPECT: a click on a disabled button does nothing, and the checks on
        // the table would then fail without showing why.
        ASSERT_TRUE(ok(dialog)->isEnabled());
        ok(dialog)->click();
    });
    EXPECT_EQ(worldField("Novogenus", "taxa"), "Novogenus");
    EXPECT_EQ(worldField("Novogenus", "taxon"), "primus Neri, 2021");
    EXPECT_EQ(worldField("Novogenus", "famiglia"), "Carabidae");
    // Combo1 was confirmed but Combo2 was not, so the row gets the family and an empty subfamily.
    EXPECT_EQ(worldField("Novogenus", "subfam"), "") << "the subfamily was never confirmed";
    EXPECT_EQ(worldField("Novogenus", "area"), "E");
    EXPECT_EQ(currentCell(worldPage(), "taxon"), "primus Neri, 2021") << "the grid goes to the new row";
}

TEST_F(NewGenusTest, ConfirmingAnotherFamilyEmptiesTheSubfamily)
{
    inWindow([&](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("Option1")), Qt::LeftButton);
        auto* subfamilies = dialog->findChild<QComboBox*>(QStringLiteral("Combo2"));
        pick(dialog, "Combo1", "Carabidae");
        pick(dialog, "Combo2", "Carabinae");
        EXPECT_EQ(box(dialog, "TxtSubfam")->text(), "Carabinae");
        // Changing the family after a subfamily was confirmed must empty TxtSubfam and refill
        // Combo2. Cicindelidae comes from the row added in SetUp, so Cicindelinae is now offered
        // and Carabinae no longer is.
        pick(dialog, "Combo1", "Cicindelidae");
        EXPECT_EQ(box(dialog, "TxtSubfam")->text(), "");
        EXPECT_EQ(subfamilies->currentText(), "") << "no subfamily shown that would not be written";
        EXPECT_GE(subfamilies->findText(QStringLiteral("Cicindelinae")), 0);
        EXPECT_EQ(subfamilies->findText(QStringLiteral("Carabinae")), -1);
        type(dialog, "txtGenere", "novacicindela");
        type(dialog, "txtSpecie", "prima");
        type(dialog, "txtAutore", "Neri, 2021");
        ASSERT_TRUE(ok(dialog)->isEnabled());
        ok(dialog)->click();
    });
    EXPECT_EQ(worldField("Novacicindela", "famiglia"), "Cicindelidae");
    EXPECT_EQ(worldField("Novacicindela", "subfam"), "") << "not the other family's";
}

TEST_F(NewGenusTest, AGenusOrSubgenusLongerThanItsFieldIsRefusedAndKeptWhole)
{
    // The file's bytes before any attempt, compared at the end with the same file read again.
    // Comparing bytes also catches a change that a lookup by genus would miss.
    const QByteArray world = [&] {
        QFile file(QDir(folder.path()).filePath(QStringLiteral("Data/wcarabidae.dbf")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    struct Case {
        int option;
        const char* box;
        int length;
        const char* caption;
    };
    // The limit is 20 characters: 21 is the first length refused, 34 is far beyond it. Option 1
    // tests the genus box, option 2 the subgenus box.
    const Case cases[] = {{1, "txtGenere", 21, "Genere"}, {1, "txtGenere", 34, "Genere"},
                          {2, "txtSubgen", 21, "Sottogenere"}, {2, "txtSubgen", 34, "Sottogenere"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + std::to_string(c.length));
        // Clears the messages of the case before, so that exactly one is expected each time.
        services.forget();
        inWindow([&](QWidget* dialog) {
            QTest::mouseClick(dialog->findChild<QRadioButton*>(QString::fromLatin1(c.option == 1 ? "Option1" : "Option2")),
                              Qt::LeftButton);
            // The two options need different parents before their box is enabled: a new genus
            // needs a family, a new subgenus needs a genus.
            if (c.option == 1)
                pick(dialog, "Combo1", "Carabidae");
            else
                pick(dialog, "Combo3", "Calosoma");
            // One "L" and length - 1 times "o": for 21, that is 1 + 20. With a capital in front,
            // the later comparison with the typed text doesn't depend on whether the window
            // capitalises it.
            const QString typed = QStringLiteral("L") + QString(c.length - 1, u'o');
            services.answerNextMessage(Answer::Ok);
            typeLetters(dialog, c.box, typed);
            // ASSERT, because the next checks index the first message.
            ASSERT_EQ(services.messages().size(), 1u);
            EXPECT_EQ(services.messages()[0].icon, platform::MessageIcon::Warning);
            EXPECT_EQ(services.messages()[0].text,
                      QString::fromUtf8("Il testo è troppo lungo per il campo \"%1\": al massimo 20 caratteri "
                                        "(ne hai scritti %2).")
                          .arg(QLatin1String(c.caption))
                          .arg(c.length));
            EXPECT_EQ(box(dialog, c.box)->text(), typed) << "kept whole, to be shortened";
            EXPECT_EQ(dialog->focusWidget(), box(dialog, c.box));
            // The text is kept but not accepted: as long as it is too long, neither the species
            // box nor cmdOk is enabled.
            EXPECT_FALSE(box(dialog, "txtSpecie")->isEnabled());
            EXPECT_FALSE(ok(dialog)->isEnabled());
        });
    }
    // Once through the real box, answered each way.
    for (windowtest::BoxAnswer answer :
         {windowtest::BoxAnswer::Click, windowtest::BoxAnswer::Return, windowtest::BoxAnswer::Escape}) {
        SCOPED_TRACE(windowtest::toString(answer));
        inWindow([&](QWidget* dialog) {
            QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("Option1")), Qt::LeftButton);
            pick(dialog, "Combo1", "Carabidae");
            // Created after the picks and destroyed when the steps end, so it covers only the
            // typing and is gone before inWindow presses cmdAnnulla.
            windowtest::RealBoxes boxes(services, answer);
            typeLetters(dialog, "txtGenere", QStringLiteral("L") + QString(20, u'o'));
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].icon, QMessageBox::Warning);
            EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("(ne hai scritti 21)")));
            // Whichever way the box is closed, all 21 characters stay and the focus goes back to
            // txtGenere.
            EXPECT_EQ(box(dialog, "txtGenere")->text().size(), 21);
            EXPECT_EQ(dialog->focusWidget(), box(dialog, "txtGenere"));
        });
    }
    QFile file(QDir(folder.path()).filePath(QStringLiteral("Data/wcarabidae.dbf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), world) << "nothing written";
}

TEST_F(NewGenusTest, ANewSubgenusMustBeNewAnywhereBeforeInserisciIsEnabled)
{
    inWindow([&](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("Option2")), Qt::LeftButton);
        pick(dialog, "Combo3", "Calosoma");
        // No subfamily was picked: choosing the genus in Combo3 is enough to fill it in.
        EXPECT_EQ(box(dialog, "TxtSubfam")->text(), "Carabinae");
        services.answerNextMessage(Answer::Ok);
        type(dialog, "txtSubgen", "orinocarabus"); // a subgenus of another genus
        EXPECT_EQ(services.messages().back().text, QStringLiteral("Il sottogenere esiste già"));
        EXPECT_EQ(box(dialog, "txtSubgen")->text(), "");
        EXPECT_FALSE(box(dialog, "txtSpecie")->isEnabled());
        type(dialog, "txtSubgen", "Callisthenes");
        type(dialog, "txtSpecie", "orbiculatus");
        type(dialog, "txtAutore", "Motschulsky, 1860");
        EXPECT_TRUE(ok(dialog)->isEnabled());
        // The species and author are already in place, so this shows that cmdOk depends on the
        // subgenus too and is disabled again when it is emptied.
        type(dialog, "txtSubgen", "");
        EXPECT_FALSE(ok(dialog)->isEnabled()) << "no subgenus, no row";
        // The subgenus and author are entered again but the species is not, and the row written
        // still holds "orbiculatus".
        type(dialog, "txtSubgen", "Callisthenes");
        type(dialog, "txtAutore", "Motschulsky, 1860");
        ASSERT_TRUE(ok(dialog)->isEnabled());
        ok(dialog)->click();
    });
    dbf::Table& t = window->session().tables().wcarabidae();
    // Without this flag the test would pass when no row was written, because the checks inside the
    // loop would never run.
    bool found = false;
    for (int r = 0; r < t.rowCount(); ++r)
        if (t.row(r).trimmed(t.requireField(u"specie")) == QLatin1String("orbiculatus")) {
            found = true;
            // For a subgenus, taxa holds the genus followed by the subgenus in brackets, while for
            // a new genus it holds the genus alone.
            EXPECT_EQ(t.row(r).trimmed(t.requireField(u"taxa")), "Calosoma (Callisthenes)");
            EXPECT_EQ(t.row(r).trimmed(t.requireField(u"taxon")), "orbiculatus Motschulsky, 1860");
            EXPECT_EQ(t.row(r).trimmed(t.requireField(u"famiglia")), "Carabidae");
        }
    EXPECT_TRUE(found);
}

} // namespace
