#pragma once
#include "names.h"
#include "random.h"

#include <QSet>
#include <QString>
#include <deque>
#include <vector>

namespace data::generator {

struct Subspecies {
    QString name;
    QString author;
};

struct Species {
    QString subgenus; // empty when the genus is not divided
    QString subgenusAuthor;
    QString epithet;
    QString author;
    // Empty for a monotypic species; otherwise the nominotypical subspecies
    // (name equal to the epithet, author of the species) comes first.
    std::vector<Subspecies> subspecies;
    QString area; // world area code: "I", "E", "M", "IE", "IM"
    bool synonym = false;
};

struct Genus {
    const Tribe* tribe = nullptr;
    QString name;
    QString author;
    std::vector<Species> species;
};

// An endless, deterministic stream of genera: the same seed gives the same
// classification whatever the tables take from it.
class TaxonPool {
public:
    explicit TaxonPool(quint64 seed);
    const Genus& genus(int index); // generated on first use

private:
    Genus makeGenus();
    QString uniqueName(QSet<QString>& used, QString (*make)(Random&));

    Random random_;
    std::deque<Genus> genera_;
    QSet<QString> genusNames_;
};

} // namespace data::generator
