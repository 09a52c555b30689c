/*
 * Runs the export window against small tables built in a temporary folder for each test, and
 * judges it by the files it leaves in Backup and by the marks it shows. A test picks a format and
 * perhaps a family, clicks a button by its object name, then reads the written file back as raw
 * bytes. Message boxes go through scripted services, so a test can also prove that an export asked
 * and announced nothing. The window is never shown on screen; visibility is therefore asked
 * relative to it.
 */
#include "windows/export/exportwindow.h"

#include "model/workspace.h"
#include "data/layouts.h"
#include "platform/services/scriptedchecks.h"
#include "platform/services/scriptedservices.h"
#include "testkit/tempdir.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using platform::MessageButtons;
using platform::MessageIcon;

class ExportWindowTest : public ::testing::Test {
protected:
    // The order matters: tables are created and closed, carabidae is filled and closed, and only
    // then does the workspace open the folder and the window read its families from it.
    void SetUp() override
    {
        QDir app(dir.path());
        app.mkpath(QStringLiteral("Data"));
        app.mkpath(QStringLiteral("Backup"));
        for (const char* name : {"carabidae", "wcarabidae", "collez", "stati", "comuni", "province", "cattura", "user"})
            data::createTable(QString::fromLatin1(name), dir.file(QStringLiteral("Data/%1.dbf").arg(QLatin1String(name))))
                ->close();
        auto carabidae = dbf::Table::open(dir.file(QStringLiteral("Data/carabidae.dbf")));
        // A row with an order but no family. The list of families must not gain an empty entry
        // from it.
        carabidae->append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")}});
        // Hands back what append() returns, because setDeleted() below needs it to mark one of the
        // rows.
        const auto taxon = [&](const char* family, const char* genus, const char* species) {
            return carabidae->append({{QStringLiteral("famiglia"), QString::fromUtf8(family)},
                                      {QStringLiteral("genere"), QString::fromUtf8(genus)},
                                      {QStringLiteral("specie"), QString::fromUtf8(species)},
                                      {QStringLiteral("taxa"), QString::fromUtf8(genus)}});
        };
        taxon("Cicindelidae", "Cicindela", "campestris");
        taxon("Carabidae", "Carabus", "italicus");
        taxon("Carabidae", "Nebria", "brevicollis");
        // Belongs to Carabidae like two other rows, but is marked as deleted: both the whole-table
        // export and the export of that family have to leave it out.
        carabidae->setDeleted(taxon("Carabidae", "Carabus", "cancellatus"), true);
        // A family name that is also a relative path, used to check that the export cannot be led
        // out of Backup.
        taxon("../Fuori", "Nessuno", "altrove");
        carabidae->close();
        tables = std::make_unique<model::Workspace>(dir.path());
        window = std::make_unique<windows::ExportWindow>(*tables, services);
    }

