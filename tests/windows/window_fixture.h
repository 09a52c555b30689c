/*
 * Gives each test a fresh application folder with small tables in it and a real ChecklistWindow
 * opened on top. SetUp fixes the clock, writes the tables and the backup date, and only then opens
 * the window, which works on those same files. The helpers act on the widgets through clicks, keys
 * and menu events, then read results from the grid model or from the tables of the window's
 * session. TearDown destroys the window before it asks the scripted services for problems. The
 * free functions can also be used without the fixture, to write a folder or to compare table
 * contents before and after an edit.
 */
#pragma once
// A main window over small checklists in a scratch application folder.
#include "model/session.h"
#include "windows/checklist/checklistgrid.h"
#include "windows/checklist/checklistmodel.h"
#include "windows/checklist/checklistwindow.h"
#include "data/handover.h"
#include "data/layouts.h"
#include "platform/dbf/table.h"
#include "platform/services/scriptedchecks.h"
#include "platform/services/scriptedservices.h"
#include "support/web/websettings.h"
#include "testkit/tempdir.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace windowtest {

// The string ends in a blank, which is part of the caption that open() hands to the window.
inline const QString kStartupCaption = QStringLiteral("Vardelio (v.1.6.10 - Checklist italiana 12/2024) ");

// The lists below fill this by position, so the order of the members matters. The members from
// area on have defaults, but a row that sets held must also spell out area and sic, as the world
// row for brevicollis does with an empty sic.
struct Taxon {
    const char* family;
    const char* subfamily;
    const char* genus;
    const char* subgenus;
    const char* species;
    const char* subspecies;
    const char* author;
    const char* area = "I";
    const char* sic = "";      // Italian: presence in Sicily
    bool held = false;
    bool synonym = false;
};

// Italian rows of the order Coleoptera (plus the control row first).
inline const std::vector<Taxon>& italianTaxa()
{
    // The control row is not in this list: writeTables appends it ahead of these. The rows cover
    // one held taxon (brevicollis), one synonym (fontinalis), one subgenus (Orinocarabus) and a
    // second family. The subspecies is empty in each of them, and writeTables does not store it
    // for Italian rows.
    static const std::vector<Taxon> taxa = {
        {"Carabidae", "Carabinae", "Carabus", "Orinocarabus", "alysidotus", "", "Illiger, 1798", "I", "?"},
        {"Carabidae", "Carabinae", "Carabus", "", "italicus", "", "Dejean, 1826", "I", "1"},
        {"Carabidae", "Nebriinae", "Nebria", "", "brevicollis", "", "(Fabricius, 1792)", "I", "1", true},
        {"Carabidae", "Nebriinae", "Nebria", "", "fontinalis", "", "K. & J. Daniel, 1890", "I", "?", false, true},
        {"Cicindelidae", "Cicindelinae", "Cicindela", "", "campestris", "", "Linnaeus, 1758", "I", ""},
    };
    return taxa;
}

inline const std::vector<Taxon>& worldTaxa()
{
    // alysidotus, italicus and brevicollis are in the Italian list too, the other four only here.
    // The area of a shared taxon can differ: italicus has "I" there and "IE" here. lotharingus is
    // the one row with a subspecies, so it is the one whose taxon text has three parts.
    static const std::vector<Taxon> taxa = {
        {"Carabidae", "Carabinae", "Carabus", "Orinocarabus", "alysidotus", "", "Illiger, 1798", "I"},
        {"Carabidae", "Carabinae", "Carabus", "", "italicus", "", "Dejean, 1826", "IE"},
        {"Carabidae", "Nebriinae", "Nebria", "", "brevicollis", "", "(Fabricius, 1792)", "E", "", true},
        {"Carabidae", "Pterostichinae", "Pterostichus", "", "niger", "", "(Schaller, 1783)", "EI"},
        {"Carabidae", "Carabinae", "Calosoma", "", "sycophanta", "", "(Linnaeus, 1758)", "IM"},
        {"Carabidae", "Anthiinae", "Anthia", "", "sexmaculata", "", "(Fabricius, 1787)", "M"},
        {"Carabidae", "Carabinae", "Carabus", "", "auratus", "lotharingus", "Dejean, 1826", "E"},
    };
    return taxa;
}

