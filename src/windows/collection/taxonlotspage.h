#pragma once
#include "lotspage.h"

class QLineEdit;

namespace windows {

class CapturePicker;

// `Pageframe1.Page3`, "Inserimento dati di raccolta": the lots of the
// current Italian taxon, the way to enter new ones, the label button and
// the capture-method picker.
class TaxonLotsPage : public LotsPage {
    Q_OBJECT
public:
    TaxonLotsPage(model::ChecklistSession& session, QWidget* parent = nullptr);

    // The activation of the page: the lots of the collection name in the
    // given ordering (the one last chosen on the whole-collection page), the
    // first current, the focus on "Aggiungi nuovi dati di cattura".
    void activate(const QString& collectionName, const QString& ordering);
    QString collectionName() const;

    // The entry page's picker button: the picker shown or hidden.
    void togglePicker();
    CapturePicker* picker() const { return picker_; }

signals:
    // "Aggiungi nuovi dati di cattura": the entry page starts a new entry.
    void newEntryRequested();
    // The picker chose a method for the entry page's capture-method box.
    void captureMethodPicked(const QString& method);

protected:
    void afterDeletion(int position) override;

private:
    QLineEdit* taxon_;
    QPushButton* add_;
    CapturePicker* picker_;
};

} // namespace windows
