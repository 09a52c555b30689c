/*
 * Answers the lookups behind the choice of a place by scanning the passed tables row by row.
 * Nothing is cached or written: the table functions find their fields by name on every call and
 * skip deleted rows. The list functions sort what they collect, while the single lookups return
 * the first match. A blank state, province code or municipality gives an empty answer before any
 * row is read.
 */
#include "places.h"

#include "data/rules.h"

#include <QCollator>
#include <algorithm>
#include <set>

namespace collection {

namespace {

QString trimmedValue(const dbf::Table& table, int row, int field)
{
    return data::trimRight(table.value(row, field).toString());
}

// Only trailing blanks are ignored; a leading blank makes two names differ.
bool sameName(const QString& a, const QString& b)
{
    return data::trimRight(a).compare(data::trimRight(b), Qt::CaseInsensitive) == 0;
}

// The stable sort leaves names that differ only in case in their table order.
void sortByName(QStringList& names)
{
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

} // namespace

std::vector<State> states(const dbf::Table& stati)
{
    const int name = stati.requireField(u"stato");
    const int code = stati.requireField(u"ext_sigla");
    std::vector<State> result;
    for (int row = 0; row < stati.rowCount(); ++row)
        if (!stati.isDeleted(row))
            result.push_back({trimmedValue(stati, row, name), trimmedValue(stati, row, code)});
    std::stable_sort(result.begin(), result.end(), [](const State& a, const State& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return result;
}

QString stateName(const dbf::Table& stati, const QString& code)
{
    // Two blank texts count as the same name, so without this test a blank code would find a state
    // whose own code is blank.
    if (data::trimRight(code).isEmpty())
        return {};
    // The list is sorted, so of several states with one code the first by name wins.
    for (const State& state : states(stati))
        if (sameName(state.code, code))
            return state.name;
    return {};
}

QString stateCode(const dbf::Table& stati, const QString& name)
{
    if (data::trimRight(name).isEmpty())
        return {};
    for (const State& state : states(stati))
        if (sameName(state.name, name))
            return state.code;
    return {};
}

bool isItaly(const QString& stateName) { return data::trimRight(stateName).toUpper() == QLatin1String("ITALIA"); }

QStringList regions(const dbf::Table& comuni)
{
    const int regione = comuni.requireField(u"regione");
    std::set<QString> seen;
    QStringList result;
    for (int row = 0; row < comuni.rowCount(); ++row) {
        if (comuni.isDeleted(row))
            continue;
        const QString region = trimmedValue(comuni, row, regione);
        // The upper-case form is only the key: after "Toscana", a later "TOSCANA" is dropped and
        // the first spelling is listed.
        if (!region.isEmpty() && seen.insert(region.toUpper()).second)
            result << region;
    }
    sortByName(result);
    return result;
}

QStringList provincesOf(const dbf::Table& comuni, const QString& region)
{
    const int regione = comuni.requireField(u"regione");
    const int prov = comuni.requireField(u"prov");
    std::set<QString> seen;
    QStringList result;
    for (int row = 0; row < comuni.rowCount(); ++row) {
        if (comuni.isDeleted(row) || !sameName(comuni.value(row, regione).toString(), region))
            continue;
        // Upper case comes before the distinct test, so "fi" and "FI" give one entry and the plain
        // sort below needs no case rule.
        const QString code = trimmedValue(comuni, row, prov).toUpper();
        if (!code.isEmpty() && seen.insert(code).second)
            result << code;
    }
    std::sort(result.begin(), result.end());
    return result;
}

QStringList municipalitiesOf(const dbf::Table& comuni, const QString& province)
{
    const int citta = comuni.requireField(u"citta");
    const int prov = comuni.requireField(u"prov");
    QStringList result;
    for (int row = 0; row < comuni.rowCount(); ++row) {
        if (comuni.isDeleted(row) || !sameName(comuni.value(row, prov).toString(), province))
            continue;
        const QString name = trimmedValue(comuni, row, citta);
        // Repeats are kept here: a name on two rows of the province is listed twice.
        if (!name.isEmpty())
            result << properCase(name);
    }
    sortByName(result);
    return result;
}

QString regionOfProvince(const dbf::Table& province, const QString& code)
{
    const std::optional<Place> place = placeOfProvince(province, code);
    return place ? place->region : QString();
}

std::optional<Place> placeOfProvince(const dbf::Table& province, const QString& typed)
{
    // Blanks go at both ends here, because sameName does not forgive a leading one: " fi" finds
    // "FI".
    const QString code = typed.trimmed();
    if (code.isEmpty())
        return std::nullopt;
    const int sigla = province.requireField(u"sigla");
    const int regione = province.requireField(u"regione");
    for (int row = 0; row < province.rowCount(); ++row)
        if (!province.isDeleted(row) && sameName(province.value(row, sigla).toString(), code))
            return Place{trimmedValue(province, row, regione), trimmedValue(province, row, sigla)};
    return std::nullopt;
}

std::optional<Place> placeOfMunicipality(const dbf::Table& comuni, const QString& municipality,
                                         const QString& province)
{
    if (data::trimRight(municipality).isEmpty())
        return std::nullopt;
    const int citta = comuni.requireField(u"citta");
    const int prov = comuni.requireField(u"prov");
    const int regione = comuni.requireField(u"regione");
    // Without a province the first row in table order with the name decides; with one, rows of
    // other provinces are passed over.
    const bool anyProvince = data::trimRight(province).isEmpty();
    for (int row = 0; row < comuni.rowCount(); ++row) {
        if (comuni.isDeleted(row) || !sameName(comuni.value(row, citta).toString(), municipality))
            continue;
        if (!anyProvince && !sameName(comuni.value(row, prov).toString(), province))
            continue;
        return Place{trimmedValue(comuni, row, regione), trimmedValue(comuni, row, prov).toUpper()};
    }
    return std::nullopt;
}

QString properCase(const QString& name)
{
    // Everything goes to lower case first, so just the word starts remain to be raised. A
    // character that is not a separator uses up the word start, so "2A" becomes "2a".
    QString result = name.toLower();
    bool wordStart = true;
    for (QChar& c : result) {
        if (wordStart && c.isLetter())
            c = c.toUpper();
        wordStart = c == u' ' || c == u'-' || c == u'/' || c == u'(';
    }
    return result;
}

QString defaultCollector(const dbf::Table& user)
{
    // This field may be absent, which gives an empty proposal. Otherwise the first row not deleted
    // decides, even when its value is blank.
    const int legit = user.fieldIndex(u"legit");
    if (legit < 0)
        return {};
    for (int row = 0; row < user.rowCount(); ++row)
        if (!user.isDeleted(row))
            return trimmedValue(user, row, legit);
    return {};
}

} // namespace collection
