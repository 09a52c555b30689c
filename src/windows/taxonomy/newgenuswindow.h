#pragma once
#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dbf {
class Table;
}
namespace model {
class ChecklistSession;
}
namespace platform {
class Services;
}

namespace windows {

// The window `newgen`: a new genus, or a new subgenus of a known genus,
// with its first species, written as one new row of the world checklist
// ("W") or of the Italian checklist ("I"). Names the world checklist knows
// already are refused.
class NewGenusWindow : public QDialog {
    Q_OBJECT
public:
    enum class Target { World, Italian };
    NewGenusWindow(Target target, model::ChecklistSession& session, platform::Services& services,
                   QWidget* parent = nullptr);

    // The key of the row written, for the grid to go to.
    std::optional<qint64> landingKey() const { return landingKey_; }

private:
    void chooseOption(int option);
    void confirmFamily();
    void confirmSubfamily();
    void confirmGenusList();
    void confirmGenus();
    void confirmSubgenus();
    void confirmSpecies();
    void confirmAuthor();
    void confirmArea();
    void updateOk();
    void apply();
    bool newSubgenus() const { return option_ == 2; }
    const dbf::Table& targetTable();

    Target target_;
    model::ChecklistSession& session_;
    platform::Services& services_;
    int option_ = 0;
    std::optional<qint64> landingKey_;

    QRadioButton* newGenus_;
    QRadioButton* newSubgenus_;
    QComboBox* families_;
    QComboBox* subfamilies_;
    QComboBox* genera_;
    QLineEdit* family_;
    QLineEdit* subfamily_;
    QLineEdit* genus_;
    QLineEdit* subgenus_;
    QLineEdit* species_;
    QLineEdit* author_;
    QLineEdit* area_;
    QPushButton* ok_;
};

} // namespace windows
