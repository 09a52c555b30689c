/*
 * Generates genera with their subgenera, species and subspecies, one after another, from a single
 * random stream. TaxonPool::genus() extends the list up to the requested index and keeps what it
 * made, so the order in which callers ask does not change the result. Within makeGenus() the order
 * of the draws is part of the outcome: moving one changes everything generated after it.
 */
#include "taxonomy.h"

#include <array>

namespace data::generator {
namespace {

const Tribe& pickTribe(Random& random)
{
    int total = 0;
    for (const Tribe& tribe : tribes())
        total += tribe.weight;
    // The ticket walks down the weights: with 14, 4 and 10 in front, ticket 15 passes the first
    // row, becomes 1 and stops at the second.
    int ticket = random.below(total);
    for (const Tribe& tribe : tribes()) {
        if (ticket < tribe.weight)
            return tribe;
        ticket -= tribe.weight;
    }
    return tribes().front();
}

// Most world Carabidae live outside Europe; about one species in eight reaches Italy.
QString pickArea(Random& random)
{
    // The limits are cumulative, giving 72, 16, 8, 2.5 and 1.5 percent. The codes containing "I"
    // make up 12 percent together.
    const int ticket = random.below(1000);
    if (ticket < 720) return QStringLiteral("M");
    if (ticket < 880) return QStringLiteral("E");
    if (ticket < 960) return QStringLiteral("IE");
    if (ticket < 985) return QStringLiteral("I");
    return QStringLiteral("IM");
}

// Species per genus: many small genera, a few large ones.
int speciesCount(Random& random)
{
    // The four bands average about 17 species per genus, nearly half of them from the 8 percent of
    // large genera.
    const int ticket = random.below(100);
    if (ticket < 35) return random.between(1, 3);
    if (ticket < 70) return random.between(4, 12);
    if (ticket < 92) return random.between(13, 40);
    return random.between(41, 150);
}

} // namespace

TaxonPool::TaxonPool(quint64 seed) : random_(seed ^ 0x7461786f6e706f6full) {}

const Genus& TaxonPool::genus(int index)
{
    // Genera are made strictly in sequence, so asking for index 5 first also makes 0 to 4. The
    // index must not be negative. References handed out earlier survive the growth because a deque
    // does not move its elements on push_back.
    while (int(genera_.size()) <= index)
        genera_.push_back(makeGenus());
    return genera_[size_t(index)];
}

// Draws until a name is new to the given set and records it there. It would not end if the set
// held every name that make can produce.
QString TaxonPool::uniqueName(QSet<QString>& used, QString (*make)(Random&))
{
    for (;;) {
        QString name = make(random_);
        if (!used.contains(name)) {
            used.insert(name);
            return name;
        }
    }
}

Genus TaxonPool::makeGenus()
{
    Genus genus;
    genus.tribe = &pickTribe(random_);
    genus.name = uniqueName(genusNames_, genusName);
    genus.author = author(random_, false);

    const int count = speciesCount(random_);
    // Large genera are divided into subgenera, the nominotypical one among them.
    std::vector<std::pair<QString, QString>> subgenera;
    if (count >= 8 && random_.chance(0.45)) {
        subgenera.emplace_back(genus.name, genus.author);
        // Subgenera share the set of used names with genera, so neither can repeat the other.
        for (int n = random_.between(1, 5); n > 0; --n)
            subgenera.emplace_back(uniqueName(genusNames_, genusName), author(random_, false));
    }

    // Epithets need to be unique only within their genus, hence a new set each time.
    QSet<QString> epithets;
    for (int n = 0; n < count; ++n) {
        Species species;
        if (!subgenera.empty()) {
            const auto& subgenus = random_.pick(subgenera);
            species.subgenus = subgenus.first;
            species.subgenusAuthor = subgenus.second;
        }
        species.epithet = uniqueName(epithets, epithet);
        species.author = author(random_, random_.chance(0.4));
        species.area = pickArea(random_);
        species.synonym = random_.chance(0.01);
        if (random_.chance(0.14)) {
            // The nominotypical subspecies goes first, and its name is entered in the set so that
            // no further subspecies can take it. One to six others follow.
            species.subspecies.push_back({species.epithet, species.author});
            QSet<QString> names{species.epithet};
            for (int s = random_.pick(std::array{1, 1, 2, 2, 3, 4, 6}); s > 0; --s)
                species.subspecies.push_back({uniqueName(names, epithet), author(random_, false)});
        }
        genus.species.push_back(std::move(species));
    }
    return genus;
}

} // namespace data::generator
