#include "platform/services/scriptedchecks.h"
#include "platform/services/scriptedservices.h"

#include <QLineEdit>
#include <QPrinter>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

TEST(ScriptedServices, AnswersMessagesFromTheScriptInOrderAndRecordsThem)
{
    ScriptedServices s;
    s.answerNextMessage(Answer::No);
    s.answerNextMessage(Answer::Cancel);

    // The script is first in, first out: this box takes No and the next one takes Cancel.
    EXPECT_EQ(s.message(MessageIcon::Information, MessageButtons::YesNoCancel, "Attenzione", "Cambiare nome?"),
              Answer::No);
    EXPECT_EQ(s.message(MessageIcon::Critical, MessageButtons::OkCancel, "", "Riga 1\nRiga 2"), Answer::Cancel);

    ASSERT_EQ(s.messages().size(), 2u);
    const auto& second = s.messages()[1];
    EXPECT_EQ(second.icon, MessageIcon::Critical);
    EXPECT_EQ(second.buttons, MessageButtons::OkCancel);
    EXPECT_EQ(second.title, "");
    EXPECT_EQ(second.text, "Riga 1\nRiga 2");
    EXPECT_TRUE(checks::lastMessageIs(s, MessageIcon::Critical, MessageButtons::OkCancel, "", "Riga 1\nRiga 2"));
    EXPECT_TRUE(checks::noProblems(s));
}

TEST(ScriptedServices, UnscriptedMessageAnswersTheDefaultButtonAndIsAProblem)
{
    // Expected fallbacks: the first button of each set, for example Retry for RetryCancel and
    // Abort for AbortRetryIgnore.
    const struct {
        MessageButtons buttons;
        Answer expected;
    } cases[] = {
        {MessageButtons::Ok, Answer::Ok},           {MessageButtons::OkCancel, Answer::Ok},
        {MessageButtons::YesNo, Answer::Yes},       {MessageButtons::YesNoCancel, Answer::Yes},
        {MessageButtons::RetryCancel, Answer::Retry}, {MessageButtons::AbortRetryIgnore, Answer::Abort},
    };
    for (const auto& c : cases) {
        // A new object per row keeps the problem count at exactly one; a shared one would add up
        // over the rows.
        ScriptedServices s;
        EXPECT_EQ(s.message(MessageIcon::Warning, c.buttons, "T", "x"), c.expected) << toString(c.buttons).toStdString();
        ASSERT_EQ(s.problems().size(), 1);
        EXPECT_TRUE(s.problems().first().contains("unscripted")) << s.describe().toStdString();
        EXPECT_FALSE(checks::noMessages(s));
    }
}

TEST(ScriptedServices, ReportsAnswersTheButtonsCannotGiveAndScriptLeftUnused)
{
    ScriptedServices s;
    s.answerNextMessage(Answer::Retry);
    s.answerNextMessage(Answer::Yes);
    s.answerNextOpenFile("/tmp/x.pdf");
    // This one box takes Retry, which YesNo cannot give. Yes and the file path then stay in the
    // queues, which makes three problems: one misfit and two leftovers, in that order.
    s.message(MessageIcon::None, MessageButtons::YesNo, "T", "x");

    // Unused answers are reported although nothing failed while running, so problems() has to be
    // read after the last service call to give the final picture.
    const QStringList problems = s.problems();
    ASSERT_EQ(problems.size(), 3) << s.describe().toStdString();
    EXPECT_TRUE(problems[0].contains("not a button"));
    EXPECT_TRUE(problems[1].contains("never asked"));
    EXPECT_TRUE(problems[2].contains("/tmp/x.pdf"));
}

TEST(ScriptedServices, ScriptsFileAndPrinterDialogs)
{
    ScriptedServices s;
    s.answerNextOpenFile("/docs/a.pdf");
    s.answerNextOpenFile("");
    EXPECT_EQ(s.openFileName("Scegli", "/docs", "Documenti (*.pdf)"), "/docs/a.pdf");
    EXPECT_EQ(s.openFileName("Scegli", "/docs", "Documenti (*.pdf)"), "");
    // Three calls meet two scripted answers, so this third call is the single problem counted
    // below.
    EXPECT_EQ(s.openFileName("Ancora", "/docs", ""), ""); // unscripted: cancelled
    ASSERT_EQ(s.fileDialogs().size(), 3u);
    EXPECT_EQ(s.fileDialogs()[0].folder, "/docs");
    EXPECT_EQ(s.fileDialogs()[0].filters, "Documenti (*.pdf)");
    EXPECT_EQ(s.problems().size(), 1);

    QPrinter printer;
    printer.setPageOrientation(QPageLayout::Portrait);
    // The callback plays the user's changes in the dialog, and the flag tells whether they were
    // accepted. Landscape is accepted here; the change back to Portrait comes with false and is
    // dropped, so the printer ends in Landscape.
    s.answerNextPageSetup(true, [](QPrinter& p) { p.setPageOrientation(QPageLayout::Landscape); });
    s.answerNextPrinterDialog(false, [](QPrinter& p) { p.setPageOrientation(QPageLayout::Portrait); });
    EXPECT_TRUE(s.pageSetup(printer));
    EXPECT_FALSE(s.choosePrinter(printer));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape); // a cancelled dialog changes nothing
    EXPECT_EQ(s.pageSetups(), 1);
    EXPECT_EQ(s.printerDialogs(), 1);
}

