#pragma once
#include "platform/dbf/table.h"

#include <QString>
#include <optional>
#include <vector>

// The fixed corrections that a release carries besides its package files.
// They are data: each step of the data update and of the duplicate
// elimination applies its list, and a release that carries none for a step
// gives it an empty list.
namespace data::release {

enum class Side { Italian, World };

// Rows are found by their names, each compared trimmed and exactly; an empty
// subspecies or subgenus is compared only when asked for.
struct TaxonKey {
    QString genus;
    QString species;
    std::optional<QString> subspecies;
    std::optional<QString> subgenus;
};

// The rows that match get the values (a composed name among them when it changes).
struct RowCorrection {
    Side side = Side::World;
    TaxonKey key;
    dbf::RowValues values;
};

// Every row whose field holds the wrong text (trimmed, exactly) gets the right one.
struct NameReplacement {
    QString field;
    QString wrong;
    QString right;
};

// A row added when no row matches the guard.
struct TaxonInsertion {
    Side side = Side::World;
    TaxonKey guard;
    dbf::RowValues values;
};

// The tribe given to a world copy of a family row whose field holds the value.
struct TribeRule {
    QString field; // "subfam" or "genere"
    QString value;
    QString tribe;
};

// The rows of a genus that become a subgenus of another genus.
struct GenusIntoSubgenus {
    QString genus;
    QString into;
};

// A genus merged into another within one subfamily.
struct GenusMerge {
    QString subfamily;
    QString genus;
    QString into;
};

struct Release {
    // aggiorna_dati
    std::vector<NameReplacement> italianSubgenera;   // step 5: subgen and taxa
    std::vector<TribeRule> anthicidaeTribes;         // step 6
    std::vector<NameReplacement> subfamilies;        // step 8
    std::vector<GenusMerge> worldGenusMerges;        // step 9
    std::vector<TaxonInsertion> worldInsertions;     // step 9
    std::vector<NameReplacement> worldSubgenera;     // step 9: subgen and taxa
    // update202410
    std::vector<RowCorrection> additionsCorrections; // with the world additions package
    std::optional<NameReplacement> misspeltGenus;    // field "genere"; the package's rows of the right genus replace it
    std::vector<RowCorrection> changesCorrections;   // with the world changes package, logged
    std::vector<RowCorrection> changesItalian;       // the Italian list after the world changes, logged
    // checklist_2024
    std::vector<RowCorrection> italian2024;
    std::vector<TaxonInsertion> italian2024Insertions;
    // duplicate elimination, preparation
    std::vector<GenusIntoSubgenus> beforeDuplicates;
};

// The corrections of this build: it ships with demonstration checklists
// only, so every list is empty and the steps run on no data of their own.
const Release& shipped();

} // namespace data::release
