#pragma once
#include "taxonomy/rules/forbiddennames.h"
#include "taxonomy/rules/message.h"
#include "taxonomy/rules/names.h"

#include "platform/dbf/record.h"

#include <QString>
#include <optional>

// The checks of the name boxes of the editing windows, as decisions a window
// carries out: what to show, what the box holds afterwards, what the hint line says.
namespace taxonomy::rules {

inline constexpr char kForbiddenNameTitle[] = "Nome non ammesso";
inline constexpr char kForbiddenNameText[] = "Nome non utilizzabile; già presente nello stesso genere";
inline constexpr char kSpeciesHintForbidden[] = "ATTENZIONE: nome già presente nel genere";
inline constexpr char kSubspeciesHintForbidden[] = "Nome non consentito, già presente nel genere";
inline constexpr char kEmptySpeciesText[] = "Nome della specie non valido";
inline constexpr char kEmptySubspeciesText[] = "Nome della sottospecie non valido";
inline constexpr char kEmptyNameTitle[] = "Errore";

// A new species or subspecies name (new-taxon windows) or a new species name
// (renaming windows), once confirmed.
struct NewNameCheck {
    QString value;                  // what the box holds now: the name in lower case, or empty when refused
    std::optional<Message> message; // shown when the name is refused
    bool refused() const { return message.has_value(); }
    // On a refusal the window also closes its forbidden-name list and keeps the focus in the box.
};
// trim: whether the box also trims the value (the renaming windows do).
NewNameCheck checkNewName(QStringView typed, const ForbiddenNameList& forbidden, Trim trim = Trim::No);

// The species or subspecies box of a modify window, once confirmed.
struct ModifyNameCheck {
    QString value;                  // what the box holds now
    std::optional<Message> message; // shown first, when the name is empty
    std::optional<QString> hint;    // new text of the hint line (empty text clears it); nullopt leaves it
    bool restored = false;          // the box went back to the value it had on getting the focus
};
enum class NameRank { Species, Subspecies };
// An empty name is refused with a message and the box returns to its value on
// focus. Otherwise the name is lower-cased and trimmed and the hint line
// cleared; a forbidden species name stays with a warning on the hint line, a
// forbidden subspecies name is refused and the box returns to its value on focus.
ModifyNameCheck checkModifyName(NameRank rank, QStringView typed, QStringView valueOnFocus,
                                const ForbiddenNameList& forbidden);

// A modify window does not rename a species that has subspecies rows: its
// species box is disabled with this tooltip, and the species renaming window does it.
struct SpeciesLock {
    bool locked = false;
    QString tooltip; // empty when not locked
};
inline constexpr char kSpeciesLockTooltip[] =
    "Specie non monotipica; per cambiare nome \nusare la procedura di cambio nome.";
// Locked when the checklist (table or working list) holds more than one row
// whose genus and species equal the given ones (trailing blanks ignored);
// deleted rows do not count.
SpeciesLock speciesLock(const dbf::RecordSource& checklist, QStringView genus, QStringView species);

} // namespace taxonomy::rules
