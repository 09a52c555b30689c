/*
 * Gives each test a fresh table of the checklist's shape in its own temporary folder. A test
 * states its rows as short Taxon values, and create() turns them into a real table on disk, so the
 * code under test reads records through the same calls as any other user of the table. The rows
 * keep the order in which they are given, which lets tests name them by number.
 */
#pragma once
#include "platform/dbf/rowset.h"
#include "platform/dbf/table.h"
#include "testkit/tempdir.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

// Lets GoogleTest show a QString as quoted text in failure messages; the quotes make empty strings
// and trailing blanks visible.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A small checklist-like table in a scratch folder.
class ChecklistTable : public ::testing::Test {
protected:
    struct Taxon {
        Taxon(const char* genere, const QString& specie, const char* subsp = "", const char* note = "",
              bool deleted = false)
            : genere(QString::fromUtf8(genere)), specie(specie), subsp(QString::fromUtf8(subsp)),
              note(QString::fromUtf8(note)), deleted(deleted)
        {
        }
        QString genere;
        QString specie;
        QString subsp;
        QString note;
        bool deleted = false;
    };

    static std::vector<dbf::Field> layout()
    {
        return {dbf::Field::character("famiglia", 12), dbf::Field::character("genere", 20),
                dbf::Field::character("specie", 20),  dbf::Field::character("subsp", 21),
                dbf::Field::logical("in_coll"),        dbf::Field::numeric("offer", 4),
                dbf::Field::memo("collnote"),          dbf::Field::autoKey("idcarab", 1)};
    }

    // Must run before a test uses table. Rows are numbered from 0 in the order given, and a
    // deleted one still takes a number, because it is appended first and marked afterwards.
    void create(const std::vector<Taxon>& taxa)
    {
        table = dbf::Table::create(dir.file("carabidae.dbf"), layout());
        for (const Taxon& t : taxa) {
            const int row = table->append({{"famiglia", QStringLiteral("Carabidae")},
                                           {"genere", t.genere},
                                           {"specie", t.specie},
                                           {"subsp", t.subsp},
                                           {"collnote", t.note}});
            if (t.deleted)
                table->setDeleted(row, true);
        }
    }

    static QString trimmedText(const dbf::RecordSource& source, int row, const char* field)
    {
        const dbf::RecordView view = source.row(row);
        return view.trimmed(view.schema().indexOf(QString::fromLatin1(field)));
    }

    static dbf::IndexTag tag(const char* name, const QStringList& fields, dbf::RowPredicate condition = {},
                             bool upperCase = false)
    {
        return {QString::fromLatin1(name), fields, std::move(condition), upperCase};
    }

    // Declared before table, so it is destroyed after it: the table is gone before its folder is.
    testkit::TempDir dir;
    std::unique_ptr<dbf::Table> table;
};
