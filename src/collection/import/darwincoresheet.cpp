#include "darwincoresheet.h"

#include <QMap>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace collection {

namespace {

// meta.xml writes a tab as "\t".
QString unescaped(QString text)
{
    return text.replace(QLatin1String("\\t"), QLatin1String("\t")).replace(QLatin1String("\\n"), QLatin1String("\n"));
}

QString termName(const QString& term)
{
    const qsizetype cut = std::max(term.lastIndexOf(u'/'), term.lastIndexOf(u':'));
    return cut >= 0 ? term.mid(cut + 1) : term;
}

SheetRefusal noCore()
{
    return SheetRefusal{QStringLiteral("L'archivio non contiene un archivio Darwin Core leggibile (meta.xml e il suo file dei dati).")};
}

} // namespace

ImportSheet readDarwinCoreArchive(const platform::ZipReader& archive)
{
    const std::optional<QByteArray> meta = archive.read(QStringLiteral("meta.xml"));
    if (!meta)
        throw noCore();
    QXmlStreamReader xml(*meta);
    QString location, delimiter = QStringLiteral("\t"), quote, encoding = QStringLiteral("UTF-8");
    int headerLines = 0;
    QMap<int, QString> terms;
    bool inCore = false, inLocation = false, done = false;
    while (!xml.atEnd() && !done) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            const auto attributes = xml.attributes();
            if (name == u"core") {
                inCore = true;
                if (attributes.hasAttribute(QLatin1String("fieldsTerminatedBy")))
                    delimiter = unescaped(attributes.value(QLatin1String("fieldsTerminatedBy")).toString());
                quote = attributes.value(QLatin1String("fieldsEnclosedBy")).toString();
                if (attributes.hasAttribute(QLatin1String("encoding")))
                    encoding = attributes.value(QLatin1String("encoding")).toString();
                headerLines = attributes.value(QLatin1String("ignoreHeaderLines")).toInt();
            } else if (inCore && name == u"location")
                inLocation = true;
            else if (inCore && name == u"field" && attributes.hasAttribute(QLatin1String("index")))
                terms.insert(attributes.value(QLatin1String("index")).toInt(), termName(attributes.value(QLatin1String("term")).toString()));
        } else if (xml.isCharacters() && inLocation && location.isEmpty())
            location = xml.text().toString().trimmed();
        else if (xml.isEndElement()) {
            if (xml.name() == u"location")
                inLocation = false;
            else if (xml.name() == u"core")
                done = true;
        }
    }
    if (xml.hasError() || location.isEmpty() || terms.isEmpty() || delimiter.size() != 1)
        throw noCore();
    const std::optional<QByteArray> core = archive.read(location);
    if (!core)
        throw noCore();
    QString text;
    if (encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
        text = decodeSheetText(*core);
    else {
        QStringDecoder decoder(encoding.toLatin1().constData());
        text = decoder.isValid() ? decoder.decode(*core) : decodeSheetText(*core);
    }
    if (quote.isEmpty()) // no quoting: a quote mark is a character like any other
        text.replace(u'"', QChar(0xE000));
    // The columns headed by their terms, in place of the file's own header lines.
    QStringList headers;
    for (int i = 0; i <= terms.lastKey(); ++i)
        headers << terms.value(i, QStringLiteral("colonna %1").arg(i + 1));
    qsizetype body = 0;
    for (int line = 0; line < headerLines && body >= 0; ++line) {
        body = text.indexOf(u'\n', body);
        if (body >= 0)
            ++body;
    }
    if (body < 0)
        throw SheetRefusal{QStringLiteral("L'archivio Darwin Core non contiene lotti: il suo file dei dati ha solo le intestazioni.")};
    ImportSheet sheet = readDelimitedText(headers.join(delimiter.front()) + u'\n' + text.mid(body), delimiter.front());
    if (quote.isEmpty())
        for (QStringList& row : sheet.rows)
            for (QString& cell : row)
                cell.replace(QChar(0xE000), u'"');
    return sheet;
}

} // namespace collection
