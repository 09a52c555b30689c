#pragma once
#include "platform/dbf/table.h"

#include <QDialog>
#include <QStringList>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace windows {
class DistributionMap;
}
namespace model {
class ChecklistSession;
class Checklist;
}
namespace platform {
class Services;
}
namespace taxonomy::acts {
class WorkRow;
}

namespace windows {

// The new-taxon windows: `newtaxon2` adds a species or subspecies of an
// existing genus to the Italian checklist, with its regions and endemism and,
// when asked, to the world checklist too; `newworldtaxon` adds one to the
// world checklist only, with its area. Both assemble the taxon in the work row
// and write it as one undoable change when "Inserisci" is pressed.
class NewTaxonWindow : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Italian, World };
    // Throws dbf::TableError when the work table cannot be written.
    NewTaxonWindow(Kind kind, model::ChecklistSession& session, platform::Services& services,
                   QWidget* parent = nullptr);
    ~NewTaxonWindow() override;

    // The key of the row to show once the window is closed: the taxon added,
    // or the one reported as a duplicate; none when nothing was chosen.
    std::optional<qint64> landingKey() const { return landingKey_; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* displayBox(const char* name, const QString& label, QWidget* parent);
    void enterOptions();
    void chooseOption(int option);
    void enterGenus();
    void chooseGenus();
    void chooseSubgenus();
    void chooseSpecies();
    void confirmName(QLineEdit* box);
    void leaveName(QLineEdit* box);
    // "Inserisci" is enabled while both the shown name box and the author box hold text.
    void updateOk();
    bool confirmAuthor(); // false when the table cannot hold it (the user was told)
    void confirmArea();
    void setWorldCheckFor(const QString& order, const QString& family);
    void advanceRegion(const QString& presenceField);
    void setNamesVisible(bool species, bool subspecies);
    // A write of the work row in TEMP; false after telling the user it failed.
    bool writeWork(const dbf::RowValues& values);
    void insert();

    bool italian() const { return kind_ == Kind::Italian; }
    dbf::Table& ownTable();
    dbf::Table& worldTable();
    int option() const;
    QString genus() const;
    QString chosenSubgenus();
    // The name box shown (the new species or the new subspecies), if any.
    QLineEdit* nameBox() const;
    // First row (not deleted) of the table whose trimmed fields equal the values.
    int firstRow(const dbf::Table& table, const std::vector<std::pair<QString, QString>>& equal) const;
    QStringList distinct(const dbf::Table& table, const QString& field,
                         const std::vector<std::pair<QString, QString>>& equal, bool genusBeginsWith) const;

    Kind kind_;
    model::ChecklistSession& session_;
    platform::Services& services_;
    std::unique_ptr<taxonomy::acts::WorkRow> work_;
    std::optional<qint64> landingKey_;

    QGroupBox* options_;
    QRadioButton* newSpecies_;
    QRadioButton* newSubspecies_;
    QLineEdit* order_ = nullptr;
    QLineEdit* family_;
    QLineEdit* subfamily_;
    QComboBox* genusList_;
    QLabel* subgenusListLabel_;
    QComboBox* subgenusList_;
    QLabel* subgenusLabel_;
    QLineEdit* subgenus_;
    QLabel* speciesNameLabel_;
    QLineEdit* speciesName_;
    QLabel* speciesListLabel_;
    QComboBox* speciesList_;
    QLabel* subspeciesNameLabel_;
    QLineEdit* subspeciesName_;
    QLineEdit* author_;
    QPushButton* copy_;
    QCheckBox* alsoWorld_ = nullptr;
    QWidget* regions_ = nullptr;
    DistributionMap* map_ = nullptr;
    QCheckBox* endemic_ = nullptr;
    QLineEdit* area_ = nullptr;
    QPushButton* ok_;
    QPushButton* cancel_;
    QString lastConfirmedName_;
};

} // namespace windows