// Gives the genus, with the subgenus in brackets when there is one: "Carabus (Orinocarabus)" for
// alysidotus, plain "Nebria" for brevicollis.
inline QString taxaOf(const Taxon& t)
{
    const QString genus = QString::fromUtf8(t.genus);
    const QString subgenus = QString::fromUtf8(t.subgenus);
    return subgenus.isEmpty() ? genus : genus + QStringLiteral(" (") + subgenus + QStringLiteral(")");
}

inline QString text(const char* s) { return QString::fromUtf8(s); }

// The bytes of a table file of the application folder's Data, as the disk holds them.
inline QByteArray tableFileBytes(const QString& appDir, const char* table)
{
    // A file that cannot be opened gives a marker text, so it is not mistaken for an empty file.
    QFile file(QDir(appDir).filePath(QStringLiteral("Data/%1.dbf").arg(QLatin1String(table))));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Every stored record of a table with the text of its note: what an edit that
// was refused, cancelled or undone must leave as it was.
inline QStringList snapshot(const dbf::Table& table)
{
    // Each entry is the raw record in hex, then a bar and the note. The note is added because a
    // memo's text is not part of the record's own bytes. Deleted rows are included, and the table
    // must have a collnote field.
    QStringList rows;
    const int note = table.requireField(u"collnote");
    for (int r = 0; r < table.rowCount(); ++r)
        rows << QString::fromLatin1(QByteArray(table.row(r).bytes(), table.schema().recordLength()).toHex())
                    + u'|' + table.memoText(r, note);
    return rows;
}

// Writes the tables of an application folder: the two checklists with their
// control rows, a deleted Italian taxon, empty look-up tables and the user.
inline void writeTables(const QString& appDir, const QString& userName, bool withOdonata = false)
{
    // The folders must exist first, since neither creating a file nor QFile::copy makes missing
    // directories.
    QDir(appDir).mkpath(QStringLiteral("Data"));
    // The map of Italy, as the build ships it.
    QDir(appDir).mkpath(QStringLiteral("images"));
    QFile::copy(QStringLiteral(VARDELIO_SHIPPED_DIR "/images/italy.svg"),
                QDir(appDir).filePath(QStringLiteral("images/italy.svg")));
    const auto path = [&](const char* name) { return QDir(appDir).filePath(QStringLiteral("Data/%1.dbf").arg(text(name))); };

    // The order of the appends sets the order of the rows: control row, the Italian taxa, the
    // deleted taxon, then the Odonata row if asked for. A test that relies on row numbers breaks
    // if this order changes.
    auto carabidae = data::createTable(QStringLiteral("carabidae"), path("carabidae"));
    carabidae->append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")}});
    for (const Taxon& t : italianTaxa()) {
        // taxon is the species, a blank and the author, as in "italicus Dejean, 1826". The
        // fixture's rowOf() and stored() match the beginning of this text, so a test can name a
        // row by its species alone.
        carabidae->append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")},
                           {QStringLiteral("famiglia"), text(t.family)},
                           {QStringLiteral("subfam"), text(t.subfamily)},
                           {QStringLiteral("genere"), text(t.genus)},
                           {QStringLiteral("subgen"), text(t.subgenus)},
                           {QStringLiteral("specie"), text(t.species)},
                           {QStringLiteral("autspec"), text(t.author)},
                           {QStringLiteral("taxa"), taxaOf(t)},
                           {QStringLiteral("taxon"), text(t.species) + QLatin1Char(' ') + text(t.author)},
                           {QStringLiteral("area"), text(t.area)},
                           {QStringLiteral("sic"), text(t.sic)},
                           {QStringLiteral("in_coll"), t.held},
                           {QStringLiteral("synonim"), t.synonym}});
    }
    // A taxon deleted during the last run: it goes at the closing steps.
    const int deleted = carabidae->append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")},
                                           {QStringLiteral("famiglia"), QStringLiteral("Carabidae")},
                                           {QStringLiteral("genere"), QStringLiteral("Carabus")},
                                           {QStringLiteral("specie"), QStringLiteral("XXXX")},
                                           {QStringLiteral("taxon"), QStringLiteral("XXXX")}});
    carabidae->setDeleted(deleted, true);
    // Adds a second order to the table; without it the rows here are all Coleoptera.
    if (withOdonata)
        carabidae->append({{QStringLiteral("ordine"), QStringLiteral("Odonata")},
                           {QStringLiteral("famiglia"), QStringLiteral("Aeshnidae")},
                           {QStringLiteral("genere"), QStringLiteral("Aeshna")},
                           {QStringLiteral("specie"), QStringLiteral("cyanea")},
                           {QStringLiteral("taxa"), QStringLiteral("Aeshna")},
                           {QStringLiteral("taxon"), QStringLiteral("cyanea (Müller, 1764)")}});
    // The table is closed here because the window opens the same file later.
    carabidae->close();

    auto wcarabidae = data::createTable(QStringLiteral("wcarabidae"), path("wcarabidae"));
    // The world table's control row carries its mark in tribu, where the Italian one has only its
    // order filled in.
    wcarabidae->append({{QStringLiteral("tribu"), QStringLiteral("NODUPL")}});
    for (const Taxon& t : worldTaxa()) {
        const QString subspecies = text(t.subspecies);
        // An empty subspecies leaves two blanks in a row, which the next line makes one: "niger
        // (Schaller, 1783)" becomes "niger (Schaller, 1783)". With a subspecies the text is
        // "auratus lotharingus Dejean, 1826".
        QString taxon = text(t.species) + QLatin1Char(' ') + subspecies + QLatin1Char(' ') + text(t.author);
        taxon.replace(QStringLiteral("  "), QStringLiteral(" "));
        wcarabidae->append({{QStringLiteral("famiglia"), text(t.family)},
                            {QStringLiteral("subfam"), text(t.subfamily)},
                            {QStringLiteral("genere"), text(t.genus)},
                            {QStringLiteral("subgen"), text(t.subgenus)},
                            {QStringLiteral("specie"), text(t.species)},
                            {QStringLiteral("subsp"), subspecies},
                            {QStringLiteral("autore"), text(t.author)},
                            {QStringLiteral("taxa"), taxaOf(t)},
                            {QStringLiteral("taxon"), taxon},
                            {QStringLiteral("area"), text(t.area)},
                            {QStringLiteral("in_coll"), t.held}});
    }
    wcarabidae->close();

    // These tables get their fields but no rows, so a test that needs look-up entries has to add
    // them.
    for (const char* name : {"collez", "stati", "comuni", "province", "cattura"})
        data::createTable(text(name), path(name))->close();
    auto user = data::createTable(QStringLiteral("user"), path("user"));
    user->append({{QStringLiteral("nome"), userName}});
    user->close();
}

