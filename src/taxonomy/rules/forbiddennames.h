#pragma once
#include "platform/dbf/rowset.h"
#include "platform/dbf/table.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace taxonomy::rules {

// The names that a new species or subspecies of a genus may not take: one per
// world row of the genus, its subspecies name when it has one, else its species
// name. Built from the world table, not the Italian one, so that a name used
// anywhere in the world for the genus is caught. The list (`forbiddenName`,
// columns specie, subsp and taxon, of which taxon holds the name) belongs to
// the window that built it and goes with it.
class ForbiddenNameList {
public:
    ForbiddenNameList() = default;

    // Rows of the world table whose genus begins with the given genus (an empty
    // genus takes every row), distinct on specie, subsp and taxon. Allowed names,
    // when given, are taken out again: a modify window allows the taxon's own
    // species and subspecies so that retyping them is accepted.
    static ForbiddenNameList build(const dbf::Table& world, QStringView genus, QStringView allowedSpecies = {},
                                   QStringView allowedSubspecies = {});

    // Whether a typed name is refused: some row holds exactly that name, both trimmed.
    bool contains(QStringView name) const;
    QStringList names() const; // the taxon column, trimmed, in list order
    const dbf::RowSet& rows() const { return rows_; }
    bool isOpen() const { return open_; }
    void close(); // empties the list

private:
    dbf::RowSet rows_;
    bool open_ = false;
};

// The list as the new-taxon and renaming windows build it (with no allowed names)
// and the modify windows (with the taxon's own species and subspecies allowed).
inline ForbiddenNameList creaListaForbiddenName(const dbf::Table& world, QStringView genus,
                                                QStringView allowedSpecies = {},
                                                QStringView allowedSubspecies = {})
{
    return ForbiddenNameList::build(world, genus, allowedSpecies, allowedSubspecies);
}

} // namespace taxonomy::rules
