/*
 * Shared setup for the distribution tests: the shipped map shapes and a scratch carabidae table on
 * disk. Checklist creates the TEMP folder, then the table with its control row, then the EditPath
 * that works on this table. Tests add taxa with addTaxon(), keep the row number it returns and
 * hand edits() and tempDir() to the code under test. References from table() and edits() are good
 * only as long as the Checklist lives.
 */
#pragma once
#include "model/editpath.h"
#include "data/layouts.h"
#include "distribution/map/regionshapes.h"
#include "platform/dbf/table.h"
#include "testkit/tempdir.h"

#include <QDir>
#include <QString>
#include <memory>

namespace distribution::fixture {

// The map the build ships, read once for all tests.
inline std::shared_ptr<const RegionShapes> shippedShapes()
{
    // A local static is initialised on the first call only. VARDELIO_SHIPPED_DIR must be a string
    // literal from the build, because it is joined to the file name at compile time.
    static const std::shared_ptr<const RegionShapes> shapes =
        RegionShapes::fromFile(QStringLiteral(VARDELIO_SHIPPED_DIR "/images/italy.svg"));
    return shapes;
}

// A small carabidae in a scratch application folder, with its TEMP.
class Checklist {
public:
    Checklist()
    {
        QDir(folder_.path()).mkpath(QStringLiteral("TEMP"));
        table_ = data::createTable(QStringLiteral("carabidae"), folder_.file(QStringLiteral("carabidae.dbf")));
        // Has to be the first append: controlRow() counts on row 0, and taxa start at row 1.
        table_->append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")}}); // control row
        edits_ = std::make_unique<model::EditPath>(table_.get(), nullptr, nullptr, flags_);
    }
    dbf::Table& table() { return *table_; }
    model::EditPath& edits() { return *edits_; }
    QString tempDir() const { return folder_.file(QStringLiteral("TEMP")); }
    QString folder() const { return folder_.path(); }

    // A taxon with the given presences (field, value) and further values.
    int addTaxon(const dbf::RowValues& presences, bool endemic = false, const QString& subspecies = {})
    {
        // nord and sicil are filled whatever the presences are, so a test can tell kept macro
        // areas from recomputed ones.
        dbf::RowValues values{
            {QStringLiteral("ordine"), QStringLiteral("Coleoptera")},
            {QStringLiteral("famiglia"), QStringLiteral("Carabidae")},
            {QStringLiteral("genere"), QStringLiteral("Carabus")},
            {QStringLiteral("specie"), QStringLiteral("olympiae")},
            {QStringLiteral("autspec"), QStringLiteral("Sella, 1855")},
            {QStringLiteral("subsp"), subspecies},
            {QStringLiteral("taxa"), QStringLiteral("Carabus")},
            {QStringLiteral("taxon"), QStringLiteral("olympiae Sella, 1855")},
            {QStringLiteral("endem"), endemic},
            {QStringLiteral("nord"), QStringLiteral("N")},
            {QStringLiteral("sud"), QString()},
            {QStringLiteral("sicil"), QStringLiteral("Si")},
            {QStringLiteral("sard"), QString()},
            {QStringLiteral("collnote"), QStringLiteral("raccolto sotto pietre\rin faggeta")},
            {QStringLiteral("posiz"), QStringLiteral("A12")},
        };
        // Regions that the caller does not list get no value here, and the tests read them back as
        // blank.
        values.insert(values.end(), presences.begin(), presences.end());
        return table_->append(values);
    }
    int controlRow() const { return 0; }

private:
    // Members are destroyed in reverse order: edits_ goes before the flags and the table it was
    // given, and the folder goes last, after the table in it.
    testkit::TempDir folder_;
    std::unique_ptr<dbf::Table> table_;
    model::RefreshFlags flags_;
    std::unique_ptr<model::EditPath> edits_;
};

} // namespace distribution::fixture
