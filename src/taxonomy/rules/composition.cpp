/*
 * Prepares the text an editing window is about to write and tests it against the table. The name
 * functions trim the parts, have the data layer compose taxa and taxon from them, and return field
 * and value pairs. The checkFits overloads take such pairs and end in a single loop that stops at
 * the first value the table cannot hold. The last three functions edit a stored taxon as plain
 * text, without its separate parts. Nothing here writes to a table or keeps state between calls.
 */
#include "taxonomy/rules/composition.h"

#include "data/rules.h"
#include "model/workinglist.h"
#include "taxonomy/rules/names.h"

namespace taxonomy::rules {
namespace {

// How a message names the value of a field.
QString subjectOf(const QString& field)
{
    static const std::pair<const char*, const char*> kSubjects[] = {
        {"taxon", "Il nome composto del taxon"},
        {"taxa", "Il nome composto di genere e sottogenere"},
        {"famiglia", "Il nome della famiglia"},
        {"subfam", "Il nome della sottofamiglia"},
        {"genere", "Il nome del genere"},
        {"subgen", "Il nome del sottogenere"},
        {"specie", "Il nome della specie"},
        {"subsp", "Il nome della sottospecie"},
        {"autgen", "L'autore del genere"},
        {"autsubg", "L'autore del sottogenere"},
        {"autspec", "L'autore della specie"},
        {"autsubsp", "L'autore della sottospecie"},
        {"autore", "L'autore"},
    };
    // The match ignores case, so a schema that spells its field names in capitals finds the same
    // subject.
    for (const auto& [name, subject] : kSubjects) {
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(subject);
    }
    // Fields outside the list still get a readable message, built from the field name itself.
    return QStringLiteral("Il testo del campo ") + field;
}

bool isComposed(const QString& field)
{
    return field.compare(u"taxon", Qt::CaseInsensitive) == 0 || field.compare(u"taxa", Qt::CaseInsensitive) == 0;
}

} // namespace

ComposedNames composeItalian(const ItalianNames& names)
{
    return {data::composeTaxa(names.genere, names.subgen),
            data::composeItalianTaxon(names.specie, names.autspec, names.subsp, names.autsubsp)};
}

ComposedNames composeWorld(const WorldNames& names)
{
    return {data::composeTaxa(names.genere, names.subgen),
            data::composeWorldTaxon(names.specie, names.subsp, names.autore)};
}

// Parts and composed fields come from the same names in one go, so a row written with these pairs
// cannot keep an old taxon beside new parts.
dbf::RowValues italianNameValues(const ItalianNames& names)
{
    const ComposedNames composed = composeItalian(names);
    return {{QStringLiteral("genere"), trimBlanks(names.genere)},
            {QStringLiteral("subgen"), trimBlanks(names.subgen)},
            {QStringLiteral("specie"), trimBlanks(names.specie)},
            {QStringLiteral("autspec"), trimBlanks(names.autspec)},
            {QStringLiteral("subsp"), trimBlanks(names.subsp)},
            {QStringLiteral("autsubsp"), trimBlanks(names.autsubsp)},
            {QStringLiteral("taxa"), composed.taxa},
            {QStringLiteral("taxon"), composed.taxon}};
}

dbf::RowValues worldNameValues(const WorldNames& names)
{
    const ComposedNames composed = composeWorld(names);
    return {{QStringLiteral("genere"), trimBlanks(names.genere)},
            {QStringLiteral("subgen"), trimBlanks(names.subgen)},
            {QStringLiteral("specie"), trimBlanks(names.specie)},
            {QStringLiteral("subsp"), trimBlanks(names.subsp)},
            {QStringLiteral("autore"), trimBlanks(names.autore)},
            {QStringLiteral("taxa"), composed.taxa},
            {QStringLiteral("taxon"), composed.taxon}};
}

// Works through the values in their given order, so that order decides which of several failures
// the user sees. Each value is first encoded, then measured, because the width limits the encoded
// bytes.
std::optional<Message> checkFits(const dbf::Schema& schema, const dbf::CodePage& codePage,
                                 const dbf::RowValues& values, const QString& authorBox)
{
    for (const auto& [name, value] : values) {
        const int index = schema.indexOf(name);
        // Values for fields this schema lacks, and values that are not strings, are passed over
        // without a message.
        if (index < 0 || value.typeId() != QMetaType::QString)
            continue;
        const dbf::Field& field = schema.field(index);
        const bool text = field.type == dbf::FieldType::Char || field.type == dbf::FieldType::Varchar;
        // Memos stay in the check for their characters, but the width test further down leaves
        // them out.
        if (!text && field.type != dbf::FieldType::Memo)
            continue;
        // Trailing blanks are padding: the table drops them beyond the width.
        const QString stored = trimRightBlanks(value.toString());
        QChar bad;
        const std::optional<QByteArray> bytes = codePage.encode(stored, &bad);
        if (!bytes) {
            return information(QStringLiteral("Carattere non ammesso"),
                               QStringLiteral("Il carattere «%1» non può essere registrato nella checklist:\n%2")
                                   .arg(bad, stored));
        }
        if (text && bytes->size() > field.width) {
            // With a taxon of 81 bytes in a field 65 wide, over is 16, the amount the user is told
            // to cut.
            const qsizetype over = bytes->size() - field.width;
            // Only taxon takes this form; taxa holds genus and subgenus, which shortening an
            // author would not help.
            if (!authorBox.isEmpty() && field.name.compare(u"taxon", Qt::CaseInsensitive) == 0)
                return information(QStringLiteral("Nome troppo lungo"),
                                   QStringLiteral("Il nome con l'autore è troppo lungo: accorciare \"%1\" di %2 %3")
                                       .arg(authorBox)
                                       .arg(over)
                                       .arg(over == 1 ? QStringLiteral("carattere") : QStringLiteral("caratteri")));
            QString message = QStringLiteral("%1 è troppo lungo: %2 caratteri, al massimo %3.\n%4")
                                  .arg(subjectOf(field.name))
                                  .arg(bytes->size())
                                  .arg(field.width)
                                  .arg(stored);
            if (isComposed(field.name))
                message += QStringLiteral("\n\nAbbreviare l'autore o i nomi.");
            return information(QStringLiteral("Nome troppo lungo"), message);
        }
    }
    return std::nullopt;
}

std::optional<Message> checkFits(const dbf::Table& table, const dbf::RowValues& values, const QString& authorBox)
{
    return checkFits(table.schema(), table.codePage(), values, authorBox);
}

// No author box is passed on, so a taxon that is too long gets the general message with its size
// and limit.
std::optional<Message> checkFits(const model::WorkingList& list, const dbf::RowValues& values)
{
    return checkFits(list.table(), values);
}

QString taxonWithNominotypical(QStringView taxon, QStringView species)
{
    // An empty taxon would leave "x " with its joining blank; the right trim makes it "x".
    return trimRightBlanks(trimBlanks(species) + u' ' + trimBlanks(taxon));
}

// A taxon of a single word has nothing after it, so the result is empty.
QString taxonWithoutFirstWord(QStringView taxon)
{
    const QString text = trimBlanks(taxon);
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? QString() : trimBlanks(QStringView(text).sliced(blank + 1));
}

// The comparison is case-sensitive, and an empty old name changes nothing.
QString taxonWithLeadingNameReplaced(QStringView taxon, QStringView oldName, QStringView newName)
{
    const QString text = trimBlanks(taxon);
    const QString old = trimBlanks(oldName);
    if (old.isEmpty() || !text.startsWith(old))
        return text;
    // The size test comes first: a taxon equal to the old name has no character at that position,
    // and becomes the new name alone.
    if (text.size() > old.size() && text[old.size()] != u' ')
        return text; // "xa Author" does not begin with the species "x"
    // The rest keeps its own leading blank: "x y Author" with "x" replaced by "z" joins "z" and "
    // y Author".
    return trimBlanks(newName) + QStringView(text).sliced(old.size()).toString();
}

} // namespace taxonomy::rules
