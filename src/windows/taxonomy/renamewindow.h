#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace model {
class ChecklistSession;
}
namespace platform {
class Services;
}

namespace windows {

// The renaming windows `cambiaNomeSpecie` (from the Italian menu) and
// `cambiaNomeWorldSpecie` (from the world menu): a species gets a new name
// and author on every row that names it, its subspecies and nominotypical
// row included, in both checklists at once, as one undoable change.
class RenameSpeciesWindow : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Italian, World };
    RenameSpeciesWindow(Kind kind, qint64 key, model::ChecklistSession& session, platform::Services& services,
                        QWidget* parent = nullptr);

private:
    void confirmName();
    // The new name's checks: false after telling the user why it cannot be
    // used (the box emptied, or kept when the table cannot hold it), or when empty.
    bool nameAccepted();
    void confirmAuthor();
    void apply();

    Kind kind_;
    qint64 key_;
    model::ChecklistSession& session_;
    platform::Services& services_;
    QString genus_;
    QString oldName_;

    QLineEdit* oldTaxon_;
    QLineEdit* newName_;
    QLineEdit* author_;
    QPushButton* ok_;
};

} // namespace windows
