#pragma once
#include "model/generations.h"

#include <QDialog>
#include <optional>
#include <vector>

class QPushButton;
class QRadioButton;
class QTableWidget;

namespace windows {

// The window `frmRipristino` ("Ripristina copia di sicurezza"): the stored sets of
// the three main tables, newest first, with their dates and row counts, and the
// choice of the one to put back. When one table was found damaged it offers that
// table alone as well as the whole set. It only chooses: the caller restores,
// with the tables closed.
class RestoreWindow : public QDialog {
    Q_OBJECT
public:
    struct Choice {
        model::backup::StoredSet set;
        QString onlyTable; // empty: all three
    };

    RestoreWindow(std::vector<model::backup::StoredSet> sets, const QString& damagedTable = QString(),
                  QWidget* parent = nullptr);

    // What was chosen once the window was accepted.
    std::optional<Choice> choice() const { return choice_; }

    // Opens the window modally over parent; empty when it was left without a choice.
    static std::optional<Choice> choose(const QString& appDir, const QString& damagedTable = QString(),
                                        QWidget* parent = nullptr);

    static QString caption() { return QStringLiteral("Ripristina copia di sicurezza"); }

private:
    void restoreChosen();

    std::vector<model::backup::StoredSet> sets_;
    QString damagedTable_;
    QTableWidget* grid_ = nullptr;
    QRadioButton* onlyDamaged_ = nullptr;
    QRadioButton* wholeSet_ = nullptr;
    QPushButton* restore_ = nullptr;
    std::optional<Choice> choice_;
};

} // namespace windows
