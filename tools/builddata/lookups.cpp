/*
 * Turns source lists into the shipped tables comuni, province, stati, cattura and user, and writes
 * two tab-separated code files beside them. Each build function stands alone: it reads its list,
 * checks every entry and appends the rows as it goes. The first bad entry throws BuildFailure with
 * the file and the entry's place in it. Rows written before that point are not taken back, so the
 * output counts only when the function returns normally.
 */
#include "lookups.h"
#include "failure.h"
#include "mocatalog.h"
#include "tables.h"

#include "data/layouts.h"
#include "data/regions.h"
#include "data/shipped/pairs.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <map>

namespace builddata {

namespace {

// A file that cannot be opened throws, while an empty one gives empty bytes and is left for the
// caller to judge.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BuildFailure(QStringLiteral("%1: impossibile leggere il file").arg(path));
    return file.readAll();
}

QJsonDocument readJson(const QString& path)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(readFile(path), &error);
    if (document.isNull())
        throw BuildFailure(QStringLiteral("%1: JSON non valido (%2)").arg(path, error.errorString()));
    return document;
}

// A missing key, a value that is not a string and a blank text all end up empty here and are
// refused alike. The same holds when the object itself is missing: a municipality without
// "regione" passes an empty object and fails on "nome".
QString requiredText(const QJsonObject& object, const QString& key, const QString& where)
{
    const QString text = object.value(key).toString().trimmed();
    if (text.isEmpty())
        throw BuildFailure(QStringLiteral("%1: manca \"%2\"").arg(where, key));
    return text;
}

// Lines of a curated list: blank lines and lines starting with # are left out.
std::vector<std::pair<int, QString>> listLines(const QString& path)
{
    std::vector<std::pair<int, QString>> lines;
    const QStringList all = QString::fromUtf8(readFile(path)).split(u'\n');
    for (int i = 0; i < all.size(); ++i) {
        const QString line = all[i].trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            lines.emplace_back(i + 1, line);
    }
    return lines;
}

// The width comes from the table's layout, so a check built on it follows when the layout changes.
int fieldWidth(const QString& table, const QString& field)
{
    for (const dbf::Field& f : data::layoutOf(table))
        if (f.name == field)
            return f.width;
    throw BuildFailure(QStringLiteral("%1: manca il campo %2").arg(table, field));
}

QHash<QString, QString> readShortNames(const QString& path)
{
    QHash<QString, QString> names;
    for (const auto& [number, line] : listLines(path)) {
        const QString code = line.section(u'\t', 0, 0).trimmed();
        // Takes everything after the first tab, so further tabs stay inside the name. A code
        // listed twice keeps its last name, since insert replaces the earlier one.
        const QString name = line.section(u'\t', 1).trimmed();
        if (code.size() != 3 || name.isEmpty())
            throw BuildFailure(QStringLiteral("%1, riga %2: atteso codice, tabulazione, nome").arg(path).arg(number));
        names.insert(code, name);
    }
    return names;
}

// What the comuni say about one province code. The first comune with the code fills it, and later
// ones must agree on region and name.
struct Province {
    QString region;
    QString presenceField;
    QString name; // ISTAT's, as a Darwin Core county names it
};

void writePairs(const QString& path, const QByteArray& pairs)
{
    QFile file(path);
    // Writing is buffered, so a full disk may show only at the flush; that is why its result is
    // checked too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(pairs) != pairs.size() || !file.flush())
        throw BuildFailure(QStringLiteral("%1: scrittura non riuscita").arg(path));
}

} // namespace

// Writes comuni while reading the list and gathers the provinces on the way, since they have no
// list of their own. The province table and the names file follow once all comuni are read.
void buildComuniAndProvince(const QString& dataDir, const QString& municipalityList)
{
    const QJsonDocument document = readJson(municipalityList);
    if (!document.isArray())
        throw BuildFailure(QStringLiteral("%1: atteso un elenco di comuni").arg(municipalityList));

    auto comuni = createShippedTable(dataDir, QStringLiteral("comuni"));
    std::map<QString, Province> provinces; // by code, so that province is written in code order
    int index = 0;
    for (const QJsonValue& entry : document.array()) {
        const QString where = QStringLiteral("%1, comune %2").arg(municipalityList).arg(++index);
        const QJsonObject municipality = entry.toObject();
        const QString name = requiredText(municipality, QStringLiteral("nome"), where);
        const QString code = requiredText(municipality, QStringLiteral("sigla"), where);
        const QString listRegion = requiredText(municipality.value(QStringLiteral("regione")).toObject(),
                                                QStringLiteral("nome"), where);
        const QString provinceName = requiredText(municipality.value(QStringLiteral("provincia")).toObject(),
                                                  QStringLiteral("nome"), where);
        // Null means that the region name in the list is unknown. That stops the build, as the
        // province row needs the region's presence field.
        const data::regions::Region* listed = data::regions::forListName(listRegion);
        if (!listed)
            throw BuildFailure(QStringLiteral("%1: la regione \"%2\" non corrisponde a nessun campo di presenza")
                                   .arg(where, listRegion));
        // The two bilingual regions are stored by their Italian name, which is
        // how the collector types them and what fits the region fields.
        const QString region = listed->storedName();
        const QString field = listed->field();
        // try_emplace leaves an existing entry alone and returns it, so known is what the first
        // comune with this code gave. The two checks below compare the current comune with it.
        const auto [known, added] = provinces.try_emplace(code, Province{region, field, provinceName});
        if (!added && known->second.region != region)
            throw BuildFailure(QStringLiteral("%1: la provincia %2 è in due regioni (%3, %4)")
                                   .arg(where, code, known->second.region, region));
        if (!added && known->second.name != provinceName)
            throw BuildFailure(QStringLiteral("%1: la provincia %2 ha due nomi (%3, %4)")
                                   .arg(where, code, known->second.name, provinceName));
        appendRow(*comuni,
                  {{QStringLiteral("citta"), name}, {QStringLiteral("prov"), code},
                   {QStringLiteral("regione"), region}},
                  where);
    }

    // Collects the presence fields that got at least one province, for the check at the end.
    QSet<QString> reached;
    auto province = createShippedTable(dataDir, QStringLiteral("province"));
    // Beside province, the name of each province, as collection data portals name them.
    QByteArray names;
    for (const auto& [code, entry] : provinces) {
        appendRow(*province,
                  {{QStringLiteral("sigla"), code}, {QStringLiteral("regione"), entry.region},
                   {QStringLiteral("abbr"), entry.presenceField}},
                  QStringLiteral("province %1").arg(code));
        reached.insert(entry.presenceField);
        names += code.toUtf8() + '\t' + entry.name.toUtf8() + "\r\n";
    }
    writePairs(QDir(dataDir).filePath(QLatin1String(data::shipped::kProvinceNamesFile)), names);
    // The opposite check to the one on each comune: there every region must have a field, here
    // every field must have a province. A list that lacks a whole region passes the first and
    // fails here.
    for (const QString& field : data::regions::presenceFields()) {
        if (!reached.contains(field))
            throw BuildFailure(QStringLiteral("%1: nessuna provincia per il campo di presenza %2")
                                   .arg(municipalityList, field));
    }
}

