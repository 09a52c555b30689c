#pragma once
#include "taxonomy/rules/editmarks.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace model {
class Checklist;
class ChecklistSession;
}
namespace platform {
class Services;
}

namespace windows {

// The synonym windows `synon` (Italian) and `wsynon` (world): the current
// taxon of the working list is recorded as a synonym of a valid taxon of
// the same checklist, picked by genus, subgenus, species and subspecies.
// "Ok" writes one undoable change (the flag and a line "=valid name" in
// front of the note); every way out clears the edit mark and returns the
// list to the taxon.
class SynonymWindow : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Italian, World };
    SynonymWindow(Kind kind, qint64 key, model::ChecklistSession& session, platform::Services& services,
                  QWidget* parent = nullptr);

    // The valid taxon's name as the boxes compose it.
    QString validName() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The distinct values of a field over the rows that pass, own row left out.
    QStringList values(const QString& field, bool includeOwnRow) const;
    void chooseGenus();
    void chooseSubgenus();
    void chooseSpecies();
    void refill(QComboBox* box, const QStringList& entries);
    void updateOk();
    void apply();

    Kind kind_;
    qint64 key_;
    model::ChecklistSession& session_;
    platform::Services& services_;
    model::Checklist& checklist_;
    int row_ = -1; // the taxon's table row
    taxonomy::rules::EditMarks marks_;

    QLineEdit* taxa_;
    QLineEdit* taxon_;
    QComboBox* genus_;
    QComboBox* subgenus_;
    QComboBox* species_;
    QComboBox* subspecies_;
    QPushButton* ok_;
};

} // namespace windows
