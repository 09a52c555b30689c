/*
 * Turns the rows of an imported sheet into new lots for the collection. A LotChecker builds its
 * lookup tables once from ImportSources, then matches the cells of each row against them,
 * gathering refusals and warnings and filling in the values of the new lot. checkSheet runs one
 * checker over the rows in order, because identifiers accepted earlier count against later rows.
 * Its result feeds countPreview, lotImportChange and importReport. The tables are only read here:
 * lotImportChange describes the additions in a model::Change and returns it.
 */
#include "lotimport.h"

#include "collection/coordinates.h"
#include "collection/newlot.h"
#include "collection/places.h"

#include "data/rules.h"
#include "data/shipped/pairs.h"
#include "model/alignment.h"
#include "model/entrycheck.h"
#include "model/workspace.h"

#include <QRegularExpression>
#include <QSet>
#include <QUuid>
#include <algorithm>

namespace collection {

namespace {

// Case-, accent- and punctuation-blind, blanks kept single: "Forlì-Cesena" and "FORLI CESENA" meet.
QString folded(const QString& text)
{
    // Decomposition splits "ì" into "i" and a combining mark, and the mark is passed over without
    // counting as a break. A blank is written only when another letter or digit follows, so
    // "FORLI' CESENA" gives "forli cesena" and no blank is left at either end.
    QString out;
    bool blank = false;
    for (QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.isLetterOrNumber()) {
            if (blank && !out.isEmpty())
                out += u' ';
            out += c.toLower();
            blank = false;
        } else if (c.category() != QChar::Mark_NonSpacing)
            blank = true;
    }
    return out;
}

QString stored(const dbf::Table& table, int row, QStringView field)
{
    return data::trimRight(table.value(row, field).toString()).trimmed();
}

// Counts the single-character insertions, deletions and replacements that turn one text into the
// other: "carabus" and "carabs" are 1 apart. Only two rows of the usual matrix are kept.
int editDistance(const QString& a, const QString& b)
{
    std::vector<int> previous(size_t(b.size()) + 1), current(size_t(b.size()) + 1);
    for (size_t j = 0; j <= size_t(b.size()); ++j)
        previous[j] = int(j);
    // On entry previous[j] is the distance between the first i-1 characters of a and the first j
    // of b. The swap at the end of each round is why the result is read from previous.
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int substitution = previous[size_t(j - 1)] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[size_t(j)] = std::min({previous[size_t(j)] + 1, current[size_t(j - 1)] + 1, substitution});
        }
        std::swap(previous, current);
    }
    return previous[size_t(b.size())];
}

const char* const kRoman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

// The month must be 1 to 12, as it indexes the array unchecked; lotDateText tests validMonth
// before each call.
QString romanMonth(int month) { return QString::fromLatin1(kRoman[month - 1]); }

} // namespace

// The sources hold the addresses of the workspace's tables, not copies, so the workspace must
// outlive them and each LotChecker built from them.
ImportSources importSources(model::Workspace& tables, const QString& order)
{
    ImportSources sources;
    sources.carabidae = &tables.carabidae();
    sources.wcarabidae = &tables.wcarabidae();
    sources.collez = &tables.collez();
    sources.stati = &tables.stati();
    sources.comuni = &tables.comuni();
    sources.province = &tables.province();
    sources.countryCodes = data::shipped::readShippedPairs(tables.appDir(), data::shipped::kCountryCodesFile);
    sources.provinceNames = data::shipped::readShippedPairs(tables.appDir(), data::shipped::kProvinceNamesFile);
    sources.order = order;
    return sources;
}

