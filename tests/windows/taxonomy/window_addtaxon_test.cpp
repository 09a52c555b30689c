// "Aggiungi taxon" of both grid pages: the new-taxon window, then the grid on the taxon added.
#include "windows/window_fixture.h"

#include "windows/distribution/editor/distributionarea.h"

#include <QApplication>
#include <QRadioButton>
#include <QTimer>
#include <functional>

namespace {

using windowtest::WindowTest;

// The steps for the modal window are queued first, then the button is clicked. The click returns
// only when the window has closed, so what follows it in a test sees the finished result. Each
// test takes its baselines (counters, table snapshots, current cell) before the click and compares
// the stored rows, both grids and the side map with them afterwards.
class AddTaxonTest : public WindowTest {
protected:
    // Runs the steps in the modal window the button opens, once it is up.
    void whileOpen(std::function<void(QWidget*)> steps)
    {
        // A zero timer fires on the next pass of an event loop, here the one the modal window runs
        // inside the click. So this must be called before the click, with no event processing in
        // between, or there is no modal window yet. The steps are moved into the lambda because
        // this method returns before they run.
        QTimer::singleShot(0, [steps = std::move(steps)] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            steps(dialog);
        });
    }
    static void fill(QWidget* dialog, const char* genus, const char* name, const char* author)
    {
        QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("Option1")), Qt::LeftButton);
        auto* genera = dialog->findChild<QComboBox*>(QStringLiteral("Combo3"));
        const int index = genera->findText(QString::fromUtf8(genus));
        // A failed ASSERT leaves only this helper: the caller's steps go on and still close the
        // window.
        ASSERT_GE(index, 0);
        genera->setCurrentIndex(index);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so it is emitted by hand.
        emit genera->activated(index);
        for (const auto& [box, value] : {std::pair{"Text3", name}, std::pair{"Text5", author}}) {
            auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(box));
            edit->setFocus();
            QTest::keyClicks(edit, QString::fromUtf8(value));
            // Return makes the line edit report that editing is finished, so each value is
            // confirmed before the next box gets the focus.
            QTest::keyClick(edit, Qt::Key_Return);
        }
    }
};

TEST_F(AddTaxonTest, TheItalianGridComesBackOnTheNewTaxon)
{
    auto* add = in<QAbstractButton>(italianPage(), "cmdAdd");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text(), "Aggiungi taxon");
    EXPECT_EQ(add->toolTip(), "Aggiunge una nuova specie o sottospecie alla checklist");
    whileOpen([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "newtaxon2");
        EXPECT_EQ(dialog->windowTitle(), "Inserimento nuovo taxon");
        fill(dialog, "Nebria", "nova", "neri, 2020");
        dialog->findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
    });
    // Both counters are read before the click, as the baseline for add, undo and redo.
    const int italianTaxa = counter(italianPage()).toInt();
    const int worldTaxa = counter(worldPage()).toInt();
    auto* map = window->findChild<windows::DistributionArea*>();
    ASSERT_NE(map, nullptr);
    add->click();
    // The author was typed as "neri, 2020" and comes back with a capital.
    EXPECT_EQ(currentCell(italianPage(), "taxon"), "nova Neri, 2020");
    EXPECT_EQ(stored("carabidae", "nova", "taxa").toString().trimmed(), "Nebria");
    EXPECT_EQ(stored("wcarabidae", "nova", "area").toString().trimmed(), "I");
    EXPECT_EQ(counter(italianPage()).toInt(), italianTaxa + 1);
    EXPECT_EQ(counter(worldPage()).toInt(), worldTaxa + 1);
    const int added = window->session().italian().currentTableRow();
    EXPECT_EQ(map->row(), added) << "the side map shows the taxon added";
    // Kept whole, not just its size, so that the redo must restore the same rows in the same
    // order.
    const QStringList shown = shownTaxa(italianPage());
    // Ctrl+Z takes the taxon out of both checklists and both grids again; Ctrl+Y brings it back.
    window->undo();
    EXPECT_FALSE(stored("carabidae", "nova", "taxa").isValid());
    EXPECT_FALSE(stored("wcarabidae", "nova", "taxa").isValid());
    EXPECT_EQ(rowOf(italianPage(), "nova"), -1);
    EXPECT_EQ(shownTaxa(italianPage()).size(), shown.size() - 1);
    EXPECT_EQ(rowOf(worldPage(), "nova"), -1);
    EXPECT_EQ(counter(italianPage()).toInt(), italianTaxa) << "the counters follow the undo";
    EXPECT_EQ(counter(worldPage()).toInt(), worldTaxa);
    EXPECT_NE(map->row(), added) << "the map leaves the taxon undone";
    EXPECT_EQ(map->row(), window->session().italian().currentTableRow()) << "for the row the grid shows";
    services.forget(); // the undo notice
    window->redo();
    EXPECT_EQ(shownTaxa(italianPage()), shown);
    EXPECT_GE(rowOf(worldPage(), "nova"), 0);
    EXPECT_EQ(counter(italianPage()).toInt(), italianTaxa + 1);
    EXPECT_EQ(counter(worldPage()).toInt(), worldTaxa + 1);
    EXPECT_EQ(map->row(), window->session().italian().currentTableRow());
    services.forget();
}

TEST_F(AddTaxonTest, TheWorldGridComesBackOnTheNewTaxonAndCancellingWritesNothing)
{
    pageframe1()->setCurrentIndex(1);
    auto* add = in<QAbstractButton>(worldPage(), "cmdAdd");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->toolTip(), "Aggiunge nuovo taxon alla checklist mondiale");
    // Cancelling is tried first: as it leaves both tables unchanged, the same "nova" can be
    // entered again below, and the Italian snapshot serves for both halves.
    const QStringList italian = windowtest::snapshot(window->session().tables().carabidae());
    const QStringList world = windowtest::snapshot(window->session().tables().wcarabidae());
    const QString current = currentCell(worldPage(), "taxon");
    whileOpen([](QWidget* dialog) {
        fill(dialog, "Anthia", "nova", "neri");
        dialog->close(); // the close box, as "Annulla"
    });
    add->click();
    EXPECT_EQ(windowtest::snapshot(window->session().tables().carabidae()), italian);
    EXPECT_EQ(windowtest::snapshot(window->session().tables().wcarabidae()), world);
    EXPECT_EQ(currentCell(worldPage(), "taxon"), current);

    // Queued before the click, because the message appears while the click is still running.
    services.answerNextMessage(platform::Answer::Ok); // "Taxon aggiunto"
    whileOpen([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "newworldtaxon");
        fill(dialog, "Anthia", "nova", "neri");
        dialog->findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
    });
    add->click();
    EXPECT_EQ(currentCell(worldPage(), "taxon"), "nova Neri");
    EXPECT_EQ(stored("wcarabidae", "nova", "area").toString().trimmed(), "M");
    // Adding from the world page leaves the Italian table alone, whereas adding from the Italian
    // page writes to both.
    EXPECT_EQ(windowtest::snapshot(window->session().tables().carabidae()), italian);
}

} // namespace