TEST(ScriptedServices, APreviewPaintsOnTheAdjustedPrinterOnlyWhenPrinted)
{
    ScriptedServices s;
    QPrinter printer;
    QStringList painted;
    // Recording the output file name shows which printer settings were in force when painting took
    // place, not just that it happened.
    const auto paint = [&painted](QPrinter& p) { painted << p.outputFileName(); };
    // The inner lambda keeps only the pointer. That holds because the names passed in are string
    // literals, which live as long as the program.
    const auto toFile = [](const char* name) {
        return [name](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(QString::fromLatin1(name));
        };
    };
    // Two previews are scripted: the first prints to a.pdf, the second is closed unprinted. So
    // painted gets one entry, and the printer still names a.pdf rather than b.pdf.
    s.answerNextPreview(true, toFile("/tmp/a.pdf"));
    s.answerNextPreview(false, toFile("/tmp/b.pdf"));
    EXPECT_TRUE(s.printPreview(printer, paint));
    EXPECT_FALSE(s.printPreview(printer, paint));
    EXPECT_EQ(painted, QStringList{"/tmp/a.pdf"});
    EXPECT_EQ(printer.outputFileName(), "/tmp/a.pdf"); // a preview closed unprinted changes nothing
    EXPECT_TRUE(s.problems().isEmpty());

    EXPECT_FALSE(s.printPreview(printer, paint)); // unscripted: closed unprinted
    EXPECT_EQ(painted.size(), 1);
    // Previews are counted when opened, whether printed or not: one printed, one closed and one
    // unscripted make three.
    EXPECT_EQ(s.previews(), 3);
    ASSERT_EQ(s.problems().size(), 1);
    EXPECT_TRUE(s.problems()[0].contains("print preview"));
    s.forget();
    EXPECT_EQ(s.previews(), 0);
}

TEST(ScriptedServices, RecordsUrlsClipboardAndKeepsItsOwnClock)
{
    ScriptedServices s;
    EXPECT_TRUE(s.openUrl(QUrl("mailto:a@b.it")));
    // The result set here also governs openFile(). A failed opening is still recorded, so the list
    // below holds two entries, the second as a local file URL.
    s.setOpenUrlResult(false);
    EXPECT_FALSE(s.openFile("/tmp/doc.pdf"));
    ASSERT_EQ(s.openedUrls().size(), 2);
    EXPECT_EQ(s.openedUrls()[1], QUrl::fromLocalFile("/tmp/doc.pdf"));

    s.setClipboardText("Carabus");
    EXPECT_EQ(s.clipboardText(), "Carabus");

    // 23:59:30 plus 60 seconds is 00:00:30 on the next day, so this small step crosses both the
    // day and the month and gives 1 February.
    s.setNow(QDateTime(QDate(2025, 1, 31), QTime(23, 59, 30)));
    s.advanceClock(60);
    EXPECT_EQ(s.today(), QDate(2025, 2, 1));
    EXPECT_TRUE(checks::noMessages(s));
}

TEST(ScriptedServices, NoticeVanishesAtTheNextKeyOrClickAndProgressStaysUntilCleared)
{
    ScriptedServices s;
    QLineEdit box;
    box.show();

    s.showNotice("Latitudine non valida", &box);
    // Both texts are up at the same time, so the key press below shows that it removes the notice
    // without touching the progress text.
    s.showProgress("Compattazione allegati...");
    EXPECT_EQ(s.currentNotice(), "Latitudine non valida");
    QTest::keyClick(&box, Qt::Key_A);
    EXPECT_EQ(s.currentNotice(), "");
    EXPECT_EQ(box.text(), "a"); // the key still reached the box

    s.showNotice("Longitudine non valida");
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(s.currentNotice(), "");
    s.showNotice("Latitudine non valida");
    s.clearNotice();
    EXPECT_EQ(s.currentNotice(), "");
    // The history keeps repeated texts and is not shortened when a notice vanishes, unlike
    // currentNotice().
    EXPECT_EQ(s.notices(), QStringList({"Latitudine non valida", "Longitudine non valida", "Latitudine non valida"}));

    EXPECT_EQ(s.currentProgress(), "Compattazione allegati...");
    s.showProgress("Update 20241010");
    EXPECT_EQ(s.currentProgress(), "Update 20241010");
    s.clearProgress();
    EXPECT_EQ(s.currentProgress(), "");
    // Clearing adds no entry: two texts were shown, so two are listed.
    EXPECT_EQ(s.progressTexts().size(), 2);
}

TEST(ScriptedServices, OnMessageRunsWhileTheBoxIsUp)
{
    ScriptedServices s;
    QString seen;
    // The callback writes to a local by reference, which works because message() calls it before
    // returning.
    s.onMessage([&](const ScriptedServices::Message& m) { seen = m.title; });
    s.answerNextMessage(Answer::Ok);
    s.message(MessageIcon::Information, MessageButtons::Ok, "Avvio copie multiple", "...");
    EXPECT_EQ(seen, "Avvio copie multiple");
}

TEST(Services, ScopedServicesInstallAndRestore)
{
    // Held as a reference so that the address can be compared after both scopes have ended.
    Services& real = services();
    {
        ScriptedServices outer;
        ScopedServices installOuter(outer);
        EXPECT_EQ(&services(), &outer);
        {
            ScriptedServices inner;
            // Declared after the services it installs, so it is destroyed first and services()
            // never refers to an object that is already gone.
            ScopedServices installInner(inner);
            EXPECT_EQ(&services(), &inner);
        }
        EXPECT_EQ(&services(), &outer);
    }
    EXPECT_EQ(&services(), &real);
}
