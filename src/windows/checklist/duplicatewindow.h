#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace dbf {
class Table;
}

namespace platform {
class Services;
}

namespace windows {

// The window `formEliminaDupl`: what the duplicate elimination of the world
// list does, and the choice to run it. It can be left only by its buttons;
// while the procedure runs it lists what it deletes.
class DuplicateEliminationWindow : public QDialog {
    Q_OBJECT
public:
    DuplicateEliminationWindow(dbf::Table& world, const QString& tempFolder, platform::Services& services,
                               QWidget* parent = nullptr);

    // The world table was replaced by the procedure's result.
    bool tableReplaced() const { return replaced_; }

    static QString explanation();
    static QString caption() { return QStringLiteral("Procedura di eliminazione duplicati sulla checklist mondiale"); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void start();

    dbf::Table& world_;
    QString tempFolder_;
    platform::Services& services_;
    QPlainTextEdit* explanation_ = nullptr;
    QLabel* picture_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* leave_ = nullptr;
    QPlainTextEdit* progress_ = nullptr;
    bool leaving_ = false;
    bool replaced_ = false;
};

} // namespace windows