    // Looks a widget up by object name and reports a missing one with that name. EXPECT is used
    // because ASSERT works only in functions that return void.
    template <typename T = QWidget>
    T* child(const char* name)
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char* name) { child<QPushButton>(name)->click(); }
    // isVisible() would be false for every label, as the window is never shown. isVisibleTo()
    // tells whether the mark would appear if the window did.
    bool shown(const char* mark) { return child<QLabel>(mark)->isVisibleTo(window.get()); }
    // A file that is missing or cannot be opened reads as empty bytes, so a check on its beginning
    // fails instead of stopping the test.
    QByteArray backup(const QString& name)
    {
        QFile file(dir.file(QStringLiteral("Backup/") + name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // findText() gives -1 for a text the box does not hold, and setting index -1 leaves nothing
    // chosen.
    void chooseFamily(const QString& family)
    {
        auto* box = child<QComboBox>("Combo1");
        box->setCurrentIndex(box->findText(family));
    }

    // Members are destroyed in reverse order: the window goes first, then the workspace and the
    // services it was given, and the folder last, when no table in it is open any more.
    testkit::TempDir dir;
    platform::ScriptedServices services;
    platform::ScopedServices scoped{services};
    std::unique_ptr<model::Workspace> tables;
    std::unique_ptr<windows::ExportWindow> window;
};

TEST_F(ExportWindowTest, OpensWithXlsChosenNoFamilyAndEveryMarkHidden)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Esportazione files"));
    EXPECT_TRUE(child<QRadioButton>("Option1")->isChecked());
    // Carabidae has several rows but appears once, the row without a family adds nothing, and the
    // names come sorted, with the dot before the letters.
    EXPECT_EQ(window->families(), (QStringList{"../Fuori", "Carabidae", "Cicindelidae"}));
    // This button exports one family, so it stays disabled until a family is chosen.
    EXPECT_FALSE(child<QPushButton>("Command8")->isEnabled());
    for (const char* mark : {"imgRiuscita1", "imgFallita1", "imgRiuscita8", "imgFallita8", "imgRiuscita2",
                             "imgFallita2", "imgRiuscita3", "imgFallita3", "imgRiuscita10", "imgFallita10"})
        EXPECT_FALSE(shown(mark)) << mark;
    EXPECT_EQ(child<QLabel>("imgFallita1")->toolTip(), QStringLiteral("Esportazione non riuscita"));
}

TEST_F(ExportWindowTest, WholeTablesGoToBackupUnderTheirNamesInTheChosenFormat)
{
    // The case of the extension counts on file systems that distinguish it: whole tables are
    // written as "Xls", a single family as "xls".
    const struct {
        const char* button;
        const char* mark;
        const char* xls;
        const char* csv;
        const char* header;
    } cases[] = {{"Command1", "imgRiuscita1", "carabidae.Xls", "carabidae.csv", "phylum,classe,ordine,famiglia,"},
                 {"Command2", "imgRiuscita2", "wcarabidae.Xls", "wcarabidae.csv", "famiglia,subfam,"},
                 {"Command3", "imgRiuscita3", "collez.Xls", "collez.csv", "ordine,taxon,"}};
    for (const auto& c : cases) {
        // Set again on each pass, because the pass before ended with the other format chosen.
        child<QRadioButton>("Option1")->setChecked(true);
        click(c.button);
        // The opening bytes are enough to tell a binary workbook from csv text written under the
        // wrong name.
        EXPECT_TRUE(backup(QString::fromLatin1(c.xls)).startsWith("\xD0\xCF\x11\xE0")) << c.xls;
        child<QRadioButton>("Option2")->setChecked(true);
        click(c.button);
        EXPECT_TRUE(shown(c.mark)) << c.button;
        EXPECT_TRUE(backup(QString::fromLatin1(c.csv)).startsWith(c.header)) << c.csv;
    }
    // A deleted row is never exported; a second export replaces the first without a question.
    EXPECT_FALSE(backup(QStringLiteral("carabidae.csv")).contains("cancellatus"));
    EXPECT_TRUE(platform::checks::noMessages(services));
}

TEST_F(ExportWindowTest, OneFamilyGoesToAFileNamedAfterIt)
{
    child<QRadioButton>("Option2")->setChecked(true);
    chooseFamily(QStringLiteral("Carabidae"));
    // The text field follows the choice in the box, and is emptied with it at the end of the test.
    EXPECT_EQ(child<QLineEdit>("Text4")->text(), QStringLiteral("Carabidae"));
    ASSERT_TRUE(child<QPushButton>("Command8")->isEnabled());
    click("Command8");
    EXPECT_TRUE(shown("imgRiuscita8"));
    const QByteArray written = backup(QStringLiteral("Carabidae.csv"));
    EXPECT_TRUE(written.startsWith("phylum,classe,ordine,famiglia,"));
    EXPECT_TRUE(written.contains("italicus"));
    EXPECT_TRUE(written.contains("brevicollis"));
    EXPECT_FALSE(written.contains("cancellatus"));
    // A taxon of Cicindelidae: its absence shows that the rows are filtered by family, while the
    // deleted row above shows that the mark is respected too.
    EXPECT_FALSE(written.contains("campestris"));
    // The working file must not remain beside the result under its own name.
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("Backup/famiglia.csv"))));

    chooseFamily(QString());
    EXPECT_FALSE(child<QPushButton>("Command8")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>("Text4")->text().isEmpty());
}

