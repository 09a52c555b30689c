/*
 * Exports the specimen lots as a Darwin Core Archive, a zip holding a tab-separated occurrence
 * table, a descriptor of its columns and a description of the dataset. The checklist and the
 * municipalities are first indexed in memory, then each lot that is not deleted becomes one line,
 * completed by lookups in those indexes. A single list of terms sets the column order for the
 * header, the values and the descriptor, so the three stay in step. Writing to disk happens after
 * the whole archive has been built in memory.
 */
#include "darwincorearchive.h"

#include "eventdate.h"
#include "ziparchive.h"

#include "data/rules.h"
#include "data/shipped/datafolder.h"
#include "platform/atomicfile.h"
#include "platform/dbf/table.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamWriter>
#include <vector>

namespace output {
namespace {

// The order here is the column order of the file. occurrenceID has to stay first, because the
// descriptor names column 0 as the record id. A term added here gets its header and descriptor
// entry by itself, but its column stays empty until the export sets it.
const char* const kTerms[] = {
    "occurrenceID",     "basisOfRecord", "scientificName",   "scientificNameAuthorship", "kingdom",
    "phylum",           "class",         "order",            "family",                   "genus",
    "specificEpithet",  "infraspecificEpithet", "taxonRank", "countryCode",              "stateProvince",
    "county",           "municipality",  "locality",         "decimalLatitude",          "decimalLongitude",
    "geodeticDatum",    "habitat",       "samplingProtocol", "individualCount",          "organismQuantity",
    "recordedBy",       "eventDate",     "verbatimEventDate",
};
constexpr int kTermCount = int(std::size(kTerms));

// Gives -1 for an unknown term. The set() helper of the export uses the result directly as an
// index, so the names passed to it must be spelled exactly as in kTerms.
int termIndex(const char* term)
{
    for (int i = 0; i < kTermCount; ++i)
        if (qstrcmp(kTerms[i], term) == 0)
            return i;
    return -1;
}

struct Classification {
    QString phylum, classis, order, family, genus, species, subspecies, author;
};

// A field the table does not have reads as empty instead of raising an error, so a table without
// that column can still be exported.
QString text(const dbf::Table& table, int row, const char16_t* field)
{
    const int index = table.fieldIndex(field);
    return index < 0 ? QString() : table.row(row).trimmed(index);
}

// One line of a tab-separated file: a tab or line break inside a value becomes a blank.
QString cell(QString value)
{
    // A whole run of breaks turns into one blank: a value of "a", carriage return, line feed, "b"
    // becomes "a b". Values are written without quotes, so a break left inside one would shift the
    // columns or split the line.
    static const QRegularExpression breaks(QStringLiteral("[\\t\\r\\n]+"));
    return value.replace(breaks, QStringLiteral(" ")).trimmed();
}

QByteArray metaXml()
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("archive"));
    xml.writeDefaultNamespace(QStringLiteral("http://rs.tdwg.org/dwc/text/"));
    xml.writeAttribute(QStringLiteral("metadata"), QStringLiteral("eml.xml"));
    xml.writeStartElement(QStringLiteral("core"));
    xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("UTF-8"));
    // The doubled backslash writes the two characters \t into the attribute, which is how the
    // descriptor notation names a tab; the same holds for \n below.
    xml.writeAttribute(QStringLiteral("fieldsTerminatedBy"), QStringLiteral("\\t"));
    xml.writeAttribute(QStringLiteral("linesTerminatedBy"), QStringLiteral("\\n"));
    // Empty because values are not quoted, which is what makes the cleaning in cell() necessary.
    xml.writeAttribute(QStringLiteral("fieldsEnclosedBy"), QString());
    // Tells readers to skip the line of term names at the top of occurrence.txt.
    xml.writeAttribute(QStringLiteral("ignoreHeaderLines"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("rowType"), QStringLiteral("http://rs.tdwg.org/dwc/terms/Occurrence"));
    xml.writeStartElement(QStringLiteral("files"));
    xml.writeTextElement(QStringLiteral("location"), QStringLiteral("occurrence.txt"));
    xml.writeEndElement();
    // The id points at column 0, which is also described as occurrenceID in the loop below.
    xml.writeEmptyElement(QStringLiteral("id"));
    xml.writeAttribute(QStringLiteral("index"), QStringLiteral("0"));
    for (int i = 0; i < kTermCount; ++i) {
        xml.writeEmptyElement(QStringLiteral("field"));
        xml.writeAttribute(QStringLiteral("index"), QString::number(i));
        xml.writeAttribute(QStringLiteral("term"), QStringLiteral("http://rs.tdwg.org/dwc/terms/")
                                                       + QString::fromLatin1(kTerms[i]));
    }
    // These two calls close core and archive. The files element is already closed, and empty
    // elements need no end call.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

QByteArray emlXml(const QString& userName, const QDate& today)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("eml:eml"));
    // The start tag is still open here, so the declaration of the eml prefix lands on the very
    // element that uses it; it has to precede any child element.
    xml.writeNamespace(QStringLiteral("eml://ecoinformatics.org/eml-2.1.1"), QStringLiteral("eml"));
    xml.writeAttribute(QStringLiteral("packageId"), QStringLiteral("vardelio-collez"));
    xml.writeAttribute(QStringLiteral("system"), QStringLiteral("Vardelio"));
    xml.writeStartElement(QStringLiteral("dataset"));
    // A blank user name gives the title "Collezione" and the surname "-", so neither element is
    // left empty.
    const QString owner = userName.trimmed();
    xml.writeTextElement(QStringLiteral("title"), owner.isEmpty() ? QStringLiteral("Collezione")
                                                                  : QStringLiteral("Collezione di ") + owner);
    xml.writeStartElement(QStringLiteral("creator"));
    xml.writeStartElement(QStringLiteral("individualName"));
    xml.writeTextElement(QStringLiteral("surName"), owner.isEmpty() ? QStringLiteral("-") : owner);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeTextElement(QStringLiteral("pubDate"), today.toString(Qt::ISODate));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

} // namespace

