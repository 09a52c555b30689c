/*
 * Exports the specimen lots as a Darwin Core archive: a zip with the table occurrence.txt, its
 * description meta.xml and the dataset's metadata eml.xml. collectionSources() gathers the tables
 * and look-ups, buildDarwinCoreArchive() turns each lot that is not deleted into one line and
 * packs the three parts in memory, and writeDarwinCoreArchive() puts the result on disk. The array
 * of terms ties the parts together, since the header, the columns of each line and the field
 * numbers in meta.xml are all taken from its order. The lots are counted while their lines are
 * written, so the metadata, which states that count, is made afterwards.
 */
#include "darwincorearchive.h"

#include "eventdate.h"
#include "ziparchive.h"

#include "data/rules.h"
#include "data/shipped/pairs.h"
#include "platform/atomicfile.h"
#include "platform/dbf/table.h"

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamWriter>
#include <vector>

namespace output {
namespace {

// The position of a term is its column number in occurrence.txt and its index in meta.xml.
// occurrenceID must stay first, because meta.xml names column 0 as the record's id; the others can
// move or be added here without touching the writers.
const char* const kTerms[] = {
    "occurrenceID",     "basisOfRecord",   "institutionCode",      "collectionCode",   "catalogNumber",
    "scientificName",   "scientificNameAuthorship", "kingdom",     "phylum",           "class",
    "order",            "family",          "genus",                "specificEpithet",  "infraspecificEpithet",
    "taxonRank",        "countryCode",     "stateProvince",        "county",           "municipality",
    "locality",         "decimalLatitude", "decimalLongitude",     "geodeticDatum",    "habitat",
    "samplingProtocol", "individualCount", "organismQuantity",     "organismQuantityType", "recordedBy",
    "eventDate",        "verbatimEventDate",
};

// shown is the text offered for choosing; url and title go into the metadata. The entries must
// keep the order of the enumeration behind sources.licence, whose value is used as the index.
struct Licence {
    const char* shown;
    const char* url;
    const char* title;
};
// As the portals recognise them: by the address of the legal code.
const Licence kLicences[] = {
    {"CC BY 4.0 (attribuzione)", "http://creativecommons.org/licenses/by/4.0/legalcode",
     "Creative Commons Attribution (CC-BY) 4.0 License"},
    {"CC0 1.0 (pubblico dominio)", "http://creativecommons.org/publicdomain/zero/1.0/legalcode",
     "Public Domain (CC0 1.0)"},
    {"CC BY-NC 4.0 (attribuzione, uso non commerciale)", "http://creativecommons.org/licenses/by-nc/4.0/legalcode",
     "Creative Commons Attribution Non Commercial (CC-BY-NC) 4.0 License"},
};
constexpr int kTermCount = int(std::size(kTerms));

// Exact, case-sensitive comparison. The row builder uses the result as an index without testing
// for -1, so a term passed there must be spelled as in kTerms.
int termIndex(const char* term)
{
    for (int i = 0; i < kTermCount; ++i)
        if (qstrcmp(kTerms[i], term) == 0)
            return i;
    return -1;
}

// What one row of the Italian table tells about a taxon, kept by name while the lots are written.
// author is already the one that fits the rank, species or subspecies.
struct Classification {
    QString phylum, classis, order, family, genus, species, subspecies, author;
};

QString text(const dbf::Table& table, int row, const char16_t* field)
{
    // A field the table does not have reads as empty, so a table with an older layout can still be
    // exported.
    const int index = table.fieldIndex(field);
    return index < 0 ? QString() : table.row(row).trimmed(index);
}

// One line of a tab-separated file: a tab or line break inside a value becomes a blank.
QString cell(QString value)
{
    // A run of breaks becomes a single blank: "a", carriage return, line feed, "b" gives "a b".
    // Without this a value could open an extra column or line, as the file has no quoting to
    // protect it.
    static const QRegularExpression breaks(QStringLiteral("[\\t\\r\\n]+"));
    return value.replace(breaks, QStringLiteral(" ")).trimmed();
}

// Tells a reader how to take occurrence.txt apart. Whatever it declares about encoding, separators
// and the header line has to agree with how buildDarwinCoreArchive() writes that file.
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
    // The attribute holds a backslash and a letter, not a real tab; the same goes for the line end
    // below.
    xml.writeAttribute(QStringLiteral("fieldsTerminatedBy"), QStringLiteral("\\t"));
    xml.writeAttribute(QStringLiteral("linesTerminatedBy"), QStringLiteral("\\n"));
    // Empty means that values are not quoted, which holds only because cell() removes tabs and
    // line breaks.
    xml.writeAttribute(QStringLiteral("fieldsEnclosedBy"), QString());
    // The one line skipped is the header of term names.
    xml.writeAttribute(QStringLiteral("ignoreHeaderLines"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("rowType"), QStringLiteral("http://rs.tdwg.org/dwc/terms/Occurrence"));
    xml.writeStartElement(QStringLiteral("files"));
    xml.writeTextElement(QStringLiteral("location"), QStringLiteral("occurrence.txt"));
    xml.writeEndElement();
    // The id points at column 0, which is also declared as occurrenceID in the first round of the
    // loop below.
    xml.writeEmptyElement(QStringLiteral("id"));
    xml.writeAttribute(QStringLiteral("index"), QStringLiteral("0"));
    for (int i = 0; i < kTermCount; ++i) {
        xml.writeEmptyElement(QStringLiteral("field"));
        xml.writeAttribute(QStringLiteral("index"), QString::number(i));
        xml.writeAttribute(QStringLiteral("term"), QStringLiteral("http://rs.tdwg.org/dwc/terms/")
                                                       + QString::fromLatin1(kTerms[i]));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

// Serves both as the title in the metadata and as collectionCode of the lots, so the two agree.
QString datasetTitle(const data::UserRecord& owner)
{
    return owner.name.isEmpty() ? QStringLiteral("Collezione entomologica")
                                : QStringLiteral("Collezione di ") + owner.name;
}

// A responsible party of the dataset: the collector who owns it. Of the
// address only the town and the province go out: the data are published.
void writeOwner(QXmlStreamWriter& xml, const QString& element, const CollectionSources& sources)
{
    const data::UserRecord& owner = sources.owner;
    xml.writeStartElement(element);
    if (owner.name.isEmpty()) {
        // EML wants a party to have a person, organisation or position name, so an owner without a
        // name is given as a position.
        xml.writeTextElement(QStringLiteral("positionName"), QStringLiteral("Proprietario della collezione"));
    } else {
        xml.writeStartElement(QStringLiteral("individualName"));
        xml.writeTextElement(QStringLiteral("surName"), owner.name);
        xml.writeEndElement();
    }
    // A province code not in the table gives an empty name and is then left out, rather than
    // published as a bare code.
    const QString province = sources.provinceNames.value(owner.province);
    // The address element is opened only when there is a town or a province to put in it.
    if (!owner.town.isEmpty() || !province.isEmpty()) {
        xml.writeStartElement(QStringLiteral("address"));
        if (!owner.town.isEmpty())
            xml.writeTextElement(QStringLiteral("city"), owner.town);
        if (!province.isEmpty()) {
            xml.writeTextElement(QStringLiteral("administrativeArea"), province);
            // The country is given only beside a province name that was found, since those names
            // are of Italian provinces; a town alone does not prove the country.
            xml.writeTextElement(QStringLiteral("country"), QStringLiteral("IT"));
        }
        xml.writeEndElement();
    }
    if (!owner.email.isEmpty())
        xml.writeTextElement(QStringLiteral("electronicMailAddress"), owner.email);
    xml.writeEndElement();
}

void writePara(QXmlStreamWriter& xml, const QString& element, const QString& text)
{
    xml.writeStartElement(element);
    xml.writeTextElement(QStringLiteral("para"), text);
    xml.writeEndElement();
}

// The dataset's metadata in EML 2.1.1, with what data portals require of it.
QByteArray emlXml(const CollectionSources& sources, int lots)
{
    const QString language = QStringLiteral("ita");
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    // Declared before the start element, the namespaces are written on the eml element itself,
    // where the prefixes are first used.
    xml.writeNamespace(QStringLiteral("eml://ecoinformatics.org/eml-2.1.1"), QStringLiteral("eml"));
    xml.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("xsi"));
    xml.writeStartElement(QStringLiteral("eml://ecoinformatics.org/eml-2.1.1"), QStringLiteral("eml"));
    xml.writeAttribute(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("schemaLocation"),
                       QStringLiteral("eml://ecoinformatics.org/eml-2.1.1 "
                                      "http://rs.gbif.org/schema/eml-gbif-profile/1.1/eml.xsd"));
    xml.writeAttribute(QStringLiteral("packageId"), QStringLiteral("vardelio-collez"));
    xml.writeAttribute(QStringLiteral("system"), QStringLiteral("Vardelio"));
    xml.writeAttribute(QStringLiteral("scope"), QStringLiteral("system"));
    xml.writeAttribute(QStringLiteral("xml:lang"), language);
    // The EML schema fixes the sequence of the children: title, creator, metadataProvider,
    // pubDate, language, abstract, intellectualRights, contact. Moving one of the calls below
    // makes the document invalid.
    xml.writeStartElement(QStringLiteral("dataset"));
    xml.writeStartElement(QStringLiteral("title"));
    xml.writeAttribute(QStringLiteral("xml:lang"), language);
    xml.writeCharacters(datasetTitle(sources.owner));
    xml.writeEndElement();
    writeOwner(xml, QStringLiteral("creator"), sources);
    writeOwner(xml, QStringLiteral("metadataProvider"), sources);
    xml.writeTextElement(QStringLiteral("pubDate"), sources.today.toString(Qt::ISODate));
    xml.writeTextElement(QStringLiteral("language"), language);
    // The leading " di " belongs to the name, so that the sentence of the abstract closes up
    // properly when there is no owner's name.
    const QString owner = sources.owner.name.isEmpty() ? QString() : QStringLiteral(" di ") + sources.owner.name;
    // The three texts are filled in by one call to arg, in a single pass; with chained calls a
    // percent sign and digit in the owner's name would be taken for a place marker.
    writePara(xml, QStringLiteral("abstract"),
              QStringLiteral("Lotti di esemplari della collezione entomologica privata%1, ciascuno con i suoi dati di "
                             "raccolta (luogo, coordinate, ambiente, metodo di cattura, data e raccoglitore) e la "
                             "classificazione del taxon: %2 lotti, esportati con Vardelio il %3.")
                  .arg(owner, QString::number(lots), sources.today.toString(QStringLiteral("dd/MM/yyyy"))));
    // The enumeration's value is the position in kLicences.
    const Licence& licence = kLicences[int(sources.licence)];
    xml.writeStartElement(QStringLiteral("intellectualRights"));
    xml.writeStartElement(QStringLiteral("para"));
    // Text and link in one line: indenting would put blanks into the sentence.
    xml.setAutoFormatting(false);
    xml.writeCharacters(QStringLiteral("I dati sono distribuiti con la licenza "));
    xml.writeStartElement(QStringLiteral("ulink"));
    xml.writeAttribute(QStringLiteral("url"), QLatin1String(licence.url));
    xml.writeTextElement(QStringLiteral("citetitle"), QLatin1String(licence.title));
    xml.writeEndElement();
    xml.writeCharacters(QStringLiteral("."));
    xml.writeEndElement();
    // Indenting resumes only after para is closed, so the sentence stays free of added blanks.
    xml.setAutoFormatting(true);
    xml.writeEndElement();
    writeOwner(xml, QStringLiteral("contact"), sources);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

} // namespace

// The names come in the order of kLicences, so a position in this list is the value that selects
// the same licence in emlXml().
QStringList datasetLicenceNames()
{
    QStringList names;
    for (const Licence& licence : kLicences)
        names << QString::fromUtf8(licence.shown);
    return names;
}

// The result keeps pointers to the tables, not copies, so the tables must stay open for as long as
// it is used. The licence is not set here and keeps its initial value until the caller chooses
// one.
CollectionSources collectionSources(const QString& appDir, const dbf::Table& collez, const dbf::Table& carabidae,
                                    const dbf::Table& comuni, const dbf::Table& user, const QDate& today)
{
    CollectionSources sources;
    sources.collez = &collez;
    sources.carabidae = &carabidae;
    sources.comuni = &comuni;
    sources.countryCodes = readCountryCodes(appDir);
    sources.provinceNames = data::shipped::readShippedPairs(appDir, data::shipped::kProvinceNamesFile);
    // Without a user record the owner is blank, and the export falls back to its wording for a
    // nameless collection.
    sources.owner = data::readUser(user).value_or(data::UserRecord{});
    sources.today = today;
    return sources;
}

QHash<QString, QString> readCountryCodes(const QString& appDir)
{
    return data::shipped::readShippedPairs(appDir, data::shipped::kCountryCodesFile);
}

// Works wholly in memory. sources.collez must be set, while carabidae and comuni may be null: the
// lots are then exported with the names and places they carry themselves, without the
// classification or the check of municipalities.
DarwinCoreArchive buildDarwinCoreArchive(const CollectionSources& sources)
{
    // The Italian rows by collection name: the lots name their taxon so.
    QHash<QString, Classification> taxa;
    if (sources.carabidae) {
        const dbf::Table& t = *sources.carabidae;
        for (int row = 0; row < t.rowCount(); ++row) {
            if (t.isDeleted(row))
                continue;
            Classification c{text(t, row, u"phylum"), text(t, row, u"classe"), text(t, row, u"ordine"),
                             text(t, row, u"famiglia"), text(t, row, u"genere"), text(t, row, u"specie"),
                             text(t, row, u"subsp"), QString()};
            // Without both names the row cannot form the name of a species, so no lot could be
            // matched to it.
            if (c.genus.isEmpty() || c.species.isEmpty())
                continue;
            // A subspecies takes autsubsp; if that is empty, the species' author in autspec stands
            // in for it. For a species both steps read autspec.
            c.author = c.subspecies.isEmpty() ? text(t, row, u"autspec") : text(t, row, u"autsubsp");
            if (c.author.isEmpty())
                c.author = text(t, row, u"autspec");
            // Keys are trimmed and upper case, and the lot's name is brought to the same form
            // before the search. When two rows give the same name, the first one in the table is
            // kept.
            const QString name = data::collectionName(c.genus, c.species, c.subspecies).trimmed().toUpper();
            if (!taxa.contains(name))
                taxa.insert(name, c);
        }
    }
    QSet<QString> municipalities; // "NAME|PROV" upper case, and "NAME|" for any province
    if (sources.comuni) {
        const dbf::Table& t = *sources.comuni;
        for (int row = 0; row < t.rowCount(); ++row)
            if (!t.isDeleted(row)) {
                // A row with Roma and RM adds "ROMA|RM" and "ROMA|". The second key lets a lot
                // without a province still be recognised.
                const QString name = text(t, row, u"citta").toUpper();
                municipalities.insert(name + u'|' + text(t, row, u"prov").toUpper());
                municipalities.insert(name + u'|');
            }
    }

    DarwinCoreArchive archive;
    QStringList header;
    for (const char* term : kTerms)
        header << QString::fromLatin1(term);
    // This is the single header line announced in meta.xml.
    QString occurrences = header.join(u'\t') + u'\n';
    const dbf::Table& lots = *sources.collez;
    // Separates a plain count from any other wording: "12" passes, "3 ex." and "2-3" do not.
    static const QRegularExpression plainNumber(QStringLiteral("^\\d+$"));
    for (int row = 0; row < lots.rowCount(); ++row) {
        if (lots.isDeleted(row))
            continue;
        // Every column starts empty, so a line has all its tabs whichever branches below leave a
        // term unset.
        std::vector<QString> values(static_cast<size_t>(kTermCount));
        // Values are placed by term name, so the order of the calls does not matter, and each
        // passes through cell() on its way in.
        const auto set = [&](const char* term, const QString& value) { values[size_t(termIndex(term))] = cell(value); };
        // A lot without its identifier (a table not yet upgraded) has no occurrenceID to give.
        const QString uuid = text(lots, row, u"uuid");
        set("occurrenceID", uuid.isEmpty() ? QString() : QStringLiteral("urn:uuid:") + uuid);
        set("basisOfRecord", QStringLiteral("PreservedSpecimen"));
        set("institutionCode", sources.owner.name);
        set("collectionCode", sources.owner.name.isEmpty() ? QString() : datasetTitle(sources.owner));
        set("catalogNumber", QString::number(lots.value(row, u"idcollez").toLongLong()));
        // The name goes out as the lot has it, even when the taxon is found in the Italian table
        // in different letter case.
        const QString name = text(lots, row, u"taxon");
        set("scientificName", name);
        set("kingdom", QStringLiteral("Animalia"));
        // A taxon found in the table supplies the full classification; an empty phylum or class is
        // filled with Arthropoda or Insecta, but an empty order or family stays empty.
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
            // A name not in the table is split at its blanks: "Carabus auratus honnorati" gives
            // genus, species and subspecies, with rank subspecies. Phylum, class, family and
            // author remain empty, as the lot does not carry them here.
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
        // Upper case serves both the look-up of the country code and the comparison with ITA. For
        // the province an empty country counts as Italy.
        const QString country = text(lots, row, u"stato").toUpper();
        set("countryCode", sources.countryCodes.value(country));
        set("stateProvince", text(lots, row, u"regione"));
        const QString province = text(lots, row, u"prov");
        // The province by its name; a code that names no Italian province stays as written.
        const bool italian = country.isEmpty() || country == QLatin1String("ITA");
        set("county", italian ? sources.provinceNames.value(province.toUpper(), province) : province);
        // The place goes into just one column: municipality if comuni knows it, otherwise
        // locality. With province RM the key is "ROMA|RM", so a Roma under another province is not
        // taken; with an empty province the key is "ROMA|", which matches in any.
        const QString place = text(lots, row, u"localita");
        const QString details = text(lots, row, u"etichetta");
        const bool municipality = !place.isEmpty()
                                  && municipalities.contains(place.toUpper() + u'|'
                                                             + (province.isEmpty() ? QString() : province.toUpper()));
        set("municipality", municipality ? place : QString());
        // An unrecognised place comes before the label's details, as in "Bosco Nero, radura"; a
        // recognised one is left out here because municipality already has it.
        QStringList locality;
        if (!municipality && !place.isEmpty())
            locality << place;
        if (!details.isEmpty())
            locality << details;
        set("locality", locality.join(QStringLiteral(", ")));
        // Zero for both stands for no coordinates, so 0 and 0 are not exported, while 0 and 9.5
        // are. Either value out of range drops the pair, and the datum is written only together
        // with it. Six decimals are always given: 45.5 becomes 45.500000.
        const double latitude = lots.value(row, u"coordlat").toDouble();
        const double longitude = lots.value(row, u"coordlong").toDouble();
        if ((latitude != 0 || longitude != 0) && qAbs(latitude) <= 90 && qAbs(longitude) <= 180) {
            set("decimalLatitude", QString::number(latitude, 'f', 6));
            set("decimalLongitude", QString::number(longitude, 'f', 6));
            set("geodeticDatum", QStringLiteral("WGS84"));
        }
        set("habitat", text(lots, row, u"ambiente"));
        set("samplingProtocol", text(lots, row, u"cattura"));
        // A count of digits only goes to individualCount as a number, so "007" becomes 7. Anything
        // else keeps its wording in organismQuantity, with the unit beside it; an empty count
        // leaves all three columns empty.
        const QString count = text(lots, row, u"numero");
        if (plainNumber.match(count).hasMatch())
            set("individualCount", QString::number(count.toLongLong()));
        else if (!count.isEmpty()) {
            set("organismQuantity", count);
            set("organismQuantityType", QStringLiteral("individuals"));
        }
        set("recordedBy", text(lots, row, u"legit"));
        // Only a date that is written but cannot be converted counts as unreadable; an empty one
        // does not. The lot is exported in either case, and the original wording stays in
        // verbatimEventDate.
        const QString written = text(lots, row, u"data");
        const QString iso = isoEventDate(written);
        if (iso.isEmpty() && !written.isEmpty())
            ++archive.unreadableDates;
        set("eventDate", iso);
        set("verbatimEventDate", written);
        // The values are already in the order of kTerms, so joining them lines up with the header.
        QStringList line(values.begin(), values.end());
        occurrences += line.join(u'\t') + u'\n';
        ++archive.lots;
    }

    // The entry names must match those given inside meta.xml, which refers to both occurrence.txt
    // and eml.xml.
    ZipArchive zip;
    zip.add(QStringLiteral("occurrence.txt"), occurrences.toUtf8());
    zip.add(QStringLiteral("meta.xml"), metaXml());
    // archive.lots has its final value only after the loop, and the abstract quotes it.
    zip.add(QStringLiteral("eml.xml"), emlXml(sources, archive.lots));
    archive.zip = zip.bytes();
    return archive;
}

DarwinCoreArchive writeDarwinCoreArchive(const CollectionSources& sources, const QString& path)
{
    // The whole archive is built before the target path is touched, so an error while building
    // leaves an existing file as it was.
    DarwinCoreArchive archive = buildDarwinCoreArchive(sources);
    platform::writeFileAtomically(path, archive.zip);
    return archive;
}

// The second number is part of the first: with 120 lots and 3 unreadable dates, all 120 are in the
// archive.
QString darwinCoreSummary(const DarwinCoreArchive& archive)
{
    return QStringLiteral("Lotti esportati: %1; date non interpretabili: %2").arg(archive.lots).arg(archive.unreadableDates);
}

} // namespace output