// No format is chosen here, so the initial one applies. The leading "../" of the family ends up as
// a single underscore in the file name.
TEST_F(ExportWindowTest, AFamilyNameWithFolderSeparatorsStaysInsideBackup)
{
    chooseFamily(QStringLiteral("../Fuori"));
    click("Command8");
    EXPECT_TRUE(shown("imgRiuscita8"));
    EXPECT_TRUE(backup(QStringLiteral("_Fuori.xls")).startsWith("\xD0\xCF\x11\xE0"));
    // Used unchanged, Backup/../Fuori.xls would land here, one level above Backup.
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("Fuori.xls"))));
    EXPECT_EQ(QDir(dir.file(QStringLiteral("Backup"))).entryList(QDir::Files), QStringList{"_Fuori.xls"});
}

// The family differs from the working file's name only by its capital. Where the file system
// ignores case both are the same file, so neither cleaning up nor renaming may lose the result.
TEST_F(ExportWindowTest, AFamilyNamedLikeTheWorkingFileEndsUnderItsOwnName)
{
    tables->carabidae().append({{QStringLiteral("famiglia"), QStringLiteral("Famiglia")},
                                {QStringLiteral("genere"), QStringLiteral("Nomen")},
                                {QStringLiteral("specie"), QStringLiteral("dubium")}});
    // The window is built anew so that its list of families includes the row just added.
    window = std::make_unique<windows::ExportWindow>(*tables, services);
    child<QRadioButton>("Option2")->setChecked(true);
    chooseFamily(QStringLiteral("Famiglia"));
    click("Command8");
    EXPECT_TRUE(shown("imgRiuscita8"));
    // The full listing checks two things at once: the name keeps the family's capital, and no
    // second file is left.
    EXPECT_EQ(QDir(dir.file(QStringLiteral("Backup"))).entryList(QDir::Files), QStringList{"Famiglia.csv"});
    EXPECT_TRUE(backup(QStringLiteral("Famiglia.csv")).contains("dubium"));
}

TEST_F(ExportWindowTest, AFailedExportShowsOnlyItsFailureMarkAndBothMarksCanShow)
{
    // Without the folder no file can be written. The export is expected to fail rather than to
    // create the folder again.
    QDir(dir.file(QStringLiteral("Backup"))).removeRecursively();
    click("Command2");
    chooseFamily(QStringLiteral("Carabidae"));
    click("Command8");
    EXPECT_TRUE(shown("imgFallita2"));
    EXPECT_TRUE(shown("imgFallita8"));
    EXPECT_FALSE(shown("imgRiuscita2"));
    // The button of this mark was never clicked: a failure must show only beside the export it
    // concerns.
    EXPECT_FALSE(shown("imgFallita1"));
    // A failure is told by the mark alone, without a message box.
    EXPECT_TRUE(platform::checks::noMessages(services));

    QDir(dir.path()).mkpath(QStringLiteral("Backup"));
    click("Command2");
    // The second attempt succeeds, yet the earlier failure mark stays: each mark records that its
    // outcome has happened and does not clear the other.
    EXPECT_TRUE(shown("imgRiuscita2"));
    EXPECT_TRUE(shown("imgFallita2"));
}

