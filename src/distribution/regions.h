#pragma once
#include "data/regions.h"
#include "platform/dbf/record.h"
#include "platform/dbf/table.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

// The region table is data::regions; this is what the distribution map, its
// editor, the region filter, the new-taxon window and the specimen entry build
// on it: presence values, the editor's cycle, the macro-area codes and the
// names of the map controls.
namespace distribution {

using MacroArea = data::regions::MacroArea;
using Region = data::regions::Region;

// All 20, in map order (Valle d'Aosta first, Sardegna last).
inline std::span<const Region> regions() { return data::regions::all(); }

// Look-ups; nullptr when nothing matches. Names compare exactly (case included).
inline const Region* regionForField(QStringView presenceField) { return data::regions::forField(presenceField); }
inline const Region* regionForCaption(QStringView caption) { return data::regions::forCaption(caption); }
const Region* regionForClickArea(QStringView objectName); // "Command17" -> Puglia

// Entries of the region filter: a blank entry, then the 20 captions in alphabetical order.
inline QStringList regionFilterEntries() { return data::regions::filterEntries(); }
// Presence field selected by a filter entry; empty for the blank entry or an unknown one.
inline QString fieldForFilterEntry(QStringView entry) { return data::regions::fieldForFilterEntry(entry); }

// Names of a region's controls on the map and in the editor.
QString overlayName(const Region& region);        // "Shape_Ao"
QString labelName(const Region& region);          // "lblAo"
QStringList clickAreaNames(const Region& region); // "Command1"; three names for Puglia

// Presence values of a region field.
inline constexpr char16_t kPresent[] = u"1";
inline constexpr char16_t kDoubtful[] = u"?";
enum class Presence { Absent, Present, Doubtful, Other };
// Trailing blanks are padding; any value but "1", "?" and blank is Other.
Presence presenceOf(QStringView value);
// Only "1" counts as present (region filter, new-for-region mark, macro-areas).
inline bool isPresent(QStringView value) { return presenceOf(value) == Presence::Present; }
// One click of the distribution editor: "1" -> "?" -> blank -> "1"; any other value stays.
QString nextPresence(QStringView value);

// Macro-area fields of carabidae and the code each holds when set.
QString macroAreaField(MacroArea area); // "nord", "sud", "sicil", "sard"
QString macroAreaCode(MacroArea area);  // "N", "S", "Si", "Sa"

// The macro-area codes of a distribution: an area's code when the taxon is
// present ("1") in at least one of its regions, else blank. Emilia Romagna
// counts in the south; the islands never set the south.
struct MacroAreaCodes {
    QString nord;
    QString sud;
    QString sicil;
    QString sard;

    bool operator==(const MacroAreaCodes&) const = default;
    // The four fields with their values, for a row write. The new-taxon window
    // writes only nord and sud (withIslands false), leaving sicil and sard blank.
    dbf::RowValues rowValues(bool withIslands = true) const;
};

// Presence value of a region's field, by field name.
using PresenceOf = std::function<QString(const QString& presenceField)>;
MacroAreaCodes macroAreaCodes(const PresenceOf& presence);
// From a record holding the 20 presence fields (a missing field counts as blank).
MacroAreaCodes macroAreaCodes(const dbf::RecordView& row);

} // namespace distribution
