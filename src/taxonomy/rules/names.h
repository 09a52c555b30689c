#pragma once
#include <QString>
#include <QStringView>

// How the editing windows case, trim and compare taxon names.
namespace taxonomy::rules {

// Widths the editing windows accept in their boxes.
namespace typed {
inline constexpr int kName = 20;          // genus, subgenus, species
inline constexpr int kSubspecies = 18;
inline constexpr int kItalianAuthor = 60; // new Italian taxon, renaming
inline constexpr int kModifyAuthor = 40;  // author box of the Italian modify window
inline constexpr int kWorldAuthor = 50;
inline constexpr int kNewGenus = 34;      // genus and subgenus boxes of the genus creation window
} // namespace typed

// Blanks (not other white space) removed at both ends, or at the end only.
QString trimBlanks(QStringView text);
QString trimRightBlanks(QStringView text);

// Proper-name capitalisation: the first character of every blank-separated
// word upper case, every other character lower case ("d'ORBIGNY" -> "D'orbigny").
QString properCase(QStringView text);

// Typed species and subspecies names are stored in lower case; trimmed when the box trims.
enum class Trim { No, Yes };
QString speciesNameAsTyped(QStringView typed, Trim trim = Trim::Yes);
// New genus and subgenus names are capitalised as proper names (and trimmed when the box trims).
QString genusNameAsTyped(QStringView typed, Trim trim = Trim::Yes);
// Whether a name box would accept the text: letters only (an empty text passes).
bool isLettersOnly(QStringView text);

// The comparisons of the editing windows, always on names with trailing blanks
// removed and case-sensitive.
bool namesEqual(QStringView a, QStringView b);
// The stored name starts with the given one; an empty given name matches every stored name.
bool nameBeginsWith(QStringView stored, QStringView given);
// The form of counts and lists built by a query: either name starts with the other.
bool namesQueryMatch(QStringView a, QStringView b);

// The nominotypical subspecies repeats the species name.
bool isNominotypical(QStringView species, QStringView subspecies);

} // namespace taxonomy::rules
