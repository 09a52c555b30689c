// "Nuovo genere/subgen." of the side panel's world page and the window newgen.
#include "windows/window_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

namespace {

using platform::Answer;
using windowtest::WindowTest;

class NewGenusTest : public WindowTest {
protected:
    // Opens newgen from the button and runs the steps in it; the window is cancelled afterwards if still open.
    void inWindow(std::function<void(QWidget*)> steps)
    {
        pageframe1()->setCurrentIndex(1);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), "newgen");
            steps(dialog);
            ran = true;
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
        ASSERT_TRUE(edit->isEnabled()) << name;
        edit->setFocus();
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
        emit combo->activated(index);
    }
    static QPushButton* ok(QWidget* dialog) { return dialog->findChild<QPushButton*>(QStringLiteral("cmdOk")); }
    QString worldField(const char* genus, const char* field)
    {
        dbf::Table& t = window->session().tables().wcarabidae();
        for (int r = 0; r < t.rowCount(); ++r)
            if (!t.isDeleted(r) && t.row(r).trimmed(t.requireField(u"genere")) == QLatin1String(genus))
                return t.row(r).trimmed(t.requireField(QString::fromLatin1(field)));
        return QStringLiteral("<none>");
    }
};

TEST_F(NewGenusTest, ANewGenusWithoutAConfirmedSubfamilyIsWrittenAndShown)
{
    inWindow([&](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("Option1")), Qt::LeftButton);
        pick(dialog, "Combo1", "Carabidae");
        services.answerNextMessage(Answer::Ok);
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
        ASSERT_TRUE(ok(dialog)->isEnabled());
        ok(dialog)->click();
    });
    EXPECT_EQ(worldField("Novogenus", "taxa"), "Novogenus");
    EXPECT_EQ(worldField("Novogenus", "taxon"), "primus Neri, 2021");
    EXPECT_EQ(worldField("Novogenus", "famiglia"), "Carabidae");
    EXPECT_EQ(worldField("Novogenus", "subfam"), "") << "the subfamily was never confirmed";
    EXPECT_EQ(worldField("Novogenus", "area"), "E");
    EXPECT_EQ(currentCell(worldPage(), "taxon"), "primus Neri, 2021") << "the grid goes to the new row";
}

TEST_F(NewGenusTest, ANewSubgenusMustBeNewAnywhereBeforeInserisciIsEnabled)
{
    inWindow([&](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("Option2")), Qt::LeftButton);
        pick(dialog, "Combo3", "Calosoma");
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
        type(dialog, "txtSubgen", "");
        EXPECT_FALSE(ok(dialog)->isEnabled()) << "no subgenus, no row";
        type(dialog, "txtSubgen", "Callisthenes");
        type(dialog, "txtAutore", "Motschulsky, 1860");
        ASSERT_TRUE(ok(dialog)->isEnabled());
        ok(dialog)->click();
    });
    dbf::Table& t = window->session().tables().wcarabidae();
    bool found = false;
    for (int r = 0; r < t.rowCount(); ++r)
        if (t.row(r).trimmed(t.requireField(u"specie")) == QLatin1String("orbiculatus")) {
            found = true;
            EXPECT_EQ(t.row(r).trimmed(t.requireField(u"taxa")), "Calosoma (Callisthenes)");
            EXPECT_EQ(t.row(r).trimmed(t.requireField(u"taxon")), "orbiculatus Motschulsky, 1860");
            EXPECT_EQ(t.row(r).trimmed(t.requireField(u"famiglia")), "Carabidae");
        }
    EXPECT_TRUE(found);
}

} // namespace
