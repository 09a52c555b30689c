#include "entrycheck.h"

#include "data/rules.h"
#include "platform/dbf/errors.h"

#include <QVarLengthArray>

namespace model {
namespace {

// The first character (a whole code point: an emoji is one) the code page cannot hold.
std::optional<QString> firstUnencodable(const QString& text, const dbf::CodePage& codePage)
{
    if (codePage.encode(text))
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!codePage.encode(character))
            return character;
        i += length - 1;
    }
    return std::nullopt;
}

QString describe(const QString& character)
{
    const char32_t code = character.toUcs4().value(0);
    return QStringLiteral("\"%1\" (U+%2)").arg(character, QString::number(quint32(code), 16).rightJustified(4, u'0').toUpper());
}

} // namespace

QString fieldLabel(QStringView field)
{
    static const struct {
        const char16_t* field;
        const char16_t* label;
    } labels[] = {
        {u"in_coll", u"In coll."}, {u"numero", u"N°"},      {u"in_collm", u"♂"},
        {u"in_collf", u"♀"},       {u"posiz", u"Posiz."},   {u"offer", u"offro"},
        {u"collnote", u"Note"},
        // The lots of collez, by the headers of the specimen grids.
        {u"stato", u"Stato"},      {u"regione", u"Regione"}, {u"prov", u"Prov"},
        {u"localita", u"Comune o Località"}, {u"etichetta", u"Dettagli località"},
        {u"coordlat", u"Latitud. N"}, {u"coordlong", u"Longit. E"}, {u"data", u"Data"},
        {u"ambiente", u"Ambiente"}, {u"cattura", u"Mod.Cattura"},
    };
    for (const auto& entry : labels)
        if (field.compare(QStringView(entry.field), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(entry.label);
    return field.toString();
}

std::optional<QString> checkEntry(const dbf::Table& table, int field, const QVariant& value)
{
    const dbf::Field& f = table.schema().field(field);
    const QString label = fieldLabel(f.name);
    const bool text = f.type == dbf::FieldType::Char || f.type == dbf::FieldType::Memo;
    if (text) {
        const QString typed = value.toString();
        if (const std::optional<QString> bad = firstUnencodable(typed, table.codePage()))
            return QStringLiteral("Il carattere %1 non può essere scritto nel campo \"%2\".\n"
                                  "Il campo accetta solo le lettere e i segni dell'alfabeto latino "
                                  "occidentale (Windows-1252): sostituisci il carattere e riprova.")
                .arg(describe(*bad), label);
        // Trailing blanks are padding: the table drops them beyond the width.
        const qsizetype length = data::trimRight(typed).size();
        if (f.type == dbf::FieldType::Char && length > f.width)
            return QStringLiteral("Il testo è troppo lungo per il campo \"%1\": al massimo %2 caratteri (ne hai scritti %3).")
                .arg(label)
                .arg(f.width)
                .arg(length);
        return std::nullopt;
    }
    if (f.isMemo())
        return std::nullopt;
    QVarLengthArray<char, 256> scratch(f.width);
    try {
        dbf::encodeValue(f, value, table.codePage(), table.name(), scratch.data());
    } catch (const dbf::TableError& error) {
        return QStringLiteral("Il valore non può essere scritto nel campo \"%1\": %2").arg(label, error.message());
    }
    return std::nullopt;
}

std::optional<QString> checkEntry(const dbf::Table& table, QStringView field, const QVariant& value)
{
    return checkEntry(table, table.requireField(field), value);
}

bool hasSexSigns(QStringView text)
{
    return text.contains(u'♂') || text.contains(u'♀');
}

QString sexSignsAsLetters(QString text)
{
    return text.replace(u'♂', u'm').replace(u'♀', u'f');
}

} // namespace model
