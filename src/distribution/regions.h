#pragma once
#include "platform/dbf/record.h"
#include "platform/dbf/table.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <span>

// The 20 Italian regions as the distribution map, its editor, the region
// filter, the new-taxon window and the specimen entry all name them.
namespace distribution {

// The four areas of the national checklist; each region belongs to one.
enum class MacroArea { North, South, Sicily, Sardinia };

struct Region {
    int number;                // 1-20, north to south, the islands last
    const char* caption;       // in the region filter list: "Valle d'Aosta", "Trentino A.A", ...
    const char* overlayCode;   // the map overlay is "Shape_" + overlayCode
    const char* labelCode;     // the "?" label is "lbl" + labelCode (differs for Campania)
    int firstClickArea;        // click areas "Command<first>" to "Command<last>"
    int lastClickArea;         // (Puglia has three)
    const char* presenceField; // field of carabidae: "valdao", "piem", ...
    MacroArea macroArea;

    QString captionText() const;
    QString field() const;
    QString overlayName() const;       // "Shape_Ao"
    QString labelName() const;         // "lblAo"
    QStringList clickAreaNames() const; // "Command1"; three names for Puglia
};

// All 20, in map order (Valle d'Aosta first, Sardegna last).
std::span<const Region> regions();

// Look-ups; nullptr when nothing matches. Names compare exactly (case included).
const Region* regionForField(QStringView presenceField);
const Region* regionForCaption(QStringView caption);
const Region* regionForClickArea(QStringView objectName); // "Command17" -> Puglia

// Entries of the region filter: a blank entry, then the 20 captions in alphabetical order.
QStringList regionFilterEntries();
// Presence field selected by a filter entry; empty for the blank entry or an unknown one.
QString fieldForFilterEntry(QStringView entry);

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
