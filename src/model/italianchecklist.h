#pragma once
#include "checklist.h"
#include "filters.h"

namespace model {

class WorldChecklist;

// The Italian side of the main window: carabidae, the working list elenco,
// the Italian filter panel and the edits of the Italian grid.
class ItalianChecklist : public Checklist {
public:
    ItalianChecklist(dbf::Table& carabidae, EditPath& edits, RefreshFlags& flags);

    void setWorld(WorldChecklist* world) { world_ = world; }

    // Load: elenco from the rows whose ordine begins with "Coleoptera",
    // ordering taxa (orderby 2), the first row current; counters as at start.
    void build();
    // repopulategrid.
    void rebuild() override;

    // --- filters ---------------------------------------------------------
    const ItalianFilter& filter() const { return filter_; }
    // Each choice resets the levels below it; none rebuilds: the window runs
    // rebuild() when the panel says so.
    void setOrder(const QString& order);
    // A region name of the box sets field_regione; a blank choice leaves
    // field_regione as it was (the region condition is off while the box is blank).
    void setRegion(const QString& regionName);
    void clearRegion(); // the box and field_regione emptied

    // Filter lists (a blank entry first).
    QStringList orders();        // distinct ordine of carabidae
    QStringList families();      // of the current order
    QStringList allFamilies();   // of every order, as at load
    QStringList subfamilies();   // of the current order and family
    QStringList genera();        // ... and subfamily
    QStringList subgenera();     // ... and genus
    bool hasOdonata();           // whether the order selector is shown

protected:
    TaxonomyChoice& taxonomyChoice() override { return filter_; }
    QString tagFor(int orderBy) const override;
    void setState(CollectionState state) override { filter_.state = state; }

    std::vector<std::pair<const char16_t*, const QString*>> cascadeLevels() const override;
    std::optional<int> twinRow(int row, QStringView field) const override;

private:
    ItalianFilter filter_;
    WorldChecklist* world_ = nullptr;
};

} // namespace model
