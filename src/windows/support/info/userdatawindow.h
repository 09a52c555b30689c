#pragma once
#include "model/userrow.h"

#include <QDialog>
#include <QList>

class QLineEdit;

namespace windows {

// The user-data window "Dati utente": one box per field of the row of table
// `user` (appended empty when missing). What is typed is written as each box
// is left; a text the table cannot hold is refused with a message, stays in
// its box and keeps the focus there. "  Ok" (and any other way out) leaves
// only once every box is written.
class UserDataWindow : public QDialog {
    Q_OBJECT
public:
    explicit UserDataWindow(dbf::Table& user, QWidget* parent = nullptr);

    QLineEdit* box(const QString& field) const;

    void done(int result) override;

private:
    struct Box {
        QString field;
        QLineEdit* edit;
    };
    // False when the table refused the text (the user has been told).
    bool write(const Box& box);
    bool writeAll();

    model::UserRow row_;
    QList<Box> boxes_;
};

} // namespace windows
