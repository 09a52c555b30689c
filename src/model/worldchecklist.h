#pragma once
#include "checklist.h"
#include "filters.h"

#include "data/handover.h"

namespace model {

class ItalianChecklist;

// The world side of the main window: wcarabidae, the working list welenco,
// the world filter panel and the edits of the world grid.
class WorldChecklist : public Checklist {
public:
    WorldChecklist(dbf::Table& wcarabidae, EditPath& edits, RefreshFlags& flags);

    void setItalian(ItalianChecklist* italian) { italian_ = italian; }

    // Load: welenco from every row, ordering taxa1 (worderby 2), first row current.
    void build();
    // repopulategrid2: also clears selez in every row of wcarabidae, unless
    // the marks are kept until the next start.
    void rebuild() override;
    // The duplicate elimination's marks of its second pass stay in the table
    // until the next start: no rebuild and no closing step clears them.
    void keepMarksUntilRestart() { keepMarks_ = true; }
    bool marksKeptUntilRestart() const { return keepMarks_; }

    // --- filters ---------------------------------------------------------
    const WorldFilter& filter() const { return filter_; }
    void setArea(AreaChoice area);

    QStringList families(); // every row
    QStringList subfamilies();
    QStringList genera();
    QStringList subgenera();

    // "Nascondi le sottospecie": orderings ending in 2 when ticked. The
    // current row stays when still shown, else the first row.
    bool subspeciesHidden() const { return hideSubspecies_; }
    void setSubspeciesHidden(bool hidden);

    // "Trova nella checklist mondiale": the first row whose trimmed fields begin
    // with those of the Italian taxon, as far as the search reached: genus,
    // species and subspecies (OkSubsp), genus and species (OkSpecie), genus and
    // subgenus (OkSubgen), the genus (OkGenere). False for NonTrovato or no row.
    bool goToItalianTaxon(const TaxonName& italian, data::handover::WorldMatch match);

protected:
    TaxonomyChoice& taxonomyChoice() override { return filter_; }
    QString tagFor(int orderBy) const override;
    void setState(CollectionState state) override { filter_.state = state; }

    std::vector<std::pair<const char16_t*, const QString*>> cascadeLevels() const override;
    std::optional<int> twinRow(int row, QStringView field) const override;

private:
    WorldFilter filter_;
    bool hideSubspecies_ = false;
    bool keepMarks_ = false;
    ItalianChecklist* italian_ = nullptr;
};

} // namespace model
