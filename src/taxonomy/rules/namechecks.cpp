/*
 * Decides what the name boxes of the editing windows hold and show after a value is confirmed,
 * without showing anything itself. Typed names go through speciesNameAsTyped before the lookup in
 * the forbidden list, and the outcome comes back as a plain result for the caller to carry out.
 * The species lock is separate and only counts rows.
 */
#include "taxonomy/rules/namechecks.h"

#include "taxonomy/rules/names.h"

#include <stdexcept>

namespace taxonomy::rules {

NewNameCheck checkNewName(QStringView typed, const ForbiddenNameList& forbidden, Trim trim)
{
    const QString name = speciesNameAsTyped(typed, trim);
    if (forbidden.contains(name))
        return {QString(), information(QString::fromUtf8(kForbiddenNameTitle), QString::fromUtf8(kForbiddenNameText))};
    return {name, std::nullopt};
}

ModifyNameCheck checkModifyName(NameRank rank, QStringView typed, QStringView valueOnFocus,
                                const ForbiddenNameList& forbidden)
{
    ModifyNameCheck check;
    const QString name = speciesNameAsTyped(typed, Trim::Yes);
    if (name.isEmpty()) {
        const char* text = rank == NameRank::Species ? kEmptySpeciesText : kEmptySubspeciesText;
        check.message = information(QString::fromUtf8(kEmptyNameTitle), QString::fromUtf8(text));
        check.value = valueOnFocus.toString();
        check.restored = true;
        return check;
    }
    check.value = name;
    // A hint that is set but empty tells the window to clear the line; the empty-name return above
    // leaves it unset, so there the line stays as it is.
    check.hint = QString();
    if (!forbidden.contains(name))
        return check;
    if (rank == NameRank::Species) {
        check.hint = QString::fromUtf8(kSpeciesHintForbidden);
    } else {
        check.hint = QString::fromUtf8(kSubspeciesHintForbidden);
        check.value = valueOnFocus.toString();
        check.restored = true;
    }
    return check;
}

SpeciesLock speciesLock(const dbf::RecordSource& checklist, QStringView genus, QStringView species)
{
    // With no row there is no record to take the schema from, and no species to lock.
    if (checklist.rowCount() == 0)
        return {};
    const dbf::Schema& schema = checklist.row(0).schema();
    const int genere = schema.indexOf(u"genere");
    const int specie = schema.indexOf(u"specie");
    if (genere < 0 || specie < 0)
        throw std::invalid_argument("checklist lacks genere or specie");
    // Counting stops at two, which settles it: a species row with one subspecies row locks, a lone
    // row does not.
    int rows = 0;
    for (int row = 0; row < checklist.rowCount() && rows < 2; ++row) {
        const dbf::RecordView view = checklist.row(row);
        if (!view.isDeleted() && namesEqual(view.text(genere), genus) && namesEqual(view.text(specie), species))
            ++rows;
    }
    if (rows < 2)
        return {};
    return {true, QString::fromUtf8(kSpeciesLockTooltip)};
}

} // namespace taxonomy::rules
