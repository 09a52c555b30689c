/*
 * Lists the lots of one taxon and leads to entering new ones. activate() is the way in: it filters
 * the lots by collection name, refreshes the grid and makes the first lot current. The add button
 * and the capture picker only pass their clicks on as signals, so the entry itself is up to
 * whoever is connected to them.
 */
#include "taxonlotspage.h"

#include "capturepicker.h"
#include "lotgrid.h"
#include "lotmodel.h"

#include "model/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace windows {

TaxonLotsPage::TaxonLotsPage(model::ChecklistSession& session, QWidget* parent) : LotsPage(session, false, parent)
{
    setObjectName(QStringLiteral("Page3"));
    auto* heading = new QLabel(QStringLiteral("Dati di raccolta di "), this);
    taxon_ = new QLineEdit(this);
    taxon_->setObjectName(QStringLiteral("txtTaxon"));
    taxon_->setEnabled(false);
    add_ = new QPushButton(QStringLiteral("Aggiungi nuovi dati di cattura"), this);
    add_->setObjectName(QStringLiteral("Command1"));
    connect(add_, &QPushButton::clicked, this, &TaxonLotsPage::newEntryRequested);
    picker_ = new CapturePicker(session.tables().cattura(), this);
    connect(picker_, &CapturePicker::picked, this, &TaxonLotsPage::captureMethodPicked);
    grid()->setMaxLength(QStringLiteral("data"), 10);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 4);
    auto* top = new QHBoxLayout;
    top->addWidget(heading);
    top->addWidget(taxon_, 1);
    layout->addLayout(top);
    // The grid and the label button are made by LotsPage; this page only places them among its own
    // widgets.
    layout->addWidget(grid(), 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(add_);
    bottom->addWidget(labelsButton());
    bottom->addStretch(1);
    bottom->addWidget(picker_);
    layout->addLayout(bottom);
    picker_->setFixedSize(220, 150);
}

void TaxonLotsPage::activate(const QString& collectionName, const QString& ordering)
{
    taxon_->setText(collectionName);
    lots().setOrdering(ordering);
    lots().showTaxon(collectionName);
    grid()->setColumnHidden(grid()->lotModel()->columnOf(u"taxon"), true);
    refresh();
    makeFirstCurrent();
    // Without lots there is nothing to print a label for.
    labelsButton()->setEnabled(!lots().isEmpty());
    add_->setFocus(); // not the grid: the entry page keeps what it shows until a lot gets the focus
}

// This class has no field for the name: the text of the disabled box is what activate() last put
// there.
QString TaxonLotsPage::collectionName() const { return taxon_->text(); }

void TaxonLotsPage::togglePicker() { picker_->toggle(); }

void TaxonLotsPage::afterDeletion(int position)
{
    // The lot that took the deleted one's place, else the one before.
    const int shown = std::min(position, lots().size() - 1);
    // With three lots left, deleting position 1 shows 1 again, while deleting the last, position
    // 3, gives min(3, 2) = 2. When no lot is left the result is -1, which is passed on as no
    // current lot.
    makeCurrent(shown >= 0 ? lots().tableRow(shown) : -1);
}

} // namespace windows
