/*
 * Adds an area choice to the shared filter panel and supplies it with the lists of the world
 * checklist. A new area is stored in world_ first and announced through filtersChanged()
 * afterwards, so listeners find the new filter in place.
 */
#include "worldfilterpanel.h"

#include "optiongroup.h"

#include "model/worldchecklist.h"

#include <QComboBox>
#include <QGridLayout>

namespace windows {

WorldFilterPanel::WorldFilterPanel(model::WorldChecklist& world, platform::Services& services, QWidget* parent)
    : FilterPanel(services, parent), world_(world)
{
    static const int lines[4] = {6, 15, 20, 15};
    buildCascade(lines, QStringLiteral("Cerca il testo nella denominazione del taxon"));

    area_ = new OptionGroup({{QStringLiteral("M"), QStringLiteral("Mondo (tutti)")},
                             {QStringLiteral("IE"), QStringLiteral("Italia e Europa")},
                             {QStringLiteral("I"), QStringLiteral("Solo Italia")}},
                            this);
    grid()->addWidget(area_, nextGridRow(), 0, 1, 2);
    connect(area_, &OptionGroup::chosen, this, [this](int value) {
        static const model::AreaChoice areas[] = {model::AreaChoice::World, model::AreaChoice::ItalyEurope, model::AreaChoice::Italy};
        // The buttons count from 1 and the array from 0: value 3 gives index 2, Italy. qBound()
        // keeps the index within the three entries.
        world_.setArea(areas[qBound(1, value, 3) - 1]);
        emit filtersChanged();
    });
    // Called last, when the cascade and the area row are both built.
    refreshAll();
}

// These overrides pass the panel's requests straight to world_, so the values come from its
// present state.
QStringList WorldFilterPanel::families() { return world_.families(); }
QStringList WorldFilterPanel::subfamilies() { return world_.subfamilies(); }
QStringList WorldFilterPanel::genera() { return world_.genera(); }
model::Checklist& WorldFilterPanel::checklist() { return world_; }
QStringList WorldFilterPanel::subgenera() { return world_.subgenera(); }

} // namespace windows
