/*
 * Builds invented genus names, species epithets and author citations by joining random picks from
 * fixed tables, and serves the weighted tribe table. Every choice takes a draw from the caller's
 * Random, so the output for a given seed depends on the order and size of the tables as well as on
 * the order of the calls. Adding, removing or moving one entry changes the generated data. Names
 * can repeat between calls; a caller that needs distinct ones has to keep track of them itself.
 */
#include "names.h"

#include <array>
#include <iterator>

namespace data::generator {
namespace {

// The weights are relative and need no fixed sum. They add up to 199 here, so a row of weight 16
// is drawn about 8 times in 100. A tribe with several subtribes has a row for each, and its own
// share is the sum of their weights.
const Tribe kTribes[] = {
    {"Cicindelinae", "Cicindelini", "Cicindelina", 14},
    {"Cicindelinae", "Collyridini", "", 4},
    {"Carabinae", "Carabini", "Carabina", 10},
    {"Carabinae", "Carabini", "Calosomina", 3},
    {"Carabinae", "Cychrini", "", 2},
    {"Nebriinae", "Nebriini", "Nebriina", 5},
    {"Nebriinae", "Notiophilini", "", 1},
    {"Elaphrinae", "Elaphrini", "", 1},
    {"Omophroninae", "Omophronini", "", 1},
    {"Loricerinae", "Loricerini", "", 1},
    {"Scaritinae", "Scaritini", "Scaritina", 6},
    {"Scaritinae", "Clivinini", "Clivinina", 6},
    {"Trechinae", "Trechini", "Trechina", 16},
    {"Trechinae", "Bembidiini", "Bembidiina", 16},
    {"Trechinae", "Bembidiini", "Tachyina", 6},
    {"Trechinae", "Pogonini", "", 1},
    {"Patrobinae", "Patrobini", "", 1},
    {"Brachininae", "Brachinini", "Brachinina", 4},
    {"Paussinae", "Paussini", "", 3},
    {"Harpalinae", "Pterostichini", "Pterostichina", 14},
    {"Harpalinae", "Pterostichini", "Molopina", 3},
    {"Harpalinae", "Sphodrini", "Sphodrina", 4},
    {"Harpalinae", "Sphodrini", "Dolichina", 2},
    {"Harpalinae", "Platynini", "", 14},
    {"Harpalinae", "Zabrini", "Amarina", 6},
    {"Harpalinae", "Zabrini", "Zabrina", 3},
    {"Harpalinae", "Harpalini", "Harpalina", 12},
    {"Harpalinae", "Harpalini", "Stenolophina", 5},
    {"Harpalinae", "Licinini", "Licinina", 2},
    {"Harpalinae", "Chlaeniini", "Chlaeniina", 6},
    {"Harpalinae", "Oodini", "", 2},
    {"Harpalinae", "Panagaeini", "", 2},
    {"Harpalinae", "Lebiini", "Lebiina", 10},
    {"Harpalinae", "Lebiini", "Dromiusina", 6},
    {"Harpalinae", "Lebiini", "Cymindidina", 4},
    {"Harpalinae", "Dryptini", "", 1},
    {"Harpalinae", "Zuphiini", "", 1},
    {"Harpalinae", "Odacanthini", "", 1},
};

// A genus name is one start, up to two middles and one end, for example "Cara" and "bus" for
// "Carabus".
const char* const kGenusStarts[] = {
    "Cara", "Ptero", "Bembi", "Tre", "Har", "Ama", "Ne", "Calo", "Lebi", "Dro", "Cymin",
    "Brachi", "Chlae", "Lici", "Bado", "Pana", "Oo", "Poeci", "Aba", "Moly", "Stoma", "Lae",
    "Platy", "Ago", "Ano", "Spho", "Calath", "Dyschi", "Scari", "Clivi", "Duva", "Typhlo",
    "Ocy", "Asa", "Peri", "Ela", "Noti", "Lori", "Omo", "Cych", "Lepto", "Steno", "Acu",
    "Opho", "Pseudo", "Para", "Neo", "Micro", "Eu", "Xeno", "Ortho", "Za", "Dicho", "Tachy",
    "Lio", "Pogo", "Apri", "Aristo", "Grapho", "Antho", "Hydro", "Meta", "Philo", "Mela",
    "Cryo", "Oreo", "Ble", "Dia", "Chei", "Synu", "Lio", "Trichi", "Zu", "Odo", "Pau",
};
const char* const kGenusMiddles[] = {
    "ro", "sti", "li", "no", "ta", "do", "me", "ca", "pha", "ti", "go", "ri", "the", "ma",
    "le", "po", "si", "cho", "bra", "de", "ni", "ste", "ty", "lo",
};
const char* const kGenusEnds[] = {
    "bus", "chus", "dion", "rus", "lus", "ma", "nus", "des", "ops", "tus", "mus", "ra",
    "ius", "ina", "ites", "soma", "odes", "ia", "derus", "ister", "ax", "ellus", "onus",
    "phila", "cerus", "gnathus", "thus", "phorus", "tes", "nota", "ion", "us",
};

// An epithet is one stem and one end, sometimes with a prefix in front. The parts are joined as
// they stand, without matching the gender of the genus. They must be lower case, because epithet()
// does not convert them.
const char* const kEpithetStems[] = {
    "ater", "nigr", "rufi", "flav", "vulgar", "cor", "glabr", "punct", "mut", "bil", "long",
    "alp", "ital", "sicul", "sard", "apennin", "ligur", "etrusc", "ros", "germ", "aur",
    "caerul", "virid", "cyan", "mont", "silv", "rug", "obscur", "lat", "macul", "pic",
    "nit", "gemm", "brev", "striat", "parv", "magn", "lucan", "calabr", "dalmat", "illyr",
    "alpest", "nival", "glacial", "pyren", "balcan", "orient", "occident", "merid", "bor",
    "cavern", "troglo", "hypog", "rip", "palud", "litor", "aren", "saxic", "nemor", "lucid",
    "fulg", "opac", "metall", "aene", "cupr", "ferrug", "testac", "pall", "fusc", "castan",
    "bimacul", "quadri", "sexpunct", "angust", "dilat", "convex", "depress", "cordic",
};
const char* const kEpithetEnds[] = {
    "us", "a", "um", "is", "ensis", "ianus", "ii", "atus", "ata", "icus", "ica", "oides",
    "ellus", "inus", "ina", "ipes", "icollis", "ulus", "osus", "imus", "iformis", "ior",
    "rimus", "ens", "inae", "aeus", "ianum", "escens",
};

const char* const kEpithetPrefixes[] = {"sub", "pseudo", "para", "neo", "pro", "semi"};

// The years are inclusive limits for the year of a citation, and firstYear must not be later than
// lastYear. Equal years are allowed and fix the result: 1812 to 1812 gives 1812 every time.
struct AuthorName {
    const char* name;
    int firstYear;
    int lastYear;
};

// Some names have accented letters, so they are decoded as UTF-8, unlike the plain syllables
// above, which are read as Latin-1.
const AuthorName kAuthors[] = {
    {"Linnaeus", 1758, 1767},     {"Fabricius", 1775, 1801},   {"Panzer", 1793, 1813},
    {"Rossi", 1790, 1792},        {"Illiger", 1798, 1802},     {"Latreille", 1802, 1829},
    {"Duftschmid", 1812, 1812},   {"Sturm", 1815, 1826},       {"Bonelli", 1809, 1813},
    {"Dejean", 1821, 1831},       {"Gyllenhal", 1810, 1827},   {"Germar", 1817, 1845},
    {"Fischer von Waldheim", 1817, 1844},                      {"Brullé", 1834, 1839},
    {"Chaudoir", 1837, 1883},     {"Erichson", 1837, 1847},    {"Motschulsky", 1839, 1866},
    {"Putzeys", 1845, 1878},      {"Schaum", 1847, 1862},      {"Fairmaire", 1849, 1899},
    {"Kraatz", 1858, 1895},       {"Bates", 1871, 1892},       {"Reitter", 1879, 1913},
    {"Ganglbauer", 1889, 1905},   {"Breit", 1905, 1914},       {"Jeannel", 1920, 1960},
    {"Schauberger", 1921, 1936},  {"Straneo", 1938, 1991},     {"Magistretti", 1951, 1968},
    {"Vigna Taglianti", 1970, 2010}, {"Casale", 1979, 2015},   {"Magrini", 1990, 2020},
    {"Lassalle", 1980, 2000},     {"Jedlicka", 1930, 1965},    {"Andrewes", 1919, 1940},
    {"Darlington", 1934, 1971},   {"Basilewsky", 1946, 1986},  {"Habu", 1950, 1978},
    {"Lindroth", 1954, 1969},     {"Netolitzky", 1910, 1942},  {"Apfelbeck", 1904, 1918},
    {"Müller", 1903, 1941},       {"Heyden", 1870, 1893},      {"Dufour", 1820, 1857},
    {"Ménétriés", 1832, 1849},    {"Zimmermann", 1831, 1869},  {"Solier", 1835, 1849},
    {"LeConte", 1846, 1880},      {"Say", 1817, 1834},         {"Nietner", 1856, 1858},
    {"Boheman", 1848, 1858},      {"Péringuey", 1885, 1926},   {"Sloane", 1890, 1923},
    {"Kirby", 1818, 1837},        {"Stephens", 1827, 1835},    {"Marsham", 1802, 1802},
};

// The check is needed because an empty string has no first character to replace.
QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

// The span refers to a static table, so pointers to its rows stay valid for the whole run;
// Genus::tribe relies on this.
std::span<const Tribe> tribes() { return kTribes; }

QString genusName(Random& random)
{
    QString name;
    // Starts afresh until the name fits. The longest combination of the present syllables is 6 + 3
    // + 3 + 7 = 19 characters, so the limit of 20 only comes into play when longer syllables are
    // added.
    do {
        name = QString::fromLatin1(random.pick(kGenusStarts));
        // Repeated entries act as weights: no middle in 2 cases of 6, one in 3 and two in 1. pick
        // returns a reference into the temporary array, so the number must be copied, as here, and
        // not bound to a reference.
        for (int middles = random.pick(std::array{0, 0, 1, 1, 1, 2}); middles > 0; --middles)
            name += QString::fromLatin1(random.pick(kGenusMiddles));
        name += QString::fromLatin1(random.pick(kGenusEnds));
    } while (name.size() > 20);
    // Lowering everything first leaves the initial as the only capital, however the syllables are
    // written.
    return capitalised(name.toLower());
}

QString epithet(Random& random)
{
    QString name;
    // The upper limit does reject names: "pseudo" + "occident" + "icollis" has 21 characters and
    // is drawn again. The shortest result, such as "cor" + "a", just reaches the lower limit of 4.
    do {
        // Assigning rather than appending also clears the rejected name of the previous round.
        name = random.chance(0.12) ? QString::fromLatin1(random.pick(kEpithetPrefixes)) : QString();
        name += QString::fromLatin1(random.pick(kEpithetStems));
        name += QString::fromLatin1(random.pick(kEpithetEnds));
    } while (name.size() > 18 || name.size() < 4);
    return name;
}

QString author(Random& random, bool inBrackets)
{
    const AuthorName& first = random.pick(kAuthors);
    QString names = QString::fromUtf8(first.name);
    // The year comes from the first author's range alone; a second author has to fit it.
    const int year = random.between(first.firstYear, first.lastYear);
    // Fewer than 6 citations in 100 end up with two authors, because an unsuitable second pick is
    // dropped and not drawn again.
    if (random.chance(0.06)) {
        const AuthorName& second = random.pick(kAuthors);
        // The names are compared as pointers, which is enough since both come from kAuthors and
        // each name stands there once. The second author may be up to 10 years past the last year:
        // a range of 1809 to 1813 accepts a citation of 1822 but not one of 1824.
        if (second.name != first.name && second.firstYear <= year && year <= second.lastYear + 10)
            names += QStringLiteral(" & ") + QString::fromUtf8(second.name);
    }
    const QString text = names + QStringLiteral(", ") + QString::number(year);
    return inBrackets ? QStringLiteral("(") + text + QStringLiteral(")") : text;
}

} // namespace data::generator
