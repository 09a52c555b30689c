/*
 * Builds a temporary application folder with the checklists and the collection in their current
 * layouts, for tests of data updates. The constructor creates the folders and tables and puts a
 * control row at position 0 of both checklists; taxa added later follow it. Further methods write
 * the files an update takes in, namely a family package and a table of change instructions. Others
 * read a table back as compact text for comparison. Tables are opened for one call and released
 * when it ends, so that the code under test can open them in between.
 */
#pragma once
#include "data/layouts.h"
#include "platform/dbf/table.h"
#include "testkit/tempdir.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

// An application folder with small checklists in the current layouts: each
// with its control row first, then the taxa the test adds.
namespace updatetest {

// The fields stand in the order of the names, so a test can write {"Carabus", "", "rossii"} and
// leave the rest out. held ends up in the column in_coll.
struct Taxon {
    QString genus, subgenus, species, subspecies;
    bool held = false;
    QString family = QStringLiteral("Carabidae");
};

class AppFolder {
public:
    // Each table is a temporary that is closed at the end of its statement. The row appended to
    // each checklist is its control row and must come first, because markDone() writes to row 0.
    // The collection gets no row.
    AppFolder()
    {
        QDir(dir_.path()).mkpath(QStringLiteral("Data"));
        QDir(dir_.path()).mkpath(QStringLiteral("TEMP"));
        data::createTable(QStringLiteral("carabidae"), data(QStringLiteral("carabidae.dbf")))
            ->append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")}});
        data::createTable(QStringLiteral("wcarabidae"), data(QStringLiteral("wcarabidae.dbf")))->append();
        data::createTable(QStringLiteral("collez"), data(QStringLiteral("collez.dbf")));
    }

    QString path() const { return dir_.path(); }
    // The method shares its name with the namespace. In data::createTable the name before the
    // colons is looked up among namespaces and types, so the two do not clash.
    QString data(const QString& file) const { return dir_.file(QStringLiteral("Data/") + file); }
    // The constructor does not create this folder; a file is found here once the code under test
    // has made it.
    QString backup(const QString& file) const { return dir_.file(QStringLiteral("Backup/") + file); }
    QString temp() const { return dir_.file(QStringLiteral("TEMP")); }

    // The table is opened exclusively, so a test must let go of the returned table before it calls
    // another method for the same table or starts an update.
    std::unique_ptr<dbf::Table> open(const char* table) const
    {
        return dbf::Table::open(data(QString::fromLatin1(table) + QStringLiteral(".dbf")), dbf::OpenMode::Exclusive);
    }

    void markDone(const QString& tribe = QStringLiteral("NODUPL")) const { open("wcarabidae")->setValue(0, u"tribu", tribe); }

    // Fills the columns that both checklists have; callers add those that differ. Genus "Carabus"
    // with subgenus "Eucarabus" gives the taxa "Carabus (Eucarabus)". Species "rossii" gives the
    // taxon "rossii Dejean, 1826", and a subspecies goes between the species and the author.
    static dbf::RowValues values(const Taxon& taxon)
    {
        const QString taxa = taxon.subgenus.isEmpty() ? taxon.genus
                                                      : taxon.genus + QStringLiteral(" (") + taxon.subgenus + u')';
        QString name = taxon.species + u' ' + (taxon.subspecies.isEmpty() ? QString() : taxon.subspecies + u' ')
                       + QStringLiteral("Dejean, 1826");
        return {{QStringLiteral("famiglia"), taxon.family}, {QStringLiteral("genere"), taxon.genus},
                {QStringLiteral("subgen"), taxon.subgenus}, {QStringLiteral("specie"), taxon.species},
                {QStringLiteral("subsp"), taxon.subspecies}, {QStringLiteral("taxa"), taxa},
                {QStringLiteral("taxon"), name},           {QStringLiteral("in_coll"), taxon.held}};
    }
    void addWorld(const std::vector<Taxon>& taxa) const
    {
        auto table = open("wcarabidae");
        for (const Taxon& taxon : taxa) {
            dbf::RowValues row = values(taxon);
            // The author must be the one that values() puts at the end of the taxon, or the row
            // would contradict its own composed name.
            row.emplace_back(QStringLiteral("autore"), QStringLiteral("Dejean, 1826"));
            row.emplace_back(QStringLiteral("area"), QStringLiteral("E"));
            table->append(row);
        }
    }
    void addItalian(const std::vector<Taxon>& taxa) const
    {
        auto table = open("carabidae");
        for (const Taxon& taxon : taxa) {
            dbf::RowValues row = values(taxon);
            row.emplace_back(QStringLiteral("ordine"), QStringLiteral("Coleoptera"));
            table->append(row);
        }
    }

