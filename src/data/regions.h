#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>
#include <span>

// The 20 Italian regions, held once: the checklist layout, the shipped data
// builder, the region filter, the distribution map and its editor, the
// new-taxon window and the specimen entry all read this table.
namespace data::regions {

// The four areas of the national checklist; each region belongs to one.
enum class MacroArea { North, South, Sicily, Sardinia };

struct Region {
    int number;                // 1-20, north to south, the islands last (map order)
    const char* caption;       // in the region filter list: "Valle d'Aosta", "Trentino A.A", ...
    const char* overlayCode;   // the map overlay is "Shape_" + overlayCode
    const char* labelCode;     // the "?" label is "lbl" + labelCode (differs for Campania)
    int firstClickArea;        // click areas "Command<first>" to "Command<last>"
    int lastClickArea;         // (Puglia has three)
    const char* presenceField; // field of carabidae: "valdao", "piem", ...
    MacroArea macroArea;
    const char* mapId;         // id of its outline in the shipped map images/italy.svg
    const char* listName;      // as the municipality list that comuni and province come from spells it
    int column;                // place of its presence field among the 20 of the carabidae layout (1-20)

    QString captionText() const;
    QString field() const;
    // The name that province.regione and collez.regione hold: the Italian part
    // of the list name ("Valle d'Aosta", "Trentino-Alto Adige").
    QString storedName() const;
};

// All 20, in map order (Valle d'Aosta first, Sardegna last).
std::span<const Region> all();

// Look-ups; nullptr when nothing matches. Names compare exactly (case included).
const Region* forField(QStringView presenceField);
const Region* forCaption(QStringView caption);
const Region* forMapId(QStringView mapId);
const Region* forListName(QStringView listName);

// The 20 presence fields in map order.
QStringList presenceFields();

// Entries of the region filter: a blank entry, then the 20 captions in alphabetical order.
QStringList filterEntries();
// Presence field selected by a filter entry; empty for the blank entry or an unknown one.
QString fieldForFilterEntry(QStringView entry);

} // namespace data::regions
