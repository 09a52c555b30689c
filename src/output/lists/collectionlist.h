#pragma once
#include "platform/dbf/table.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace output {

// The filters of the collection list; an empty text sets no condition.
struct LotFilter {
    QString state;    // stato begins with it
    QString region;   // regione begins with it, ignoring case
    QString province; // prov begins with it
    QString words;    // occur in the locality and its details, read as one text
    bool onlyNew = false; // only lots marked "!" (new for the region)
};

// The parts a lot's lines carry; the taxon line is always written.
struct LotColumns {
    bool state = true;
    bool region = true;
    bool province = true;
    bool locality = true;
    bool details = true;
    bool number = false;
    bool collector = false;
};

// The collection list over the lots of collez (every order, deleted lots
// left out): the choices of its filter lists, the selection and the lines
// of the saved and the printed list. The table is only read.
class CollectionList {
public:
    explicit CollectionList(const dbf::Table& collez);

    // The distinct values of the lots, ascending, empty values left out.
    QStringList states() const { return distinct(stato_); }
    QStringList regions() const { return distinct(regione_); }
    QStringList provinces() const { return distinct(prov_); }

    // The lots passing every condition, in taxon order (table rows); the
    // typed texts are matched as data.
    void select(const LotFilter& filter);
    const std::vector<int>& selection() const { return selection_; }
    // What the saved file's "Filtri: " line tells of the filter; empty when none is set.
    static QString describe(const LotFilter& filter);

    // The lines of one lot: taxon, location and data lines (each left out
    // when it would hold only blanks), then an empty line.
    QStringList lotLines(int tableRow, const LotColumns& columns) const;
    // A saved list: the title line (an empty line when appending), the rule,
    // the filter line when a filter is set, then the lots of the selection.
    QStringList fileLines(const QString& title, bool appending, const QString& filters,
                          const LotColumns& columns) const;
    // On paper only the lots.
    QStringList printLines(const LotColumns& columns) const;

private:
    QStringList distinct(int field) const;
    bool passes(const dbf::RecordView& lot, const LotFilter& filter) const;

    const dbf::Table& collez_;
    int taxon_, stato_, regione_, prov_, localita_, etichetta_, numero_, legit_, notyet_;
    std::vector<int> selection_;
};

} // namespace output