QHash<QString, QString> readCountryCodes(const QString& appDir)
{
    QFile file(QDir(appDir).filePath(QStringLiteral("Data/stati_iso2.txt")));
    // A list in the Data folder takes precedence over the embedded one, which is used only when
    // that file does not exist.
    if (!file.exists())
        file.setFileName(QLatin1String(data::shipped::kEmbeddedData) + QStringLiteral("/stati_iso2.txt"));
    QHash<QString, QString> codes;
    // If the file cannot be opened the map is empty, and an export using it leaves countryCode
    // blank.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return codes;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Only lines with exactly two tab-separated parts count; blank lines and others are
        // skipped. Both parts are put in upper case, so "Italia" with "it" is stored as ITALIA and
        // IT, and the lookup by upper-case country name finds it. For a repeated name the last
        // line wins.
        const QList<QByteArray> pair = line.trimmed().split('\t');
        if (pair.size() == 2)
            codes.insert(QString::fromLatin1(pair[0]).toUpper(), QString::fromLatin1(pair[1]).toUpper());
    }
    return codes;
}

DarwinCoreArchive buildDarwinCoreArchive(const CollectionSources& sources)
{
    // The Italian rows by collection name: the lots name their taxon so.
    QHash<QString, Classification> taxa;
    // The checklist is optional. Without it every lot takes the branch that splits its name into
    // words.
    if (sources.carabidae) {
        const dbf::Table& t = *sources.carabidae;
        for (int row = 0; row < t.rowCount(); ++row) {
            if (t.isDeleted(row))
                continue;
            Classification c{text(t, row, u"phylum"), text(t, row, u"classe"), text(t, row, u"ordine"),
                             text(t, row, u"famiglia"), text(t, row, u"genere"), text(t, row, u"specie"),
                             text(t, row, u"subsp"), QString()};
            // Rows without a genus or a species cannot supply a species-level name, so they are
            // left out of the index.
            if (c.genus.isEmpty() || c.species.isEmpty())
                continue;
            // The author belongs to the lowest rank present: autsubsp for a subspecies, autspec
            // for a species. A subspecies without an author of its own falls back to that of the
            // species.
            c.author = c.subspecies.isEmpty() ? text(t, row, u"autspec") : text(t, row, u"autsubsp");
            if (c.author.isEmpty())
                c.author = text(t, row, u"autspec");
            // Trimmed and in upper case, because the lots are looked up by their trimmed name in
            // upper case.
            const QString name = data::collectionName(c.genus, c.species, c.subspecies).trimmed().toUpper();
            // When two rows give the same name, the first one in the table is kept.
            if (!taxa.contains(name))
                taxa.insert(name, c);
        }
    }
    QSet<QString> municipalities; // "NAME|PROV" upper case, and "NAME|" for any province
    if (sources.comuni) {
        const dbf::Table& t = *sources.comuni;
        for (int row = 0; row < t.rowCount(); ++row)
            if (!t.isDeleted(row)) {
                // Two entries per town: Roma in province RM adds "ROMA|RM" and "ROMA|", the second
                // serving lots that give no province.
                const QString name = text(t, row, u"citta").toUpper();
                municipalities.insert(name + u'|' + text(t, row, u"prov").toUpper());
                municipalities.insert(name + u'|');
            }
    }

    DarwinCoreArchive archive;
    QStringList header;
    for (const char* term : kTerms)
        header << QString::fromLatin1(term);
    QString occurrences = header.join(u'\t') + u'\n';
    // Unlike the other two tables this one is required; the pointer is used without a test.
    const dbf::Table& lots = *sources.collez;
    static const QRegularExpression plainNumber(QStringLiteral("^\\d+$"));
    for (int row = 0; row < lots.rowCount(); ++row) {
        if (lots.isDeleted(row))
            continue;
        // All slots start empty, so a term that is never set still yields its column and every
        // line has the same number of fields.
        std::vector<QString> values(static_cast<size_t>(kTermCount));
        const auto set = [&](const char* term, const QString& value) { values[size_t(termIndex(term))] = cell(value); };
        set("occurrenceID", QStringLiteral("vardelio:collez:%1").arg(lots.value(row, u"idcollez").toLongLong()));
        set("basisOfRecord", QStringLiteral("PreservedSpecimen"));
        const QString name = text(lots, row, u"taxon");
        set("scientificName", name);
        set("kingdom", QStringLiteral("Animalia"));
        // Both sides are in upper case, so letter case does not matter. A match supplies the split
        // name, the author and the higher ranks; an empty phylum or class is filled with
        // Arthropoda or Insecta.
        if (const auto found = taxa.constFind(name.toUpper()); found != taxa.constEnd()) {
            const Classification& c = found.value();
            set("scientificNameAuthorship", c.author);
            set("phylum", c.phylum.isEmpty() ? QStringLiteral("Arthropoda") : c.phylum);
            set("class", c.classis.isEmpty() ? QStringLiteral("Insecta") : c.classis);
            set("order", c.order);
            set("family", c.family);
            set("genus", c.genus);
            set("specificEpithet", c.species);
            set("infraspecificEpithet", c.subspecies);
            set("taxonRank", c.subspecies.isEmpty() ? QStringLiteral("species") : QStringLiteral("subspecies"));
        } else {
            // A name missing from the checklist is read word by word: "Carabus violaceus picenus"
            // gives genus, species and subspecies, and words after the third are ignored. Order
            // comes from the lot itself, while author, phylum, class and family stay empty.
            const QStringList words = name.split(u' ', Qt::SkipEmptyParts);
            set("order", text(lots, row, u"ordine"));
            if (!words.isEmpty())
                set("genus", words[0]);
            if (words.size() > 1)
                set("specificEpithet", words[1]);
            if (words.size() > 2)
                set("infraspecificEpithet", words[2]);
            set("taxonRank", words.size() > 2 ? QStringLiteral("subspecies") : QStringLiteral("species"));
        }
        set("countryCode", sources.countryCodes.value(text(lots, row, u"stato").toUpper()));
        set("stateProvince", text(lots, row, u"regione"));
        const QString province = text(lots, row, u"prov");
        set("county", province);
        const QString place = text(lots, row, u"localita");
        const QString details = text(lots, row, u"etichetta");
        // The place counts as a municipality only if the table has it for the given province. Roma
        // with RM matches and so does Roma without a province, but Roma with TO does not and goes
        // to locality instead.
        const bool municipality = !place.isEmpty()
                                  && municipalities.contains(place.toUpper() + u'|'
                                                             + (province.isEmpty() ? QString() : province.toUpper()));
        set("municipality", municipality ? place : QString());
        // The place is added here only when it was not used as municipality, so it does not appear
        // in both columns. An unmatched place "Bosco" with the label "riva nord" gives "Bosco,
        // riva nord".
        QStringList locality;
        if (!municipality && !place.isEmpty())
            locality << place;
        if (!details.isEmpty())
            locality << details;
        set("locality", locality.join(QStringLiteral(", ")));
        // A pair of zeros is taken as no position, and values beyond 90 or 180 degrees are
        // dropped; the three columns then stay empty together. A single zero is accepted, so
        // latitude 45 with longitude 0 is exported.
        const double latitude = lots.value(row, u"coordlat").toDouble();
        const double longitude = lots.value(row, u"coordlong").toDouble();
        if ((latitude != 0 || longitude != 0) && qAbs(latitude) <= 90 && qAbs(longitude) <= 180) {
            set("decimalLatitude", QString::number(latitude, 'f', 6));
            set("decimalLongitude", QString::number(longitude, 'f', 6));
            set("geodeticDatum", QStringLiteral("WGS84"));
        }
        set("habitat", text(lots, row, u"ambiente"));
        set("samplingProtocol", text(lots, row, u"cattura"));
        // Digits alone are a count, so "012" becomes 12 in individualCount. Anything else, such as
        // "3 ex.", goes unchanged to organismQuantity, and an empty value leaves both columns
        // blank.
        const QString count = text(lots, row, u"numero");
        if (plainNumber.match(count).hasMatch())
            set("individualCount", QString::number(count.toLongLong()));
        else
            set("organismQuantity", count);
        set("recordedBy", text(lots, row, u"legit"));
        // The text as written is kept in verbatimEventDate whether or not it can be read as a
        // date. Only texts that are present but unreadable are counted; a lot without a date is
        // not.
        const QString written = text(lots, row, u"data");
        const QString iso = isoEventDate(written);
        if (iso.isEmpty() && !written.isEmpty())
            ++archive.unreadableDates;
        set("eventDate", iso);
        set("verbatimEventDate", written);
        // values is already in the order of kTerms, so joining it lines up with the header.
        QStringList line(values.begin(), values.end());
        occurrences += line.join(u'\t') + u'\n';
        ++archive.lots;
    }

    ZipArchive zip;
    zip.add(QStringLiteral("occurrence.txt"), occurrences.toUtf8());
    zip.add(QStringLiteral("meta.xml"), metaXml());
    zip.add(QStringLiteral("eml.xml"), emlXml(sources.userName, sources.today));
    archive.zip = zip.bytes();
    return archive;
}

DarwinCoreArchive writeDarwinCoreArchive(const CollectionSources& sources, const QString& path)
{
    // The archive is complete before the path is touched, so an error while building it leaves a
    // file already there as it was.
    DarwinCoreArchive archive = buildDarwinCoreArchive(sources);
    platform::writeFileAtomically(path, archive.zip);
    return archive;
}

QString darwinCoreSummary(const DarwinCoreArchive& archive)
{
    // Lots with an unreadable date are exported too, so the second number is a part of the first,
    // not an addition to it.
    return QStringLiteral("Lotti esportati: %1; date non interpretabili: %2").arg(archive.lots).arg(archive.unreadableDates);
}

} // namespace output
