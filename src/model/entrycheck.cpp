/*
 * Decides whether a value can be stored in a table field and, if not, words the refusal for the
 * user. checkEntry() splits the fields in two: text is tested for characters outside the code page
 * and for its length, while other values are encoded on trial into a scratch buffer and a failure
 * is explained by refusalOfValue(). Messages name the field through fieldLabel(), unless the
 * caller gives a label. Nothing here writes to a table, so a check can be repeated freely. Two
 * helpers for the sex signs stand apart from the check.
 */
#include "entrycheck.h"

#include "data/rules.h"
#include "platform/dbf/errors.h"

#include <QVarLengthArray>

namespace model {
namespace {

// The first character (a whole code point: an emoji is one) the code page cannot hold.
std::optional<QString> firstUnencodable(const QString& text, const dbf::CodePage& codePage)
{
    // The whole text is tried first, so the search by single characters runs only for a text that
    // fails.
    if (codePage.encode(text))
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond U+FFFF takes two UTF-16 units, a high surrogate and the one after it.
        // Tested singly, half an emoji would be reported instead of the emoji. A high surrogate at
        // the very end counts as one unit, which keeps the step within the text.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!codePage.encode(character))
            return character;
        i += length - 1;
    }
    return std::nullopt;
}

// Gives the character and its code point in at least four hex digits: ♂ becomes "♂" (U+2642), and
// code 101 is padded to U+0101. The code helps where the character itself is hard to see or to
// tell from another.
QString describe(const QString& character)
{
    const char32_t code = character.toUcs4().value(0);
    return QStringLiteral("\"%1\" (U+%2)").arg(character, QString::number(quint32(code), 16).rightJustified(4, u'0').toUpper());
}

// A value the field cannot take, in the user's words: the engine's own
// message names the table and the field.
QString refusalOfValue(const dbf::Field& field, const QVariant& value, const QString& label)
{
    // Called once encoding has failed, so only the reason is left to find. Types without a case of
    // their own are treated as numbers.
    switch (field.type) {
    case dbf::FieldType::Logical: return QStringLiteral("\"%1\" accetta solo sì o no.").arg(label);
    case dbf::FieldType::Date:
    case dbf::FieldType::DateTime: return QStringLiteral("\"%1\" non è una data valida.").arg(label);
    default: break;
    }
    bool number = false;
    if (value.typeId() == QMetaType::QString)
        value.toString().trimmed().replace(u',', u'.').toDouble(&number);
    else
        value.toDouble(&number);
    if (!number)
        return QStringLiteral("\"%1\" non è un numero valido.").arg(label);
    return QStringLiteral("\"%1\" non è un numero valido: %2 è troppo grande per il campo.")
        .arg(label, value.toString().trimmed());
}

} // namespace

