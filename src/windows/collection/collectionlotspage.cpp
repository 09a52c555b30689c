/*
 * Presents the lots of one order in a grid, with header sorting, a taxon search and a count of
 * registrations. activate() does the one-time work on its first call and afterwards refreshes what
 * is there. The order chosen outside is kept in order_, and a change of it marks the search list
 * stale, so that list is rebuilt when the search is next opened. Handlers that change the lots
 * call refresh() afterwards to bring the grid in line, then set the current lot where needed.
 */
#include "collectionlotspage.h"

#include "lotgrid.h"
#include "lotmodel.h"

#include "collection/lotlist.h"
#include "model/session.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace windows {

CollectionLotsPage::CollectionLotsPage(model::ChecklistSession& session, QWidget* parent)
    : LotsPage(session, true, parent)
{
    setObjectName(QStringLiteral("Page4"));
    // Several lots are chosen (Ctrl, Shift) for one sheet of labels.
    grid()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* find = new QPushButton(QStringLiteral("Cerca"), this);
    find->setObjectName(QStringLiteral("cmdCerca"));
    find->setToolTip(QStringLiteral("Cerca taxon"));
    search_ = new QComboBox(this);
    search_->setObjectName(QStringLiteral("Combo1"));
    search_->setToolTip(QStringLiteral("Cerca taxon"));
    search_->setMinimumWidth(260);
    search_->hide();
    auto* save = new QPushButton(QStringLiteral("Salva elenco"), this);
    save->setObjectName(QStringLiteral("cmdSave"));
    save->setToolTip(QStringLiteral("Salva o stampa l'elenco visualizzato in un file di testo"));
    auto* countLabel = new QLabel(QStringLiteral("N° registrazioni"), this);
    count_ = new QLineEdit(this);
    count_->setObjectName(QStringLiteral("txtNDati"));
    count_->setEnabled(false);
    count_->setFixedWidth(70);
    countLabel->setBuddy(count_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 4);
    layout->addWidget(grid(), 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(find);
    bottom->addWidget(search_);
    bottom->addStretch(1);
    bottom->addWidget(labelsButton());
    bottom->addWidget(save);
    bottom->addSpacing(12);
    bottom->addWidget(countLabel);
    bottom->addWidget(count_);
    layout->addLayout(bottom);

    connect(find, &QPushButton::clicked, this, &CollectionLotsPage::openSearch);
    connect(search_, &QComboBox::activated, this, &CollectionLotsPage::chooseTaxon);
    connect(save, &QPushButton::clicked, this, &CollectionLotsPage::listRequested);
    connect(grid(), &LotGrid::orderingRequested, this, &CollectionLotsPage::orderBy);
}

void CollectionLotsPage::activate(const QString& order)
{
    // The first pass counts as a change even when the order equals the empty initial one, so that
    // order_ and the stale flag are set in any case.
    if (order != order_ || firstPass_) {
        order_ = order;
        searchStale_ = true;
    }
    if (!firstPass_) {
        lots().showOrder(order_);
        refresh(); // the current lot stays when the order still shows it
        if (currentLot() >= 0)
            emit lotFocused(currentLot());
        return;
    }
    // Cleared before the rest, since collectionChanged() ignores changes while it is set.
    firstPass_ = false;
    registrations_ = collection::registrationCount(session().tables().collez());
    showRegistrations();
    lots().setOrdering(QStringLiteral("taxon"));
    lots().showOrder(order_);
    grid()->lotModel()->setBoldSection(grid()->lotModel()->columnOf(u"taxon"));
    refresh();
    makeFirstCurrent();
    labelsButton()->setEnabled(!lots().isEmpty());
    grid()->setFocus();
    if (currentLot() >= 0)
        emit lotFocused(currentLot()); // the grid has the focus: the entry page shows its lot
}

void CollectionLotsPage::setOrder(const QString& order)
{
    order_ = order;
    searchStale_ = true;
    lots().showOrder(order_);
    refresh();
}

void CollectionLotsPage::onLotInserted(int collezRow)
{
    // A new lot may bring a taxon that the search list doesn't hold yet.
    searchStale_ = true;
    LotsPage::onLotInserted(collezRow);
}

void CollectionLotsPage::collectionChanged()
{
    // The first activation does the counting, so earlier changes need no work here.
    if (firstPass_)
        return;
    // Every entry, deletion and their undoing moves the count, which counts the live lots.
    registrations_ = collection::registrationCount(session().tables().collez());
    showRegistrations();
}

void CollectionLotsPage::showRegistrations() { count_->setText(QString::number(registrations_)); }

void CollectionLotsPage::afterDeletion(int) { makeFirstCurrent(); }

void CollectionLotsPage::orderBy(const QString& tag, int section)
{
    // The table row is taken before the sorting, because the same lot may stand at another grid
    // position afterwards.
    const int lot = currentLot();
    lots().setOrdering(tag);
    grid()->lotModel()->setBoldSection(section);
    refresh();
    makeCurrent(lot);
}

void CollectionLotsPage::openSearch()
{
    // The list is built from the table only when it is stale; opening the search again under the
    // same order reuses it.
    if (searchStale_) {
        search_->clear();
        search_->addItems(collection::taxonSearchList(session().tables().collez(), order_));
        searchStale_ = false;
    }
    search_->show();
    search_->setFocus();
    search_->showPopup();
}

void CollectionLotsPage::chooseTaxon(int index)
{
    // The search gives a position in the shown list, which tableRow() turns into the table row
    // that makeCurrent() takes. A taxon not found gives a negative position: the current lot stays
    // and the search box still closes.
    const int position = lots().firstOfTaxon(search_->itemText(index));
    if (position >= 0) {
        refresh();
        makeCurrent(lots().tableRow(position));
    }
    search_->hidePopup();
    search_->hide();
}

} // namespace windows
