#pragma once
#include "taxonomy/rules/editmarks.h"
#include "taxonomy/rules/forbiddennames.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dbf {
class Table;
}
namespace model {
class Checklist;
class ChecklistSession;
}
namespace platform {
class Services;
}

namespace windows {

// The modify windows: `modiftaxon` corrects the names and author of an
// Italian taxon (and of its world twin), `modifworldtaxon` those of a world
// taxon with its area; both can demote a species to a subspecies of another
// species of the genus ("Declassa a ssp") and raise a subspecies to a species
// ("Eleva a specie"). They work on the current row of their working list;
// "Ok" writes one undoable change, every other way out writes nothing.
class ModifyTaxonWindow : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Italian, World };
    // hasSubspecies: the list row has a subspecies; key: its idcarab or idwcarab.
    ModifyTaxonWindow(Kind kind, bool hasSubspecies, qint64 key, model::ChecklistSession& session,
                      platform::Services& services, QWidget* parent = nullptr);
    ~ModifyTaxonWindow() override;

    // The two flags of the changes of rank, as the window holds them.
    bool keepTypeSubspecies() const { return puKeepTypeSubsp_; }
    bool addTypeSubspecies() const { return puAddTypeSubsp_; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* box(const char* name, const QString& label, bool display = true);
    void fillFromList();
    void confirmSpecies();
    void confirmSubspecies();
    bool confirmAuthor(); // false when the table cannot hold it (the user was told)
    void confirmArea();
    void toggleDemotion();
    void chooseCandidate();
    void toggleRaising();
    void fillCandidates();
    void apply();
    bool raising() const;
    bool demoting() const;

    bool italian() const { return kind_ == Kind::Italian; }
    model::Checklist& checklist();
    dbf::Table& table();
    QString listText(const char* field);
    QString authorField() const;

    Kind kind_;
    bool hasSubspecies_;
    qint64 key_;
    model::ChecklistSession& session_;
    platform::Services& services_;
    int row_ = -1;  // the taxon's table row
    int twin_ = -1; // the Italian taxon's world twin, -1 when none
    taxonomy::rules::ForbiddenNameList forbidden_;
    taxonomy::rules::EditMarks marks_;
    bool puKeepTypeSubsp_ = true;
    bool puAddTypeSubsp_ = false;
    QString remembered_; // the name as it was on opening
    QString speciesOnFocus_, subspeciesOnFocus_, areaOnFocus_;

    QLineEdit* family_;
    QLineEdit* subfamily_;
    QLineEdit* genus_;
    QLineEdit* subgenus_;
    QLineEdit* species_;
    QLabel* subspeciesLabel_;
    QLineEdit* subspecies_;
    QLineEdit* author_;
    QLineEdit* area_ = nullptr;
    QLineEdit* speciesAuthor_ = nullptr;    // txtAutspec, hidden
    QLineEdit* subspeciesAuthor_ = nullptr; // txtAutsubsp, hidden
    QLineEdit* subgenusAuthor_ = nullptr;   // txtAutsubg, hidden
    QLineEdit* hint_;
    QPushButton* demote_;
    QPushButton* raise_;
    QComboBox* candidates_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace windows