QString fieldLabel(QStringView table, QStringView field)
{
    struct Label {
        const char16_t* table; // nullptr: both checklists
        const char16_t* field;
        const char16_t* label;
    };
    // The headers of the grids that show each table.
    static const Label labels[] = {
        {nullptr, u"in_coll", u"In coll."}, {nullptr, u"numero", u"N°"},    {nullptr, u"in_collm", u"♂"},
        {nullptr, u"in_collf", u"♀"},       {nullptr, u"offer", u"offro"},  {nullptr, u"collnote", u"Note"},
        {nullptr, u"famiglia", u"Famiglia"}, {nullptr, u"subfam", u"Sottofamiglia"},
        {nullptr, u"taxa", u"Genere (sottogen.)"}, {nullptr, u"taxon", u"Specie (+subsp)"},
        {nullptr, u"genere", u"Genere"},    {nullptr, u"subgen", u"Sottogenere"}, {nullptr, u"specie", u"Specie"},
        {nullptr, u"subsp", u"Sottospecie"}, {nullptr, u"autore", u"Autore"},
        {nullptr, u"autgen", u"Autore del genere"}, {nullptr, u"autsubg", u"Autore del sottogenere"},
        {nullptr, u"autspec", u"Autore della specie"}, {nullptr, u"autsubsp", u"Autore della sottospecie"},
        {nullptr, u"area", u"Area"},
        {u"carabidae", u"posiz", u"Posiz."}, {u"wcarabidae", u"posiz", u"Posiz"},
        // The lots of collez, by the headers of the specimen grids.
        {u"collez", u"taxon", u"Taxon"},    {u"collez", u"stato", u"Stato"},  {u"collez", u"regione", u"Regione"},
        {u"collez", u"prov", u"Prov"},      {u"collez", u"localita", u"Comune o Località"},
        {u"collez", u"etichetta", u"Dettagli località"}, {u"collez", u"coordlat", u"Latitud. N"},
        {u"collez", u"coordlong", u"Longit. E"}, {u"collez", u"data", u"Data"},
        {u"collez", u"ambiente", u"Ambiente"}, {u"collez", u"cattura", u"Mod.Cattura"},
        {u"collez", u"legit", u"legit"},    {u"collez", u"numero", u"Num."},  {u"collez", u"posiz", u"Posiz."},
    };
    // Entries without a table apply to the two checklists alone. So "numero" gives "N°" for
    // carabidae but "Num." for collez, whose own entry is the only one it can match.
    const bool checklist = table.compare(u"carabidae", Qt::CaseInsensitive) == 0
        || table.compare(u"wcarabidae", Qt::CaseInsensitive) == 0;
    for (const Label& entry : labels) {
        const bool forTable = entry.table ? table.compare(QStringView(entry.table), Qt::CaseInsensitive) == 0 : checklist;
        if (forTable && field.compare(QStringView(entry.field), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(entry.label);
    }
    return field.toString();
}

std::optional<QString> checkEntry(const dbf::Table& table, int field, const QVariant& value, const QString& label)
{
    const dbf::Field& f = table.schema().field(field);
    const QString name = label.isEmpty() ? fieldLabel(table.name(), f.name) : label;
    const bool text = f.type == dbf::FieldType::Char || f.type == dbf::FieldType::Memo;
    if (text) {
        const QString typed = value.toString();
        if (const std::optional<QString> bad = firstUnencodable(typed, table.codePage()))
            return QStringLiteral("Il carattere %1 non può essere scritto nel campo \"%2\".\n"
                                  "Il campo accetta solo le lettere e i segni dell'alfabeto latino "
                                  "occidentale (Windows-1252): sostituisci il carattere e riprova.")
                .arg(describe(*bad), name);
        // Trailing blanks are padding: the table drops them beyond the width.
        const qsizetype length = data::trimRight(typed).size();
        // Only character fields have this limit; a memo may be of any length. With a width of 5,
        // "abc" followed by four blanks counts as 3 and passes, while "abcdef" is refused with the
        // numbers 5 and 6 in the message.
        if (f.type == dbf::FieldType::Char && length > f.width)
            return QStringLiteral("Il testo è troppo lungo per il campo \"%1\": al massimo %2 caratteri (ne hai scritti %3).")
                .arg(name)
                .arg(f.width)
                .arg(length);
        return std::nullopt;
    }
    if (f.isMemo())
        return std::nullopt;
    // A trial run with the engine's encoder, so the check applies the encoder's own rules instead
    // of repeating them. The buffer needs exactly the field's width, and the bytes are thrown
    // away.
    QVarLengthArray<char, 256> scratch(f.width);
    try {
        dbf::encodeValue(f, value, table.codePage(), table.name(), scratch.data());
    } catch (const dbf::TableError&) {
        return refusalOfValue(f, value, name);
    }
    return std::nullopt;
}

// Finds the field by name and leaves the rest to the overload above; EditPath::write() comes in
// here, as its changes carry field names.
std::optional<QString> checkEntry(const dbf::Table& table, QStringView field, const QVariant& value,
                                  const QString& label)
{
    return checkEntry(table, table.requireField(field), value, label);
}

bool hasSexSigns(QStringView text)
{
    return text.contains(u'♂') || text.contains(u'♀');
}

// The text is taken by value, so the caller's string stays as it was. Each sign becomes one letter
// and the length does not change: "2♂ 1♀" gives "2m 1f".
QString sexSignsAsLetters(QString text)
{
    return text.replace(u'♂', u'm').replace(u'♀', u'f');
}

} // namespace model
