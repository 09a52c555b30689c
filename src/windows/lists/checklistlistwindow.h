#pragma once
#include "output/lists/checklistlist.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace model {
class ChecklistSession;
class WorkingList;
}

namespace windows {

class ListOutputChoice;

// `SalvaElenco` over a checklist: the list the user sees in the Italian
// (page 1) or the world (page 2) grid, saved into Liste or printed. A
// completed save or print closes the window; no table is changed.
class ChecklistListWindow : public QDialog {
    Q_OBJECT
public:
    ChecklistListWindow(model::ChecklistSession& session, int page, QWidget* parent = nullptr);
    ~ChecklistListWindow() override;

    output::ChecklistListChoices choices() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    QCheckBox* box(const char* name, const QString& caption, bool ticked = false);
    void activate();
    void chooseExchangeOnly(bool ticked);
    void execute();

    model::ChecklistSession& session_;
    const model::WorkingList& list_;
    std::unique_ptr<output::ChecklistList> names_;
    QString userName_; // nome as stored
    ListOutputChoice* output_;
    QCheckBox *family_, *subfamily_, *genus_, *species_, *descriptor_, *held_, *number_, *sexes_, *offer_;
    QCheckBox *exchangeOnly_, *offered_;
    QLabel* offerCount_;
    QLabel* total_;
    QComboBox* order_;
    QPushButton* ok_;
};

// Opens the window modally over the parent and returns when it is closed.
void openChecklistList(model::ChecklistSession& session, int page, QWidget* parent);

} // namespace windows
