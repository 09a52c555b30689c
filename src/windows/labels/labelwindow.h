#pragma once
#include "output/labels/labellayout.h"

#include <QDialog>
#include <QPrinter>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QShortcut;
class QSpinBox;

namespace model {
class ChecklistSession;
}
namespace platform {
class Services;
}

namespace windows {

// The label window `CreaEtichetta`: the locality label of a lot (or a label
// typed from nothing), its taxon label, and a sheet of equal copies printed
// through one of the six label layouts in preview. It writes no table.
class LabelWindow : public QDialog {
    Q_OBJECT
public:
    // lotRow: the collez row of the current lot, -1 (or a row that is no
    // longer there) for none. fromMenu: opened
    // from "Crea cartellini località", the label starts empty for typing.
    LabelWindow(model::ChecklistSession& session, int lotRow, bool fromMenu, platform::Services& services,
                QWidget* parent = nullptr);

    // Shows the window modally until it is closed: what "Stampa cartellini
    // località" and the menu entry call.
    static void openModal(model::ChecklistSession& session, int lotRow, bool fromMenu, platform::Services& services,
                     QWidget* parent = nullptr);

    // The label as the box holds it, lines separated by carriage returns.
    QString labelText() const;
    output::labels::Alignment alignment() const { return alignment_; }
    // The layout a print would go through now.
    QString layoutName() const;
    int labelCount() const;
    QPrinter& printer() { return printer_; }

private:
    void compose();
    void composeTaxon();
    void setLabelText(const QString& text);
    void keepWithinLength();
    void typeSizeChanged(int size);
    void updateCount();
    void choosePrinter();
    void print();

    model::ChecklistSession& session_;
    int lotRow_;
    bool fromMenu_;
    platform::Services& services_;
    output::labels::Alignment alignment_ = output::labels::Alignment::Left;
    QPrinter printer_{QPrinter::HighResolution};

    QLineEdit* taxon_;
    QPlainTextEdit* label_;
    QSpinBox* typeSize_;
    QSpinBox* perRow_;
    QSpinBox* rows_;
    QLineEdit* count_;
    QPushButton* taxonButton_;
    QShortcut* determiner_ = nullptr;
};

} // namespace windows
