/*
 * Turns the application's present table layouts into the forms the options ask for. Each public
 * function starts from a full layout, then drops, narrows or replaces fields by name, so with no
 * option set the layout comes back unchanged. A name the layout lacks is passed over without
 * error, and the remaining fields keep their order.
 */
#include "layoutvariants.h"

#include "data/layouts.h"

#include <algorithm>

namespace data::generator {
namespace {

using Fields = std::vector<dbf::Field>;

void drop(Fields& fields, const char* name)
{
    std::erase_if(fields, [&](const dbf::Field& f) { return f.name == QLatin1String(name); });
}

// Shrinks but does not widen: a field of width 3 stays at 3 when 4 is asked for.
void narrow(Fields& fields, const char* name, int width)
{
    for (dbf::Field& f : fields)
        if (f.name == QLatin1String(name) && f.width > width)
            f.width = width;
}

// Overwrites the whole field, type and width included, at its old position.
void replace(Fields& fields, const dbf::Field& field)
{
    for (dbf::Field& f : fields)
        if (f.name == field.name)
            f = field;
}

} // namespace

std::vector<dbf::Field> italianFields(const Options& options)
{
    Fields fields = carabidaeLayout();
    // Dropping wins: with noIdcarab and textIdcarab both set, the column is gone and the text form
    // is not applied.
    if (options.noIdcarab)
        drop(fields, "idcarab");
    else if (options.textIdcarab)
        replace(fields, dbf::Field::character(QStringLiteral("idcarab"), 10));
    if (options.narrowFields) {
        narrow(fields, "posiz", 4);
        narrow(fields, "subsp", 18);
        narrow(fields, "famiglia", 15);
        narrow(fields, "taxon", 60);
    }
    if (options.missingColumns) {
        drop(fields, "waiting");
        drop(fields, "tribu");
        drop(fields, "synonim");
    }
    return fields;
}

std::vector<dbf::Field> worldFields(const Options& options)
{
    Fields fields = wcarabidaeLayout();
    if (options.noIdwcarab)
        drop(fields, "idwcarab");
    if (options.narrowFields) {
        narrow(fields, "posiz", 4);
        narrow(fields, "subsp", 18);
    }
    if (options.missingColumns) {
        drop(fields, "waiting");
        drop(fields, "synonim");
    }
    return fields;
}

std::vector<dbf::Field> collezFields(const Options& options)
{
    Fields fields = collezLayout();
    if (options.narrowFields)
        narrow(fields, "data", 10);
    if (options.collezNoPosiz)
        drop(fields, "posiz");
    if (options.collezNoOrdine)
        drop(fields, "ordine");
    if (options.collezNoUuid)
        drop(fields, "uuid");
    return fields;
}

} // namespace data::generator