QString lotDateText(const QString& written, bool* readable)
{
    const QString text = written.trimmed();
    // Stays true for an empty text: a missing date is no reason for a warning.
    bool known = true;
    QString out = text;
    static const QRegularExpression isoDay(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression isoMonth(QStringLiteral("^(\\d{4})-(\\d{1,2})$"));
    static const QRegularExpression isoRange(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})/(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression isoTime(QStringLiteral("^(\\d{4}-\\d{1,2}-\\d{1,2})T[\\d:.]+Z?$"));
    // Collectors' own forms, such as 12.V.1987, 3-12.V.1987, V.1987 or 12/5/87, are kept as
    // written. Only the shape is tested, not whether the day exists.
    static const QRegularExpression collector(QStringLiteral(
        "^(\\d{1,2}([-/.]\\d{1,2}|[-.](I|II|III|IV|V|VI|VII|VIII|IX|X|XI|XII))?[-/.])?"
        "(\\d{1,2}|I|II|III|IV|V|VI|VII|VIII|IX|X|XI|XII)[-/.](\\d{4}|\\d{2})$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression year(QStringLiteral("^\\d{4}$"));
    const auto validMonth = [](int m) { return m >= 1 && m <= 12; };
    QString iso = text;
    // 2021-05-03T10:30Z is cut down to 2021-05-03 and then handled as a plain day.
    if (const auto m = isoTime.match(iso); m.hasMatch())
        iso = m.captured(1);
    if (text.isEmpty())
        out = QString();
    else if (const auto m = isoDay.match(iso); m.hasMatch()) {
        // 2021-05-03 becomes 3.V.2021. A day the calendar lacks, such as 2021-02-30, stays as
        // written and is reported as not readable.
        const int month = m.captured(2).toInt();
        known = validMonth(month) && QDate(m.captured(1).toInt(), month, m.captured(3).toInt()).isValid();
        if (known)
            out = QStringLiteral("%1.%2.%3").arg(m.captured(3).toInt()).arg(romanMonth(month), m.captured(1));
    } else if (const auto m = isoMonth.match(text); m.hasMatch()) {
        known = validMonth(m.captured(2).toInt());
        if (known)
            out = QStringLiteral("%1.%2").arg(romanMonth(m.captured(2).toInt()), m.captured(1));
    } else if (const auto m = isoRange.match(text); m.hasMatch()) {
        const int m1 = m.captured(2).toInt(), m2 = m.captured(5).toInt();
        known = validMonth(m1) && validMonth(m2);
        if (known) {
            const int d1 = m.captured(3).toInt(), d2 = m.captured(6).toInt();
            // What the two ends share is written once: 2021-05-03/2021-05-07 gives 3-7.V.2021,
            // 2021-04-28/2021-05-02 gives 28.IV-2.V.2021, and 2020-12-30/2021-01-02 keeps both
            // years as 30.XII.2020-2.I.2021.
            if (m.captured(1) != m.captured(4))
                out = QStringLiteral("%1.%2.%3-%4.%5.%6")
                          .arg(d1).arg(romanMonth(m1), m.captured(1)).arg(d2).arg(romanMonth(m2), m.captured(4));
            else if (m1 == m2)
                out = QStringLiteral("%1-%2.%3.%4").arg(d1).arg(d2).arg(romanMonth(m1), m.captured(1));
            else
                out = QStringLiteral("%1.%2-%3.%4.%5").arg(d1).arg(romanMonth(m1)).arg(d2).arg(romanMonth(m2),
                                                                                          m.captured(1));
        }
    } else
        known = collector.match(text).hasMatch() || year.match(text).hasMatch();
    if (readable)
        *readable = known;
    return out;
}

std::optional<double> readImportedCoordinate(const QString& text)
{
    if (const auto decimal = readCoordinate(text))
        return decimal;
    // Degrees with optional minutes and seconds, parted by signs, letters or plain blanks, and a
    // hemisphere letter before or after them. This is tried only when readCoordinate does not take
    // the text.
    static const QRegularExpression sexagesimal(QStringLiteral(
        "^\\s*([NSEWO])?\\s*(\\d+(?:[.,]\\d+)?)\\s*(?:°|º|d|\\s)\\s*(?:(\\d+(?:[.,]\\d+)?)\\s*(?:'|′|m|\\s)?\\s*)?"
        "(?:(\\d+(?:[.,]\\d+)?)\\s*(?:\"|''|″|s)?\\s*)?([NSEWO])?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = sexagesimal.match(text);
    // A hemisphere letter at both ends is ambiguous and refused. This also lets the two captures
    // be joined below, as at most one is filled.
    if (!m.hasMatch() || (!m.captured(1).isEmpty() && !m.captured(5).isEmpty()))
        return std::nullopt;
    const auto number = [](const QString& part) { return part.isEmpty() ? 0.0 : QString(part).replace(u',', u'.').toDouble(); };
    const double degrees = number(m.captured(2)), minutes = number(m.captured(3)), seconds = number(m.captured(4));
    if (minutes >= 60 || seconds >= 60)
        return std::nullopt;
    const QString hemisphere = (m.captured(1) + m.captured(5)).toUpper();
    // 45°30'15" N gives 45 + 0.5 + 0.004167 = 45.504167, and 70°12' W gives -70.2. Missing minutes
    // or seconds count as 0.
    const double value = degrees + minutes / 60 + seconds / 3600;
    return hemisphere == u"S" || hemisphere == u"W" || hemisphere == u"O" ? -value : value;
}

// What a LotChecker knows. The constructor fills it; after that only closest and identifiers
// change, as rows are checked. Names are looked up in folded form, so each search must fold its
// text the same way.
struct LotChecker::Lookups {
    ImportSources sources;
    QHash<QString, int> taxa;              // folded collection name -> carabidae row
    QStringList taxonNames;                // as the checklist spells them
    QHash<int, QString> spelled;           // carabidae row -> its collection name
    QHash<QString, QString> closest;       // folded name not found -> the names offered
    QHash<QString, QString> stateByName;   // folded name -> code
    QSet<QString> stateCodes;              // upper case
    QHash<QString, QString> alpha3;        // alpha-2 -> alpha-3
    QHash<QString, QString> provinceByName; // folded name -> code
    QHash<QString, QString> regionByName;  // folded -> as province spells it
    struct Municipality {
        QString name; // proper case
        Place place;
    };
    QHash<QString, Municipality> municipalities;     // "folded|PROV"
    // Holds every municipality of a name, so that check can tell whether the name alone settles
    // the province.
    QHash<QString, QList<Municipality>> anyProvince; // folded name
    // Starts with the identifiers in the collection and grows with those of the rows accepted.
    QSet<QString> identifiers;                       // lower case

    QString closestNames(const QString& name)
    {
        const QString key = folded(name);
        if (const auto found = closest.constFind(key); found != closest.constEnd())
            return found.value();
        std::vector<std::pair<int, QString>> scored;
        // A quarter of the length, but at least 2: "carabus coriaceus" has 17 characters, so names
        // up to 4 changes away are offered.
        const int allowed = std::max<int>(2, int(key.size()) / 4);
        for (const QString& candidate : std::as_const(taxonNames)) {
            const QString other = folded(candidate);
            // Two texts are at least as far apart as their lengths differ, so this skips the
            // costly comparison without losing a match.
            if (std::abs(int(other.size() - key.size())) > allowed)
                continue;
            const int distance = editDistance(key, other);
            if (distance <= allowed)
                scored.emplace_back(distance, candidate);
        }
        // The sort is stable: among names equally close, the checklist's order decides which three
        // are offered.
        std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList names;
        for (size_t i = 0; i < scored.size() && i < 3; ++i)
            names << scored[i].second;
        const QString offered = names.join(QStringLiteral(", "));
        // An empty answer is kept too, so a misspelling repeated down the file goes through the
        // whole checklist only once.
        closest.insert(key, offered);
        return offered;
    }
};

LotChecker::LotChecker(const ImportSources& sources) : lookups_(std::make_unique<Lookups>())
{
    Lookups& l = *lookups_;
    l.sources = sources;
    if (const dbf::Table* t = sources.carabidae)
        for (int row = 0; row < t->rowCount(); ++row) {
            if (t->isDeleted(row))
                continue;
            const QString name = data::collectionName(stored(*t, row, u"genere"), stored(*t, row, u"specie"),
                                                      stored(*t, row, u"subsp"))
                                     .trimmed();
            // Rows without a species, or with XXXX in the name, cannot be matched by an import.
            if (name.isEmpty() || name.contains(QLatin1String("XXXX")) || stored(*t, row, u"specie").isEmpty())
                continue;
            const QString key = folded(name);
            // When two rows fold to the same name the first keeps it; taxonNames and spelled then
            // follow that same row.
            if (!l.taxa.contains(key)) {
                l.taxa.insert(key, row);
                l.taxonNames << name;
                l.spelled.insert(row, name);
            }
        }
    if (const dbf::Table* t = sources.stati)
        for (int row = 0; row < t->rowCount(); ++row)
            if (!t->isDeleted(row)) {
                const QString code = stored(*t, row, u"ext_sigla").toUpper();
                l.stateByName.insert(folded(stored(*t, row, u"stato")), code);
                l.stateCodes.insert(code);
            }
    // The pairs run from alpha-3 to alpha-2 and are turned round here, since a sheet may give the
    // short code.
    for (auto it = sources.countryCodes.cbegin(); it != sources.countryCodes.cend(); ++it)
        l.alpha3.insert(it.value().toUpper(), it.key().toUpper());
    // Also turned round, from code and name to name and code.
    for (auto it = sources.provinceNames.cbegin(); it != sources.provinceNames.cend(); ++it)
        l.provinceByName.insert(folded(it.value()), it.key().toUpper());
    if (const dbf::Table* t = sources.province)
        for (int row = 0; row < t->rowCount(); ++row)
            if (!t->isDeleted(row))
                l.regionByName.insert(folded(stored(*t, row, u"regione")), stored(*t, row, u"regione"));
    if (const dbf::Table* t = sources.comuni)
        for (int row = 0; row < t->rowCount(); ++row)
            if (!t->isDeleted(row)) {
                const QString province = stored(*t, row, u"prov").toUpper();
                QString region = stored(*t, row, u"regione");
                // The province table's spelling of the region takes precedence over the
                // municipality's own, which serves only when the province is not found.
                if (sources.province)
                    if (const QString spelled = regionOfProvince(*sources.province, province); !spelled.isEmpty())
                        region = spelled;
                const Lookups::Municipality m{properCase(stored(*t, row, u"citta")), Place{region, province}};
                const QString key = folded(m.name);
                // The key joins name and province, so municipalities of the same name in two
                // provinces stay apart.
                l.municipalities.insert(key + u'|' + province, m);
                l.anyProvince[key] << m;
            }
    // Lower case, because check compares them with the text QUuid writes, which is lower case.
    if (const dbf::Table* t = sources.collez)
        for (int row = 0; row < t->rowCount(); ++row)
            if (!t->isDeleted(row))
                if (const QString uuid = stored(*t, row, u"uuid").toLower(); !uuid.isEmpty())
                    l.identifiers.insert(uuid);
}

// Defined here because the unique_ptr needs the complete Lookups to delete it.
LotChecker::~LotChecker() = default;

PreviewRow LotChecker::check(const ImportSheet& sheet, const ColumnMapping& mapping, int sheetRow)
{
    Lookups& l = *lookups_;
    const QStringList& cells = sheet.rows[size_t(sheetRow)];
    PreviewRow out;
    out.line = sheetRow + 2;
    // A refusal does not end the check: the row goes through the remaining steps, so the user sees
    // several reasons at once.
    QStringList refusals, warnings;
    // A field with no column and a blank cell both give an empty text, and the steps below treat
    // them alike.
    const auto cell = [&](LotColumn field) {
        const auto column = columnOf(mapping, field);
        return column ? cells.value(*column).trimmed() : QString();
    };
    // Names the column as the user sees it, counted from 1, or gives the field's own name when no
    // column is mapped to it.
    const auto header = [&](LotColumn field) {
        const auto column = columnOf(mapping, field);
        return column ? QStringLiteral("«%1» (colonna %2)").arg(sheet.headers.value(*column)).arg(*column + 1)
                      : lotColumnName(field);
    };

    // The taxon, by its collection name; a scientific name may carry its author.
    QString taxonText = cell(LotColumn::Taxon);
    // A full name in the Taxon column wins; genus, species and subspecies are joined only when it
    // is blank.
    if (taxonText.isEmpty())
        taxonText = data::collectionName(cell(LotColumn::Genus), cell(LotColumn::Species), cell(LotColumn::Subspecies))
                        .trimmed();
    if (taxonText.isEmpty())
        refusals << QStringLiteral("manca il taxon");
    else {
        const QStringList words = folded(taxonText).split(u' ');
        // The longest run of words is tried first, so a subspecies is found before its species.
        // "Carabus coriaceus Linnaeus, 1758" folds to four words and, where the checklist has just
        // the species, matches once the last two are dropped. It stops at two words: a genus alone
        // is no taxon.
        for (qsizetype n = words.size(); n >= 2 && out.taxonRow < 0; --n)
            out.taxonRow = l.taxa.value(words.mid(0, n).join(u' '), -1);
        if (out.taxonRow < 0) {
            const QString offered = l.closestNames(taxonText);
            refusals << (offered.isEmpty()
                             ? QStringLiteral("il taxon «%1» non è nella checklist italiana").arg(taxonText)
                             : QStringLiteral("il taxon «%1» non è nella checklist italiana (forse: %2)")
                                   .arg(taxonText, offered));
        }
    }

    // The state by its code (ISO alpha-3 or alpha-2) or its name.
    LotBoxes boxes;
    const QString stateCode = cell(LotColumn::StateCode).toUpper();
    const QString stateName = cell(LotColumn::StateName);
    // When both are given, the code decides and the name is not looked at.
    if (!stateCode.isEmpty()) {
        boxes.state = stateCode.size() == 2 ? l.alpha3.value(stateCode) : stateCode;
        if (!l.stateCodes.contains(boxes.state))
            refusals << QStringLiteral("lo stato «%1» in %2 non è tra gli stati").arg(stateCode, header(LotColumn::StateCode));
    } else if (!stateName.isEmpty()) {
        boxes.state = l.stateByName.value(folded(stateName));
        if (boxes.state.isEmpty())
            refusals << QStringLiteral("lo stato «%1» in %2 non è tra gli stati").arg(stateName, header(LotColumn::StateName));
    }
    // A blank state counts as Italy for the checks of places below, while boxes.state itself stays
    // blank.
    const bool italian = boxes.state.isEmpty() || boxes.state == u"ITA";

    // Region, province and municipality, the region following from the others.
    const QString region = cell(LotColumn::Region);
    const QString province = cell(LotColumn::Province);
    const QString municipality = cell(LotColumn::Municipality);
    boxes.locality = cell(LotColumn::Locality);
    boxes.details = cell(LotColumn::Details);
    // A Darwin Core archive of ours has the details in locationRemarks and at
    // the end of the locality, after the free place: taken off, the place is left.
    if (const auto details = columnOf(mapping, LotColumn::Details);
        details && sheet.headers.value(*details).trimmed().compare(u"locationRemarks", Qt::CaseInsensitive) == 0
        && !boxes.details.isEmpty()) {
        // With details "sotto sasso", the locality "Bosco, sotto sasso" becomes "Bosco"; the 2 is
        // the length of the comma and blank. Only a column headed locationRemarks gets this
        // treatment.
        if (boxes.locality == boxes.details)
            boxes.locality.clear();
        else if (boxes.locality.endsWith(QStringLiteral(", ") + boxes.details))
            boxes.locality.chop(boxes.details.size() + 2);
    }
    // Outside Italy the three names are taken as written, without any lookup.
    if (!italian) {
        boxes.region = region;
        boxes.province = province;
        boxes.municipality = municipality;
    } else {
        std::optional<Place> place;
        if (!province.isEmpty()) {
            // Two characters are read as a province code, anything else as its name.
            QString code = province.size() == 2 ? province.toUpper() : l.provinceByName.value(folded(province));
            if (l.sources.province && !code.isEmpty())
                place = placeOfProvince(*l.sources.province, code);
            if (!place)
                refusals << QStringLiteral("la provincia «%1» in %2 non è tra le province").arg(province, header(LotColumn::Province));
        }
        if (!municipality.isEmpty()) {
            const QString key = folded(municipality);
            std::optional<Lookups::Municipality> found;
            // With the province known, the municipality is looked for in it alone. Without one,
            // the name must belong to a single municipality in the table. A province that was
            // given but refused leaves both branches out, so no other is guessed in its place.
            if (place) {
                if (const auto it = l.municipalities.constFind(key + u'|' + place->province); it != l.municipalities.constEnd())
                    found = it.value();
            } else if (province.isEmpty() && l.anyProvince.value(key).size() == 1)
                found = l.anyProvince.value(key).front();
            if (found) {
                boxes.municipality = found->name;
                // The municipality settles province and region, even when the sheet gave neither.
                place = found->place;
            } else {
                boxes.municipality = municipality;
                warnings << QStringLiteral("il comune «%1» non è tra i comuni%2: registrato come scritto")
                                .arg(municipality, place ? QStringLiteral(" della provincia %1").arg(place->province)
                                                         : QString());
            }
        }
        // The comparison is on folded names, so case and accents do not make a region contradict
        // its province.
        if (!region.isEmpty()) {
            const QString spelled = l.regionByName.value(folded(region));
            if (spelled.isEmpty())
                refusals << QStringLiteral("la regione «%1» in %2 non è tra le regioni").arg(region, header(LotColumn::Region));
            else if (place && folded(place->region) != folded(spelled))
                refusals << QStringLiteral("la regione «%1» non è quella della provincia %2 (%3)")
                                .arg(region, place->province, place->region);
            boxes.region = spelled;
        }
        // Comes last so that the table's region and province replace what the sheet said; a region
        // given alone keeps the spelling found above.
        if (place) {
            boxes.region = place->region;
            boxes.province = place->province;
        }
    }
    // A municipality and a locality both given: the locality is the lot's details.
    if (!boxes.municipality.isEmpty() && !boxes.locality.isEmpty() && boxes.details.isEmpty()) {
        boxes.details = boxes.locality;
        boxes.locality.clear();
    }

    // Reads one coordinate into its box. A value that cannot be read or lies out of range refuses
    // the row and leaves the box untouched.
    const auto coordinate = [&](LotColumn field, bool latitude, double& into) {
        const QString text = cell(field);
        const auto value = readImportedCoordinate(text);
        if (!value)
            refusals << QStringLiteral("%1 in %2 non è una coordinata").arg(text, header(field));
        else if (latitude ? !latitudeAccepted(*value) : !longitudeAccepted(*value))
            refusals << QStringLiteral("%1 non valida in %2").arg(latitude ? QStringLiteral("Latitudine") : QStringLiteral("Longitudine"), header(field));
        else
            into = *value;
    };
    coordinate(LotColumn::Latitude, true, boxes.latitude);
    coordinate(LotColumn::Longitude, false, boxes.longitude);

    boxes.environment = cell(LotColumn::Habitat);
    boxes.captureMethod = cell(LotColumn::CaptureMethod);
    boxes.number = cell(LotColumn::Number);
    if (boxes.number.isEmpty())
        boxes.number = cell(LotColumn::Quantity);
    boxes.collector = cell(LotColumn::Collector);
    const QString verbatim = cell(LotColumn::VerbatimDate);
    // A verbatim date goes in exactly as written, with neither conversion nor warning. Only the
    // Date column passes through lotDateText.
    const QString written = verbatim.isEmpty() ? cell(LotColumn::Date) : verbatim;
    bool readable = true;
    boxes.date = verbatim.isEmpty() ? lotDateText(written, &readable) : verbatim;
    if (verbatim.isEmpty() && !readable)
        warnings << QStringLiteral("la data «%1» non è in una forma nota: registrata come scritta").arg(written);

    // The order of the taxon's own row, else the one chosen in the main window.
    QString order = cell(LotColumn::Order);
    // The order comes from the taxon's row if it has one, then from the sheet's Order column, and
    // last from the sources. The field is looked up first because the table may not have it.
    if (out.taxonRow >= 0) {
        const dbf::Table& carabidae = *l.sources.carabidae;
        if (carabidae.fieldIndex(u"ordine") >= 0 && !stored(carabidae, out.taxonRow, u"ordine").isEmpty())
            order = stored(carabidae, out.taxonRow, u"ordine");
    }
    if (order.isEmpty())
        order = l.sources.order;
    // A matched taxon is written as the checklist spells it, without the author. An unmatched one
    // keeps the sheet's text, so the preview can still show it.
    const QString taxon = out.taxonRow >= 0 ? l.spelled.value(out.taxonRow) : taxonText;
    out.taxon = taxon;
    // Refused rows get their values too; lotImportChange is what leaves them out.
    if (l.sources.province && l.sources.carabidae)
        out.values = newLotRow(boxes, order, taxon, *l.sources.province, *l.sources.carabidae, out.taxonRow);

    // The lot's own identifier, when the file has one.
    QString identifier = cell(LotColumn::Identifier);
    // The prefix is 9 characters long.
    if (identifier.startsWith(QLatin1String("urn:uuid:"), Qt::CaseInsensitive))
        identifier = identifier.mid(9);
    if (!identifier.isEmpty()) {
        const QUuid uuid = QUuid::fromString(identifier);
        if (uuid.isNull())
            warnings << QStringLiteral("l'identificatore «%1» non è un UUID: al lotto ne è dato uno nuovo").arg(identifier);
        else {
            // Writing the parsed UUID back gives one form, lower case without braces, so the same
            // identifier written differently is still found.
            const QString text = uuid.toString(QUuid::WithoutBraces);
            if (l.identifiers.contains(text))
                refusals << QStringLiteral("un lotto con l'identificatore %1 è già nella collezione").arg(text);
            // Replaces the uuid already among the values; none is added if the row has no such
            // field.
            for (auto& [field, value] : out.values)
                if (field == u"uuid")
                    value = text;
        }
    }

    // Every value must fit the table, as typed entry does.
    if (l.sources.collez && refusals.isEmpty())
        for (const auto& [field, value] : out.values)
            if (const auto problem = model::checkEntry(*l.sources.collez, field, value)) {
                // The problem is known by the table's field, but the user knows the sheet's
                // columns: the list leads back to the column that fed the field. A field not
                // listed shows the problem alone.
                const LotColumn* source = nullptr;
                const std::pair<const char*, LotColumn> kFed[] = {
                    {"localita", LotColumn::Locality}, {"etichetta", LotColumn::Details},
                    {"ambiente", LotColumn::Habitat},  {"cattura", LotColumn::CaptureMethod},
                    {"numero", boxes.number == cell(LotColumn::Number) ? LotColumn::Number : LotColumn::Quantity},
                    {"data", verbatim.isEmpty() ? LotColumn::Date : LotColumn::VerbatimDate},
                    {"legit", LotColumn::Collector},   {"taxon", LotColumn::Taxon},
                    {"regione", LotColumn::Region},    {"prov", LotColumn::Province},
                };
                for (const auto& fed : kFed)
                    if (field == QLatin1String(fed.first))
                        source = &fed.second;
                refusals << (source ? QStringLiteral("%1: %2").arg(header(*source), *problem) : *problem);
            }
    // Only an accepted row claims its identifier. A refused one leaves it free, so a later correct
    // row with the same identifier can still be imported.
    if (refusals.isEmpty())
        for (const auto& [field, value] : out.values)
            if (field == u"uuid")
                l.identifiers.insert(value.toString());

    // One refusal outweighs any warnings, and the refusals are listed first.
    out.state = !refusals.isEmpty() ? RowState::Refused : !warnings.isEmpty() ? RowState::Warning : RowState::Ready;
    out.reasons = refusals + warnings;
    return out;
}

std::vector<PreviewRow> checkSheet(const ImportSheet& sheet, const ColumnMapping& mapping, const ImportSources& sources,
                                   const std::function<bool(int)>& progress)
{
    // One checker for the whole sheet: it builds the lookups once and notices an identifier
    // repeated between rows.
    LotChecker checker(sources);
    std::vector<PreviewRow> rows;
    rows.reserve(sheet.rows.size());
    for (size_t i = 0; i < sheet.rows.size(); ++i) {
        // Called at row 0 and then every 256 rows. When it returns false the rows checked so far
        // are returned, so the result may be shorter than the sheet.
        if (progress && i % 256 == 0 && !progress(int(i)))
            break;
        rows.push_back(checker.check(sheet, mapping, int(i)));
    }
    return rows;
}

PreviewCounts countPreview(const std::vector<PreviewRow>& rows)
{
    PreviewCounts counts;
    // The conditional picks the counter itself, not a copy, which is what lets ++ act on it.
    for (const PreviewRow& row : rows)
        ++(row.state == RowState::Ready ? counts.ready : row.state == RowState::Warning ? counts.warnings : counts.refused);
    return counts;
}

model::Change lotImportChange(const std::vector<PreviewRow>& rows, const dbf::Table& carabidae,
                              const dbf::Table& wcarabidae)
{
    const int count = countPreview(rows).importable();
    model::Change change(model::Side::Collection,
                         count == 1 ? QStringLiteral("Importazione di 1 lotto") : QStringLiteral("Importazione di %1 lotti").arg(count));
    // The table does not change while the change is being built, so in_coll still reads false at a
    // second lot of the same taxon. This set keeps the taxon from being ticked twice.
    QSet<int> ticked;
    for (const PreviewRow& row : rows) {
        if (row.state == RowState::Refused)
            continue;
        change.append(model::Side::Collection, row.values);
        if (row.taxonRow < 0 || ticked.contains(row.taxonRow) || carabidae.value(row.taxonRow, u"in_coll").toBool())
            continue;
        ticked.insert(row.taxonRow);
        change.set(model::Side::Italian, row.taxonRow, {{QStringLiteral("in_coll"), true}});
        // The matching row of the world table, negative when there is none; then only the Italian
        // row is ticked.
        const int twin = model::allineaTarget(model::taxonNameOf(carabidae.row(row.taxonRow)), wcarabidae);
        if (twin >= 0) {
            // The row read here still has in_coll as it was, so the tick is laid over its holdings
            // before the world row's values are worked out from them.
            const model::Holdings held =
                model::withValues(model::holdingsOf(carabidae.row(row.taxonRow)), {{QStringLiteral("in_coll"), true}});
            change.set(model::Side::World, twin, model::alignedValues(held));
        }
    }
    return change;
}

QString importReport(const QString& fileName, const std::vector<PreviewRow>& rows)
{
    QString report = QStringLiteral("Importazione da %1\r\n").arg(fileName);
    const PreviewCounts counts = countPreview(rows);
    report += QStringLiteral("Righe importate: %1; righe non importate: %2\r\n\r\n").arg(counts.importable()).arg(counts.refused);
    // Only refused rows are listed, each with all its reasons, warnings included. Rows imported
    // with a warning appear just in the count.
    for (const PreviewRow& row : rows)
        if (row.state == RowState::Refused)
            report += QStringLiteral("Riga %1: %2\r\n").arg(row.line).arg(row.reasons.join(QStringLiteral("; ")));
    return report;
}

} // namespace collection
