#pragma once
#include "output/lists/collectionlist.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace model {
class ChecklistSession;
}

namespace windows {

class ListOutputChoice;
class OptionGroup;

// `SalvaElenco` over the collection: the lots of collez chosen by state,
// region, province, locality words and the new-for-region mark, one block
// of lines per lot, saved into Liste or printed. The window stays open for
// further outputs; no table is changed.
class CollectionListWindow : public QDialog {
    Q_OBJECT
public:
    CollectionListWindow(model::ChecklistSession& session, QWidget* parent = nullptr);
    ~CollectionListWindow() override;

    const output::CollectionList& lots() const { return *lots_; }
    // The filter description of the saved files (filtri); empty when no filter is set.
    const QString& filters() const { return filters_; }

private:
    QCheckBox* box(const char* name, const QString& caption, bool ticked);
    QComboBox* filterList(const char* name, const QStringList& entries);
    // A typed filter that the lists cannot hold is told and stays in its box.
    bool acceptFilterText(QWidget* box, const QString& text);
    void applyFilters();
    void clearFilters();
    void enableOutput();
    output::LotColumns columns() const;
    void execute();

    model::ChecklistSession& session_;
    std::unique_ptr<output::CollectionList> lots_;
    QString filters_;
    QCheckBox *state_, *region_, *province_, *locality_, *details_, *number_, *collector_;
    OptionGroup* onlyNew_;
    QComboBox *states_, *regions_, *provinces_;
    QLineEdit* words_;
    QLineEdit* count_;
    ListOutputChoice* output_;
    QPushButton* ok_;
    QPushButton* close_;
};

// Opens the window modally over the parent (from "Salva elenco" of the
// whole-collection page) and returns when it is closed.
void openCollectionList(model::ChecklistSession& session, QWidget* parent);

} // namespace windows
