#pragma once
#include "lotspage.h"

class QComboBox;
class QLineEdit;

namespace windows {

// `Pageframe1.Page4`, "Elenco completo dati di raccolta": every lot of the
// order chosen in the main window, with the header orderings, the taxon
// search `Combo1`, the registrations count `txtNDati` and the ways to the
// collection list and the labels.
class CollectionLotsPage : public LotsPage {
    Q_OBJECT
public:
    CollectionLotsPage(model::ChecklistSession& session, QWidget* parent = nullptr);

    // The activation of the page with the main window's order. The first
    // one of the run counts the registrations, orders the lots by taxon,
    // makes the first current and gives the grid the focus; later ones keep
    // the ordering and the current lot.
    void activate(const QString& order);
    // The order selector chose an order: the lots and the search list of that order.
    void setOrder(const QString& order);

    // The registrations count (lots of every order not deleted); 0 until the first activation.
    int registrations() const { return registrations_; }
    // The ordering last chosen (a tag of collez; empty: the order of entry).
    const QString& ordering() { return lots().ordering(); }

    void onLotInserted(int collezRow) override;

signals:
    // "Salva elenco": the collection list window.
    void listRequested();

protected:
    void afterDeletion(int position) override;
    void collectionChanged() override;

private:
    void orderBy(const QString& tag, int section);
    void openSearch();
    void chooseTaxon(int index);
    void showRegistrations();

    QString order_;
    QComboBox* search_;
    QLineEdit* count_;
    bool firstPass_ = true;
    bool searchStale_ = true;
    int registrations_ = 0;
};

} // namespace windows
