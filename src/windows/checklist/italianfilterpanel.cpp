/*
 * Puts a region choice below the shared cascade and supplies the cascade's lists from one
 * ItalianChecklist. The panel keeps only a reference, so the checklist must outlive it. A region
 * choice is written to the checklist before filtersChanged() goes out, so listeners already find
 * the new filter there.
 */
#include "italianfilterpanel.h"

#include "model/italianchecklist.h"
#include "distribution/regions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace windows {

ItalianFilterPanel::ItalianFilterPanel(model::ItalianChecklist& italian, platform::Services& services, QWidget* parent)
    : FilterPanel(services, parent), italian_(italian)
{
    static const int lines[4] = {10, 12, 20, 12};
    buildCascade(lines, QString());

    auto* label = new QLabel(QStringLiteral("Regione"), this);
    region_ = new QComboBox(this);
    region_->setObjectName(QStringLiteral("Combo6"));
    region_->addItems(distribution::regionFilterEntries()); // a blank entry, then the 20 regions
    region_->setMaxVisibleItems(21);
    label->setBuddy(region_);
    clearRegion_ = makeCloseButton(QStringLiteral("Command1"), QString());
    clearRegion_->setEnabled(false);
    const int row = nextGridRow();
    grid()->addWidget(label, row, 0, 1, 2);
    grid()->addWidget(region_, row + 1, 0);
    grid()->addWidget(clearRegion_, row + 1, 1);

    openKeyboardOnFocus(region_, nullptr); // the keyboard only: the region is chosen in the list
    onChoice(region_, [this] {
        italian_.setRegion(region_->currentText());
        clearRegion_->setEnabled(!region_->currentText().isEmpty());
        emit filtersChanged();
    });
    connect(clearRegion_, &QToolButton::clicked, this, [this] {
        // Setting the index in code does not emit activated, so the choice action does not run and
        // the checklist is cleared here.
        region_->setCurrentIndex(0);
        italian_.clearRegion();
        clearRegion_->setEnabled(false);
        emit filtersChanged();
    });
    // Needs the boxes buildCascade made, and calls this class's list overrides, which the base
    // constructor could not reach.
    refreshAll();
}

void ItalianFilterPanel::orderChanged()
{
    // Without a text to keep, each box falls to its first entry. fill() blocks the box's signals,
    // so no filtersChanged() goes out.
    fill(familyBox(), families());
    fill(subfamilyBox(), subfamilies());
    fill(genusBox(), genera());
    fill(subgenusBox(), subgenera());
}

QStringList ItalianFilterPanel::families() { return italian_.families(); }
QStringList ItalianFilterPanel::subfamilies() { return italian_.subfamilies(); }
QStringList ItalianFilterPanel::genera() { return italian_.genera(); }
model::Checklist& ItalianFilterPanel::checklist() { return italian_; }
QStringList ItalianFilterPanel::subgenera() { return italian_.subgenera(); }

} // namespace windows