TEST_F(ExportWindowTest, TheDarwinCoreArchiveGoesToBackupAndTheWindowSaysWhatItHolds)
{
    // Two lots, one with a readable date and one with the word "primavera". Both are exported and
    // the second is also counted as not interpretable, which gives the 2 and the 1 in the label.
    tables->collez().append({{QStringLiteral("taxon"), QStringLiteral("Carabus italicus")},
                             {QStringLiteral("data"), QStringLiteral("12.VI.2019")}});
    tables->collez().append({{QStringLiteral("taxon"), QStringLiteral("Carabus italicus")},
                             {QStringLiteral("data"), QStringLiteral("primavera")}});
    EXPECT_FALSE(shown("imgRiuscita10"));
    click("Command10");
    EXPECT_TRUE(shown("imgRiuscita10"));
    EXPECT_TRUE(backup(QStringLiteral("vardelio-dwca.zip")).startsWith("PK\x03\x04"));
    EXPECT_EQ(child<QLabel>("lblDarwinCore")->text(), QStringLiteral("Lotti esportati: 2; date non interpretabili: 1"));

    // The archive's members are stored as they are: the licence reads in its bytes.
    auto* licence = child<QComboBox>("cmbLicenza");
    EXPECT_EQ(licence->currentText(), QStringLiteral("CC BY 4.0 (attribuzione)"));
    EXPECT_EQ(licence->count(), 3);
    EXPECT_TRUE(backup(QStringLiteral("vardelio-dwca.zip")).contains("http://creativecommons.org/licenses/by/4.0/legalcode"));
    // The second export replaces the archive, so the licence found in it afterwards is the one
    // chosen now.
    licence->setCurrentIndex(licence->findText(QStringLiteral("CC0 1.0 (pubblico dominio)")));
    click("Command10");
    EXPECT_TRUE(backup(QStringLiteral("vardelio-dwca.zip")).contains("http://creativecommons.org/publicdomain/zero/1.0/legalcode"));

    QDir(dir.file(QStringLiteral("Backup"))).removeRecursively();
    click("Command10");
    EXPECT_TRUE(shown("imgFallita10"));
    EXPECT_TRUE(platform::checks::noMessages(services));
}

TEST_F(ExportWindowTest, InformationButtonsTellWhatEachExportWrites)
{
    // One of the texts names the chosen family, so a family has to be set before the buttons are
    // clicked.
    chooseFamily(QStringLiteral("Carabidae"));
    const std::pair<const char*, QString> cases[] = {
        {"Command4", QStringLiteral("Il database Carabidae.dbf; contiene la checklist italiana\ne i dati inseriti su "
                                    "di essa.\nViene esportato nella cartella Backup col nome Carabidae.xls")},
        {"Command9", QStringLiteral("Il file Carabidae è parte dell database; contiene la checklist italiana della "
                                    "famiglia Carabidae e i dati inseriti su di essa.\nViene esportato nella "
                                    "cartella Backup col nome della famiglia e l'estensione selezionata (xls o csv)")},
        {"Command5", QStringLiteral("Il file è WCarabidae.dbf; contiene la checklist mondiale\ne i dati inseriti su "
                                    "di essa.\nViene esportato nella cartella Backup col nome WCarabidae.xls")},
        {"Command6", QStringLiteral("Il file è Collez.dbf; contiene i dati di raccolta\ndegli esemplari della "
                                    "collezione.\nViene esportato nella cartella Backup col nome Collez.xls")},
        {"Command11", QStringLiteral("I dati di raccolta degli esemplari, un lotto per riga, in formato Darwin "
                                     "Core\n(occurrence.txt, meta.xml, eml.xml), come li accettano musei e portali "
                                     "di dati sulla biodiversità.\nOgni lotto porta il suo identificativo, lo stesso "
                                     "a ogni esportazione; il nome, la città e l'email dei Dati utente sono scritti "
                                     "come autore e contatto.\nViene esportato nella cartella Backup col nome "
                                     "vardelio-dwca.zip")},
    };
    // Only the last message is compared. As the texts all differ, a button that showed nothing
    // would leave the previous text in place and fail.
    for (const auto& [button, text] : cases) {
        click(button);
        EXPECT_TRUE(platform::checks::lastMessageIs(services, MessageIcon::Information, MessageButtons::Ok,
                                                    QStringLiteral("Informazioni"), text))
            << button;
    }
}

} // namespace
