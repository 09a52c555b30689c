#pragma once
#include "alignment.h"
#include "editpath.h"
#include "editresult.h"
#include "filters.h"
#include "rowselection.h"
#include "tabledigest.h"
#include "workinglist.h"

#include "platform/dbf/table.h"

#include <QString>
#include <memory>
#include <optional>

namespace model {


// One checklist table with its working list: the parts that the Italian and
// the world side share (rebuild mechanics, counters, current row, orderings,
// the writes of an edit).
class Checklist {
public:
    virtual ~Checklist();
    Checklist(const Checklist&) = delete;
    Checklist& operator=(const Checklist&) = delete;

    dbf::Table& table() { return *table_; }
    WorkingList& list() { return list_; }
    const WorkingList& list() const { return list_; }
    TableDigest& digest() { return digest_; }
    EditPath& edits() { return edits_; }

    // The counters of the grid page: Text1 (rows with a taxon) and Text2 (specimens).
    int taxonCount() const { return taxonCount_; }
    const QString& specimenCount() const { return specimenCount_; }

    // The current row of the working list (-1 when the list is empty).
    int current() const { return list_.current(); }
    bool currentHasTaxon() const;
    // The table row the current row shows; -1 when none.
    int currentTableRow() const;
    // First table row, not deleted, with the key; -1 when none.
    int tableRowOfKey(qint64 key) const;
    // The table row a list row shows.
    int tableRowOf(int row) const { return list_.tableRow(row); }
    Side side() const { return side_; }
    // The current taxon as the undo notices name it.
    QString currentTaxonText() const;

    // A name field of the table was changed from outside: the next rebuild
    // sorts the table again.
    void noteTableChanged() { digest_.noteChanged(); }
    // Rows came into the list or left it without a rebuild (an append, a
    // deletion, their undo and redo): the counters follow.
    void rowsCameOrWent(int taxa);

    // The classification choices and the search text. Each choice resets the
    // levels below it; none rebuilds: the window runs rebuild() when the panel says so.
    void setFamily(const QString& family);
    void setSubfamily(const QString& subfamily);
    void setGenus(const QString& genus);
    void setSubgenus(const QString& subgenus) { taxonomyChoice().subgenus = subgenus; }
    void setText(const QString& text) { taxonomyChoice().text = text; }

    // Header ordering (orderby / worderby): 1 subfamily, 2 genus, 3 species.
    // The current row stays current when the new ordering shows it.
    int orderBy() const { return orderBy_; }
    void setOrderBy(int orderBy);

    // Collection-state choice: rebuilds, then makes current the first row with
    // the same taxa + taxon, else the same taxa, else the first row.
    void chooseCollectionState(CollectionState state);
    // Sets the choice alone, for a rebuild the caller runs.
    void setCollectionState(CollectionState state) { setState(state); }

    // Makes the row with the key current when the ordering shows it; false otherwise.
    bool goToKey(qint64 key);
    // After a taxon was deleted: the first row (in the ordering) whose trimmed
    // genus and species begin with the given ones; else genus and subgenus;
    // else genus; else the first row.
    void goAfterDeletion(const QString& genus, const QString& subgenus, const QString& species);
    // The first row in the ordering whose trimmed fields begin with the given
    // trimmed values (field name, value); false when none, the current row unchanged.
    bool goToFirstBeginningWith(const std::vector<std::pair<QString, QString>>& fields);

    // The notes box: collnote of the current row (no alignment).
    EditResult setNote(const QString& note);

    // --- edits of the current row's collection cells -----------------------
    EditResult setInCollection(bool held);
    EditResult setCount(const QString& count); // a count ticks in_coll; a cleared count never unticks it
    EditResult setMales(const QString& males);
    EditResult setFemales(const QString& females);
    EditResult setBox(const QString& box);
    EditResult setOffer(const QString& offer); // refused while the taxon is not held
    // Whether the current taxon is held.
    bool currentHeld() const;

    // Rebuild of the list from the table with the current filters
    // (repopulategrid / repopulategrid2).
    virtual void rebuild() = 0;

protected:
    Checklist(Side side, dbf::Table& table, std::vector<dbf::IndexTag> tags, const QString& listName,
              const QString& keyField, EditPath& edits, RefreshFlags& flags);

    virtual QString tagFor(int orderBy) const = 0;
    virtual void setState(CollectionState state) = 0;
    virtual TaxonomyChoice& taxonomyChoice() = 0;
    // The classification cascade of the filter panel, top level first: field and current choice.
    virtual std::vector<std::pair<const char16_t*, const QString*>> cascadeLevels() const = 0;
    // The other checklist's table row that an edit of this row's holdings
    // reaches (allinea / wallinea), -1 when none matches; nullopt when the row
    // does not carry its holdings across (a world taxon outside the Italian
    // fauna, but for in_coll).
    virtual std::optional<int> twinRow(int row, QStringView field) const = 0;
    Side twinSide() const { return side_ == Side::Italian ? Side::World : Side::Italian; }

    // A filter list: the distinct values of a cascade level under the choices above it
    // (levels: how many of those choices apply).
    QStringList cascade(QStringView field, int levels);

    // Fills the list from one pass of selection, sets the counters and keeps
    // the current row by key (else the first row of the ordering). With
    // clearSelez, selez is cleared first in every table row that has it set.
    Selection rebuildWith(const RowConditions& conditions, bool clearSelez = false);
    // The counters as at load: list rows less one (the control row).
    void setLoadCounters(const Selection& selection);

    // The current row when an edit may touch it.
    int editableRow() const { return currentHasTaxon() ? current() : -1; }
    QString listText(int row, QStringView field) const;
    bool listLogical(int row, QStringView field) const;
    TaxonName nameOf(int row) const { return taxonNameOf(list_.row(row)); }

    EditPath& edits_;
    RefreshFlags& flags_;

private:
    // One cell of the holdings, with the alignment into the other checklist.
    EditResult editHolding(const char* field, const QVariant& value);

    Side side_;
    dbf::Table* table_;
    TableDigest digest_;
    WorkingList list_;
    int orderBy_ = 2;
    int taxonCount_ = 0;
    QString specimenCount_ = QStringLiteral("0");
};

} // namespace model