    // A package table with its memo file, in the Italian layout.
    void writeFamilyPackage(const QString& base, const std::vector<Taxon>& taxa, const QString& order = {}) const
    {
        // A package has no control row, so its first taxon is row 0. The text in collnote lets a
        // test recognise notes that came from the package, for example through notes().
        auto table = data::createTable(QStringLiteral("carabidae"), data(base + QStringLiteral(".dbf")));
        for (const Taxon& taxon : taxa) {
            dbf::RowValues row = values(taxon);
            row.emplace_back(QStringLiteral("ordine"), order.isEmpty() ? QStringLiteral("Coleoptera") : order);
            row.emplace_back(QStringLiteral("collnote"), QStringLiteral("dal pacchetto"));
            table->append(row);
        }
    }

    struct Instruction {
        QString genus, subgenus, species, subspecies, author, todo;
    };
    void writeChanges(const std::vector<Instruction>& rows) const
    {
        // This table has its own list of fields and does not come from a layout in data. Family,
        // subfamily and area are the same in each row, so Instruction leaves them out.
        std::vector<dbf::Field> fields;
        for (const char* name : {"famiglia", "subfam", "genere", "subgen", "specie", "subsp"})
            fields.push_back(dbf::Field::character(QString::fromLatin1(name), 20));
        fields.push_back(dbf::Field::character(QStringLiteral("autore"), 50));
        fields.push_back(dbf::Field::character(QStringLiteral("area"), 2));
        fields.push_back(dbf::Field::character(QStringLiteral("todo"), 20));
        auto table = dbf::Table::create(data(QStringLiteral("Addnew2.dbf")), fields);
        for (const Instruction& row : rows)
            table->append({{QStringLiteral("famiglia"), QStringLiteral("Carabidae")},
                           {QStringLiteral("subfam"), QStringLiteral("Carabinae")},
                           {QStringLiteral("genere"), row.genus},
                           {QStringLiteral("subgen"), row.subgenus},
                           {QStringLiteral("specie"), row.species},
                           {QStringLiteral("subsp"), row.subspecies},
                           {QStringLiteral("autore"), row.author},
                           {QStringLiteral("area"), QStringLiteral("E")},
                           {QStringLiteral("todo"), row.todo}});
    }

    // Every live row as "taxa|taxon|in_coll", in table order (the control row included).
    QStringList rows(const char* table) const
    {
        // A held taxon reads "Carabus|rossii Dejean, 1826|H", one not held ends in "-", and an
        // untouched control row gives "||-". Position 0 of the list is the control row as long as
        // that row is not deleted.
        auto t = open(table);
        QStringList out;
        for (int row = 0; row < t->rowCount(); ++row)
            if (!t->isDeleted(row))
                out << t->value(row, u"taxa").toString().trimmed() + u'|' + t->value(row, u"taxon").toString().trimmed()
                           + u'|' + (t->value(row, u"in_coll").toBool() ? u'H' : u'-');
        return out;
    }
    QString notes(const char* table) const
    {
        // Reads the memo of row 0 and no other: the control row in a checklist, the first taxon in
        // a package.
        auto t = open(table);
        return t->memoText(0, t->requireField(u"collnote"));
    }

private:
    testkit::TempDir dir_;
};

} // namespace updatetest
