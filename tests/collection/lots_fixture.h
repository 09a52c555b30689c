/*
 * Builds a fresh application folder for each test and opens it the way the tests need it. SetUp
 * creates the table files, opens them through a Workspace, fills the provinces and puts an
 * EditPath over the three tables that can be edited. Tests add lots with addLot, change them
 * through edits and read them back with lotText. A derived fixture has to call LotsTest::SetUp
 * before it touches tables or edits, which are null until then.
 */
#pragma once
// The open tables of an application folder with a few lots, and the edit path over them.
#include "data/layouts.h"
#include "model/editpath.h"
#include "model/workspace.h"
#include "testkit/tempdir.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

namespace lotstest {

struct Lot {
    const char* order;
    const char* taxon;
    const char* state;
    const char* region;
    const char* province;
    const char* place;
    // Left out in most lots; "!" is the new-for-region mark.
    const char* mark = "";
};

class LotsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
        // Each file is created and closed again at once, before the Workspace is built on the
        // folder.
        for (const char* name : {"carabidae", "wcarabidae", "collez", "stati", "comuni", "province", "cattura", "user"})
            data::createTable(QString::fromLatin1(name), dir.file(QStringLiteral("Data/%1.dbf").arg(QLatin1String(name))))
                ->close();
        tables = std::make_unique<model::Workspace>(dir.path());
        // Links a region to its presence field in carabidae, which the mark of a lot depends on.
        // FI and LU both lead to "tosc".
        for (const auto& [code, region, field] : {std::tuple{"FI", "Toscana", "tosc"}, {"RM", "Lazio", "lazio"},
                                                 {"LU", "Toscana", "tosc"}, {"TO", "Piemonte", "piem"}})
            tables->province().append({{QStringLiteral("sigla"), QString::fromUtf8(code)},
                                       {QStringLiteral("regione"), QString::fromUtf8(region)},
                                       {QStringLiteral("abbr"), QString::fromUtf8(field)}});
        edits = std::make_unique<model::EditPath>(&tables->carabidae(), &tables->wcarabidae(), &tables->collez(),
                                                  flags);
    }

    // Writes straight to the table, outside the edit path, and returns the new row number.
    int addLot(const Lot& lot)
    {
        return tables->collez().append({{QStringLiteral("ordine"), QString::fromUtf8(lot.order)},
                                        {QStringLiteral("taxon"), QString::fromUtf8(lot.taxon)},
                                        {QStringLiteral("stato"), QString::fromUtf8(lot.state)},
                                        {QStringLiteral("regione"), QString::fromUtf8(lot.region)},
                                        {QStringLiteral("prov"), QString::fromUtf8(lot.province)},
                                        {QStringLiteral("localita"), QString::fromUtf8(lot.place)},
                                        {QStringLiteral("notyet"), QString::fromUtf8(lot.mark)}});
    }

    // Trimmed so that blanks around a stored value do not matter in comparisons.
    QString lotText(int row, const char* field) const
    {
        return tables->collez().value(row, QString::fromLatin1(field)).toString().trimmed();
    }

    testkit::TempDir dir;
    model::RefreshFlags flags;
    std::unique_ptr<model::Workspace> tables;
    // Holds pointers to tables owned by the Workspace, so it is declared after it and destroyed
    // first.
    std::unique_ptr<model::EditPath> edits;
};

} // namespace lotstest
