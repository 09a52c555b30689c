#include "columnmapping.h"

#include <QCryptographicHash>
#include <QHash>

namespace collection {

namespace {

struct Known {
    LotColumn column;
    const char* name;     // as the mapping list shows it, and its stable name in the settings
    const char* headers;  // the headers that feed it, folded, separated by "|"
};

// clang-format off
constexpr Known kKnown[] = {
    {LotColumn::Taxon, "Taxon", "taxon|scientificname|nomescientifico|nomedicollezione"},
    {LotColumn::Genus, "Genere", "genus|genere"},
    {LotColumn::Species, "Specie (epiteto)", "specificepithet|epitetospecifico|specie"},
    {LotColumn::Subspecies, "Sottospecie", "infraspecificepithet|subsp|sottospecie|subspecies"},
    {LotColumn::Order, "Ordine", "ordine|order"},
    {LotColumn::StateName, "Stato", "country|stato|nazione|paese"},
    {LotColumn::StateCode, "Codice dello stato", "countrycode|codicestato|extsigla"},
    {LotColumn::Region, "Regione", "regione|stateprovince|region"},
    {LotColumn::Province, "Provincia", "prov|provincia|county|siglaprovincia"},
    {LotColumn::Municipality, "Comune", "comune|municipality|citta"},
    {LotColumn::Locality, "Località", "localita|locality|loc"},
    {LotColumn::Details, "Dettagli sulla località", "etichetta|dettaglisullalocalita|dettagli|locationremarks|verbatimlocality"},
    {LotColumn::Latitude, "Latitudine", "coordlat|latitudine|lat|decimallatitude"},
    {LotColumn::Longitude, "Longitudine", "coordlong|longitudine|long|lon|decimallongitude"},
    {LotColumn::Habitat, "Ambiente di cattura", "ambiente|ambientedicattura|habitat"},
    {LotColumn::CaptureMethod, "Modalità di cattura", "cattura|modalitadicattura|samplingprotocol"},
    {LotColumn::Number, "N° di esemplari", "numero|nes|nesemplari|numerodiesemplari|individualcount|totale|tot|n"},
    {LotColumn::Date, "Data", "data|datadiraccolta|eventdate|date"},
    {LotColumn::VerbatimDate, "Data come scritta", "verbatimeventdate"},
    {LotColumn::Collector, "Legit", "legit|recordedby|raccoglitore|leg"},
    {LotColumn::Box, "Scatola", "posiz|scatola|box"},
    {LotColumn::Identifier, "Identificatore del lotto", "uuid|occurrenceid|identificatore"},
    {LotColumn::Quantity, "Quantità di esemplari", "organismquantity|quantita"},
    {LotColumn::Males, "♂", "incollm|maschi|m|males"},
    {LotColumn::Females, "♀", "incollf|femmine|f|females"},
};
// clang-format on

// Lower case, without accents, blanks, punctuation or a term's namespace.
QString folded(QString header)
{
    const qsizetype slash = std::max(header.lastIndexOf(u'/'), header.lastIndexOf(u':'));
    if (slash >= 0 && header.startsWith(QLatin1String("http")))
        header = header.mid(slash + 1);
    QString out;
    for (QChar c : header.normalized(QString::NormalizationForm_D))
        if (c.isLetterOrNumber())
            out += c.toLower();
    return out;
}

const QHash<QString, LotColumn>& knownHeaders()
{
    static const QHash<QString, LotColumn> known = [] {
        QHash<QString, LotColumn> hash;
        for (const Known& k : kKnown)
            for (const QString& header : QString::fromLatin1(k.headers).split(u'|'))
                hash.insert(header, k.column);
        return hash;
    }();
    return known;
}

} // namespace

QString lotColumnName(LotColumn column) { return QString::fromUtf8(kKnown[int(column)].name); }

ColumnMapping automaticMapping(const QStringList& headers)
{
    ColumnMapping mapping(size_t(headers.size()));
    bool taken[kLotColumnCount] = {};
    for (qsizetype i = 0; i < headers.size(); ++i) {
        const QString header = headers[i].trimmed();
        const QString key = header == u"♂" ? QStringLiteral("m") : header == u"♀" ? QStringLiteral("f") : folded(header);
        const auto found = knownHeaders().constFind(key);
        if (found == knownHeaders().constEnd() || taken[int(found.value())])
            continue;
        taken[int(found.value())] = true;
        mapping[size_t(i)] = found.value();
    }
    return mapping;
}

QString mappingKey(const QStringList& headers)
{
    const QByteArray joined = headers.join(u'\x1f').toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(joined, QCryptographicHash::Sha1).toHex().left(16));
}

QString mappingText(const ColumnMapping& mapping)
{
    QStringList parts;
    for (size_t i = 0; i < mapping.size(); ++i)
        if (mapping[i])
            parts << QStringLiteral("%1:%2").arg(i).arg(int(*mapping[i]));
    return parts.join(u',');
}

std::optional<ColumnMapping> mappingFromText(const QString& text, qsizetype columns)
{
    ColumnMapping mapping(static_cast<size_t>(columns));
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        const QStringList pair = part.split(u':');
        bool columnRead = false, fieldRead = false;
        const int column = pair.value(0).toInt(&columnRead);
        const int field = pair.value(1).toInt(&fieldRead);
        if (pair.size() != 2 || !columnRead || !fieldRead || column < 0 || column >= columns || field < 0
            || field >= kLotColumnCount)
            return std::nullopt;
        mapping[size_t(column)] = LotColumn(field);
    }
    return mapping;
}

std::optional<int> columnOf(const ColumnMapping& mapping, LotColumn field)
{
    for (size_t i = 0; i < mapping.size(); ++i)
        if (mapping[i] == field)
            return int(i);
    return std::nullopt;
}

} // namespace collection