// Finds a child by a path of objectNames below the window.
template <typename T = QWidget>
T* find(QObject* root, std::initializer_list<const char*> path)
{
    // Each step searches the whole subtree of the object found before, not just its direct
    // children. A name that is not found makes the result null, and so does a last object of
    // another type than T, so callers have to expect null.
    QObject* at = root;
    for (const char* name : path) {
        at = at ? at->findChild<QObject*>(QString::fromLatin1(name)) : nullptr;
    }
    return qobject_cast<T*>(at);
}

// A derived fixture changes the starting data by overriding userName() or withOdonata(). Both are
// read in SetUp, before the window exists, so changing what they return later has no effect on the
// tables.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is set first because the backup date below is taken from services.today(). The
        // folder therefore starts with a backup dated on the test's own day, 10 March 2025.
        services.setNow(QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
        writeTables(folder.path(), userName(), withOdonata());
        data::handover::writeBackupDate(folder.path(), services.today());
        open();
    }

    void TearDown() override
    {
        // Destroying the window first lets its closing work run while the services are still in
        // place, so a problem raised during closing is counted by the check below.
        window.reset();
        EXPECT_TRUE(platform::checks::noProblems(services));
    }

    virtual QString userName() const { return QStringLiteral("Mario Rossi"); }
    virtual bool withOdonata() const { return false; }

    void open()
    {
        // The new window is constructed before the assignment destroys the one held so far. A test
        // that reopens the folder should reset window first if the old one must have finished
        // closing.
        window = std::make_unique<windows::ChecklistWindow>(folder.path(), kStartupCaption, services);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        // Some platforms used for tests never make a window active, so the activation step is then
        // called directly. The events are processed first, to give a real activation the chance to
        // arrive.
        if (!window->isActiveWindow())
            window->activate(); // the platform did not activate it
    }

    QTabWidget* pageframe1() { return find<QTabWidget>(window.get(), {"Pageframe1"}); }
    QTabWidget* pageframe2() { return find<QTabWidget>(window.get(), {"Pageframe2"}); }
    // Both pages of Pageframe2 hold a child named Container1, so the search has to start at the
    // page and not at the window. Page 0 is the Italian one and page 1 the world one, as in
    // Pageframe1.
    QWidget* italianPanel() { return pageframe2()->widget(0)->findChild<QWidget*>(QStringLiteral("Container1")); }
    QWidget* worldPanel() { return pageframe2()->widget(1)->findChild<QWidget*>(QStringLiteral("Container1")); }
    QWidget* italianPage() { return pageframe1()->widget(0); }
    QWidget* worldPage() { return pageframe1()->widget(1); }
    template <typename T>
    T* in(QWidget* parent, const char* name) { return parent->findChild<T*>(QString::fromLatin1(name)); }
    // Grid1 and Text1 are looked up below the page passed in, which should be italianPage() or
    // worldPage(); the panels above belong to the other page frame.
    windows::ChecklistGrid* grid(QWidget* page) { return in<windows::ChecklistGrid>(page, "Grid1"); }
    windows::ChecklistModel* model(QWidget* page) { return grid(page)->checklistModel(); }
    QString counter(QWidget* page) { return in<QLineEdit>(page, "Text1")->text(); }

    void choose(QComboBox* box, const QString& entry)
    {
        // findText matches the whole entry, case included, so the beginning of an entry is not
        // enough.
        const int index = box->findText(entry);
        ASSERT_GE(index, 0) << qPrintable(entry);
        box->setCurrentIndex(index);
        // QComboBox sends activated only when the user picks an entry, not on setCurrentIndex, so
        // the signal is sent by hand for the code that listens to it.
        emit box->activated(index);
    }

    // The grid row whose taxon begins with the text; -1 when not shown.
    // Right-clicks the cell of the row whose taxon begins with the text and runs
    // the steps while the menu is up; a menu they leave open closes afterwards.
    void withMenu(QWidget* page, const QString& taxon, std::function<void(QMenu*)> steps, const char* field = "taxon")
    {
        const int row = rowOf(page, taxon);
        ASSERT_GE(row, 0) << qPrintable(taxon);
        windows::ChecklistGrid* g = grid(page);
        const QModelIndex index = g->model()->index(row, model(page)->columnOf(field));
        g->scrollTo(index);
        const QPoint at = g->visualRect(index).center();
        // Stays false if no menu came up or if a fatal check in the steps below left the lambda
        // early, since such a check leaves only the lambda and not withMenu.
        bool ran = false;
        // Queued before the event is sent, because an open menu can hold control inside sendEvent
        // until it closes. The timer then fires from the menu's own event loop. Capturing by
        // reference works because the events are processed before this method returns.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << "no menu opened";
            // The steps may close the menu and have it deleted, so it is watched through a
            // QPointer before it is touched again.
            const QPointer<QMenu> open(menu);
            steps(menu);
            ran = true;
            if (open && open->isVisible())
                open->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, g->viewport()->mapToGlobal(at));
        QApplication::sendEvent(g->viewport(), &event);
        QCoreApplication::processEvents();
        EXPECT_TRUE(ran) << "the menu did not open on " << qPrintable(taxon);
    }

    // Searches the rows the model holds now, so a taxon filtered out of the grid gives -1 even if
    // the table has it. The first match wins: "italicus" finds "italicus Dejean, 1826".
    int rowOf(QWidget* page, const QString& taxon)
    {
        windows::ChecklistModel* m = model(page);
        const int column = m->columnOf("taxon");
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, column).data().toString().startsWith(taxon))
                return r;
        return -1;
    }

    // The texts come in the model's row order, so a test can check sorting as well as filtering.
    QStringList shownTaxa(QWidget* page)
    {
        QStringList taxa;
        windows::ChecklistModel* m = model(page);
        const int column = m->columnOf("taxon");
        for (int r = 0; r < m->rowCount(); ++r)
            taxa << m->index(r, column).data().toString();
        return taxa;
    }

    void selectRow(QWidget* page, const QString& taxon, const char* field = "taxon")
    {
        const int row = rowOf(page, taxon);
        ASSERT_GE(row, 0) << qPrintable(taxon);
        windows::ChecklistGrid* g = grid(page);
        const QModelIndex index = g->model()->index(row, model(page)->columnOf(field));
        g->setFocus();
        // The cell must be in view before its rectangle is used, or the click would land outside
        // the viewport.
        g->scrollTo(index);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
        // Confirms that the click moved the current row, which currentCell() and typeInCell()
        // depend on.
        ASSERT_EQ(g->currentIndex().row(), row);
    }

    // The current row's field as shown by the grid.
    QString currentCell(QWidget* page, const char* field)
    {
        windows::ChecklistGrid* g = grid(page);
        return model(page)->index(g->currentIndex().row(), model(page)->columnOf(field)).data().toString();
    }

    // A field of the table row whose taxon begins with the text, read from the file.
    QVariant stored(const char* table, const QString& taxon, const char* field)
    {
        // Any name other than "carabidae" reads the world table. The value comes through the
        // tables of the window's own session, so the window must be open. Deleted rows are
        // skipped, and an invalid QVariant means that no live row matched.
        dbf::Table& t = QLatin1String(table) == QLatin1String("carabidae") ? window->session().tables().carabidae()
                                                                           : window->session().tables().wcarabidae();
        for (int r = 0; r < t.rowCount(); ++r)
            if (!t.isDeleted(r) && t.row(r).text(t.requireField(u"taxon")).startsWith(taxon))
                return t.value(r, QString::fromLatin1(field));
        return {};
    }

    // Types into the cell of the current row, as the user does: the editor opens, the
    // text replaces the selected content, Enter confirms.
    void typeInCell(QWidget* page, const char* field, const QString& value)
    {
        // Works on the current row, so call selectRow() first.
        windows::ChecklistGrid* g = grid(page);
        const QModelIndex index = g->model()->index(g->currentIndex().row(), model(page)->columnOf(field));
        g->scrollTo(index);
        g->setCurrentIndex(index);
        g->edit(index);
        auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(index));
        ASSERT_NE(editor, nullptr) << "no editor opened on " << field;
        QCoreApplication::processEvents();
        // The typed keys replace the old content only if it is all selected; otherwise they would
        // be mixed into it.
        EXPECT_EQ(editor->selectedText(), editor->text()) << "the whole content is selected on entry";
        QTest::keyClicks(editor, value);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits on a queued call
    }

    // The order of these members matters, as they are destroyed in reverse: the window goes first,
    // then the web settings and the installed services, then the services it refers to, and the
    // folder last.
    testkit::TempDir folder;
    platform::ScriptedServices services;
    platform::ScopedServices installed{services};
    // No product site: the update check of the first activation finds nothing and says nothing.
    support::web::ScopedWebSettings web{[] {
        // Starts from the built settings and changes two of them. The connected state is a fixed
        // answer, so the outcome does not depend on the network of the machine running the tests.
        support::web::WebSettings settings = support::web::WebSettings::built();
        settings.productSite = QUrl();
        settings.connectedState = [] { return std::optional<bool>(true); };
        return settings;
    }()};
    std::unique_ptr<windows::ChecklistWindow> window;
};

} // namespace windowtest