void buildStati(const QString& dataDir, const QString& countryList, const QString& italianCatalog,
                const QString& shortNames)
{
    const MoCatalog italian = MoCatalog::fromFile(italianCatalog);
    // A working copy that is used up: each code found among the countries is taken out, so
    // whatever remains after the loop matches no country.
    QHash<QString, QString> chosen = readShortNames(shortNames);
    const int width = fieldWidth(QStringLiteral("stati"), QStringLiteral("stato"));
    // A missing "3166-1" key or one of another type gives an empty array, which the check below
    // refuses.
    const QJsonArray countries = readJson(countryList).object().value(QStringLiteral("3166-1")).toArray();
    if (countries.isEmpty())
        throw BuildFailure(QStringLiteral("%1: nessuno stato").arg(countryList));

    auto stati = createShippedTable(dataDir, QStringLiteral("stati"));
    // Beside stati, the two-letter code of each country, as collection data portals name them.
    QByteArray twoLetter;
    for (const QJsonValue& entry : countries) {
        const QJsonObject country = entry.toObject();
        // Reads the code without requiring it, so that a message about any missing key can name
        // the country. If the code itself is missing, this part is empty and the next line throws.
        const QString where = QStringLiteral("%1, stato %2").arg(countryList, country.value("alpha_3").toString());
        const QString code = requiredText(country, QStringLiteral("alpha_3"), where);
        const QString name = requiredText(country, QStringLiteral("name"), where);
        // The short everyday name reads better in a pick list than the formal one
        // ("Bolivia" rather than "Bolivia, Stato Plurinazionale della"), when it has Italian.
        const QString common = country.value(QStringLiteral("common_name")).toString();
        // The first name available wins: the curated short name, the Italian for the common name,
        // the Italian for the formal name, then the formal name as the list has it.
        const QString italianName = chosen.contains(code)
            ? chosen.take(code)
            : italian.translate(common).value_or(italian.translate(name).value_or(name));
        // A name that is too long stops the build instead of being cut. The way out is a shorter
        // name for that code in the short-names list, which comes first in the choice above.
        if (italianName.size() > width)
            throw BuildFailure(QStringLiteral("%1: \"%2\" supera %3 caratteri; dargli un nome in %4")
                                   .arg(where, italianName).arg(width).arg(shortNames));
        appendRow(*stati, {{QStringLiteral("ext_sigla"), code}, {QStringLiteral("stato"), italianName}}, where);
        twoLetter += code.toLatin1() + '\t' + requiredText(country, QStringLiteral("alpha_2"), where).toLatin1()
                     + "\r\n";
    }
    writePairs(QDir(dataDir).filePath(QLatin1String(data::shipped::kCountryCodesFile)), twoLetter);
    // Catches a mistyped code in the short-names list, which would otherwise go unnoticed while
    // its country kept the longer name.
    if (!chosen.isEmpty())
        throw BuildFailure(QStringLiteral("%1: codici sconosciuti: %2").arg(shortNames, chosen.keys().join(u' ')));
}

void buildCattura(const QString& dataDir, const QString& methodList)
{
    auto cattura = createShippedTable(dataDir, QStringLiteral("cattura"));
    // The limit is that of the entry box and not of the table field, so a method the table could
    // hold may still be refused.
    constexpr int kEntryWidth = 20; // the capture-method box of the specimen entry
    QSet<QString> seen;
    for (const auto& [number, method] : listLines(methodList)) {
        const QString where = QStringLiteral("%1, riga %2").arg(methodList).arg(number);
        if (method.size() > kEntryWidth)
            throw BuildFailure(QStringLiteral("%1: \"%2\" supera %3 caratteri").arg(where, method).arg(kEntryWidth));
        // Compares the trimmed text exactly, so two entries that differ only in capitals both
        // pass.
        if (seen.contains(method))
            throw BuildFailure(QStringLiteral("%1: \"%2\" ripetuto").arg(where, method));
        seen.insert(method);
        appendRow(*cattura, {{QStringLiteral("cattura"), method}}, where);
    }
}

void buildUser(const QString& dataDir)
{
    // The table is shipped with its fields and no row.
    createShippedTable(dataDir, QStringLiteral("user"));
}

} // namespace builddata
