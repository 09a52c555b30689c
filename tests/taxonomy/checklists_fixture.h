/*
 * Gives taxonomy tests two small checklists, world and Italian, stored as tables in a scratch
 * folder. A test adds rows through the helpers, which derive the composed columns with the data::
 * functions, then works on the tables directly or on a filled list over them. Rows have to be
 * added before a list is requested, because fill() runs once inside that call.
 */
#pragma once
#include "data/layouts.h"
#include "data/rules.h"
#include "platform/dbf/rowset.h"
#include "platform/dbf/table.h"
#include "testkit/tempdir.h"

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <ostream>
#include <vector>

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the global
// namespace beside QString.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Small world and Italian checklists in the application's layouts, in a scratch folder.
class Checklists : public ::testing::Test {
protected:
    // One author for the lowest rank present; "" stands for an absent rank. Text is UTF-8.
    struct Taxon {
        const char* genere;
        const char* subgen;
        const char* specie;
        const char* subsp;
        const char* author;
    };

    dbf::Table& world()
    {
        // Created at the first call, so a test using one checklist creates one file. Later calls
        // return the same table, even after a test has closed it.
        if (!world_)
            world_ = data::createTable(QStringLiteral("wcarabidae"), dir_.file(QStringLiteral("wcarabidae.dbf")));
        return *world_;
    }
    dbf::Table& italian()
    {
        if (!italian_)
            italian_ = data::createTable(QStringLiteral("carabidae"), dir_.file(QStringLiteral("carabidae.dbf")));
        return *italian_;
    }

    // Returns what append() gives, which tests pass on as the row to delete.
    int addWorld(const Taxon& t)
    {
        const QString genere = QString::fromUtf8(t.genere), subgen = QString::fromUtf8(t.subgen),
                      specie = QString::fromUtf8(t.specie), subsp = QString::fromUtf8(t.subsp),
                      author = QString::fromUtf8(t.author);
        return world().append({{"famiglia", QStringLiteral("Carabidae")},
                               {"genere", genere},
                               {"subgen", subgen},
                               {"specie", specie},
                               {"subsp", subsp},
                               {"autore", author},
                               {"taxa", data::composeTaxa(genere, subgen)},
                               {"taxon", data::composeWorldTaxon(specie, subsp, author)}});
    }
    void addWorld(const std::vector<Taxon>& taxa)
    {
        for (const Taxon& t : taxa)
            addWorld(t);
    }

    int addItalian(const Taxon& t)
    {
        const QString genere = QString::fromUtf8(t.genere), subgen = QString::fromUtf8(t.subgen),
                      specie = QString::fromUtf8(t.specie), subsp = QString::fromUtf8(t.subsp),
                      author = QString::fromUtf8(t.author);
        // The single author belongs to the lowest rank: "kraussi" with "Lapouge, 1924" fills
        // autsubsp and leaves autspec empty, while a species without subspecies does the reverse.
        const QString speciesAuthor = subsp.isEmpty() ? author : QString();
        return italian().append({{"famiglia", QStringLiteral("Carabidae")},
                                 {"genere", genere},
                                 {"subgen", subgen},
                                 {"specie", specie},
                                 {"autspec", speciesAuthor},
                                 {"subsp", subsp},
                                 {"autsubsp", subsp.isEmpty() ? QString() : author},
                                 {"taxa", data::composeTaxa(genere, subgen)},
                                 {"taxon", data::composeItalianTaxon(specie, speciesAuthor, subsp, author)}});
    }

    // The working lists as the main window builds them, over every row.
    dbf::RowSet welenco()
    {
        dbf::RowSet list(world(), data::welencoFields());
        list.setName(QStringLiteral("welenco"));
        list.fill();
        return list;
    }
    dbf::RowSet elenco()
    {
        dbf::RowSet list(italian(), data::elencoFields());
        list.setName(QStringLiteral("elenco"));
        list.fill();
        return list;
    }

    // The column is looked up in the source's own schema, so tables and lists with different
    // layouts both work. The field must exist there.
    static QString text(const dbf::RecordSource& source, int row, const char* field)
    {
        const dbf::RecordView view = source.row(row);
        return view.trimmed(view.schema().indexOf(QString::fromLatin1(field)));
    }

private:
    // Declared before the tables so that it is destroyed after them: they go while their folder
    // still exists.
    testkit::TempDir dir_;
    std::unique_ptr<dbf::Table> world_;
    std::unique_ptr<dbf::Table> italian_;
};
