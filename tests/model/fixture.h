/*
 * Gives model tests a throwaway application folder with real tables on disk and a clock they set
 * themselves. Setup creates the tables empty; a test then writes its rows straight to the files,
 * and open builds a session on that folder and loads it. Rows meant to be there at load must
 * therefore be written before open. The folder, the scripted services and the session are the
 * shared state of a test, and the static helpers read a working list in its current ordering or
 * move its current row.
 */
#pragma once
#include "model/session.h"
#include "data/layouts.h"
#include "data/rules.h"
#include "platform/services/scriptedservices.h"
#include "testkit/tempdir.h"

#include <QDir>
#include <gtest/gtest.h>

namespace modeltest {

// A taxon of either checklist; names compose taxa and taxon as the layouts say.
struct Taxon {
    QString genus{};
    QString species{};
    QString subspecies{};
    QString subgenus{};
    QString family = QStringLiteral("Carabidae");
    QString subfamily = QStringLiteral("Carabinae");
    QString order = QStringLiteral("Coleoptera");
    QString author = QStringLiteral("Dejean, 1826");
    QString area = QStringLiteral("I");
    dbf::RowValues extra{};
};

// An application folder with every table of the main window, small rows
// written by each test, and a scripted clock.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
        for (const QString& name : {QStringLiteral("carabidae"), QStringLiteral("wcarabidae"),
                                    QStringLiteral("collez"), QStringLiteral("stati"), QStringLiteral("comuni"),
                                    QStringLiteral("province"), QStringLiteral("cattura"), QStringLiteral("user")})
            data::createTable(name, tablePath(name))->close();
        setToday(QDate(2025, 3, 10));
    }

    QString tablePath(const QString& name) const { return dir.file(QStringLiteral("Data/%1.dbf").arg(name)); }
    void setToday(const QDate& day) { services.setNow(QDateTime(day, QTime(9, 0))); }

    // The table is open just for this one row and released on return, so nothing here holds the
    // file when a session opens it later.
    int append(const QString& table, const dbf::RowValues& values)
    {
        auto t = dbf::Table::open(tablePath(table));
        return t->append(values);
    }

    // Takes row 0 of both checklists, so the first taxon added afterwards is row 1, the number
    // tests use; call it before addItalian and addWorld.
    void addControlRows()
    {
        append(QStringLiteral("carabidae"), {{QStringLiteral("ordine"), QStringLiteral("Coleoptera")}});
        append(QStringLiteral("wcarabidae"), {});
    }

    // The author goes to one column: autspec for a species, autsubsp when a subspecies is given.
    // In the latter case composeItalianTaxon gets an empty species author.
    int addItalian(const Taxon& t)
    {
        dbf::RowValues values = {
            {QStringLiteral("ordine"), t.order},
            {QStringLiteral("famiglia"), t.family},
            {QStringLiteral("subfam"), t.subfamily},
            {QStringLiteral("genere"), t.genus},
            {QStringLiteral("subgen"), t.subgenus},
            {QStringLiteral("specie"), t.species},
            {QStringLiteral("subsp"), t.subspecies},
            {t.subspecies.isEmpty() ? QStringLiteral("autspec") : QStringLiteral("autsubsp"), t.author},
            {QStringLiteral("taxa"), data::composeTaxa(t.genus, t.subgenus)},
            {QStringLiteral("taxon"), data::composeItalianTaxon(t.species, t.subspecies.isEmpty() ? t.author : QString(),
                                                                t.subspecies, t.author)},
            {QStringLiteral("area"), t.area},
        };
        values.insert(values.end(), t.extra.begin(), t.extra.end());
        return append(QStringLiteral("carabidae"), values);
    }

    // One author column serves species and subspecies alike here, and the order of the Taxon is
    // not written.
    int addWorld(const Taxon& t)
    {
        dbf::RowValues values = {
            {QStringLiteral("famiglia"), t.family},
            {QStringLiteral("subfam"), t.subfamily},
            {QStringLiteral("genere"), t.genus},
            {QStringLiteral("subgen"), t.subgenus},
            {QStringLiteral("specie"), t.species},
            {QStringLiteral("subsp"), t.subspecies},
            {QStringLiteral("autore"), t.author},
            {QStringLiteral("area"), t.area},
            {QStringLiteral("taxa"), data::composeTaxa(t.genus, t.subgenus)},
            {QStringLiteral("taxon"), data::composeWorldTaxon(t.species, t.subspecies, t.author)},
        };
        values.insert(values.end(), t.extra.begin(), t.extra.end());
        return append(QStringLiteral("wcarabidae"), values);
    }

    // make_unique runs before the old session is destroyed, so a test that starts again resets
    // session first; otherwise two sessions would exist on the folder at once.
    model::ChecklistSession& open()
    {
        session = std::make_unique<model::ChecklistSession>(dir.path());
        session->load();
        return *session;
    }

    // Trimmed values of a field over the list rows in their ordering.
    static QStringList shown(const model::WorkingList& list, const char* field = "taxon")
    {
        QStringList out;
        for (int row : list.order())
            out << list.trimmed(row, QString::fromLatin1(field));
        return out;
    }
    static QString currentValue(const model::WorkingList& list, const char* field = "taxon")
    {
        return list.current() < 0 ? QStringLiteral("<none>") : list.trimmed(list.current(), QString::fromLatin1(field));
    }
    // Takes the first match in the list's ordering; without a match the current row stays as it
    // was and the result is false.
    static bool select(model::WorkingList& list, const QString& taxon)
    {
        for (int row : list.order())
            if (list.trimmed(row, u"taxon") == taxon) {
                list.setCurrent(row);
                return true;
            }
        return false;
    }

    // Members are destroyed in reverse order: the session goes while the services and the folder
    // still exist, and the folder goes last.
    testkit::TempDir dir;
    platform::ScriptedServices services;
    platform::ScopedServices scoped{services};
    std::unique_ptr<model::ChecklistSession> session;
};

} // namespace modeltest
