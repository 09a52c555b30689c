#pragma once
#include "output/labels/labellayout.h"
#include "output/labels/labelsheet.h"

#include <QDialog>
#include <QPrinter>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QRadioButton;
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
// through one of the label layouts, in preview or straight into a PDF file.
// Lines that cannot print whole are marked red and told before a sheet goes
// out. It writes no table.
class LabelWindow : public QDialog {
    Q_OBJECT
public:
    // lotRow: the collez row of the current lot, -1 (or a row that is no
    // longer there) for none. fromMenu: opened
    // from "Crea cartellini località", the label starts empty for typing.
    // lots: the collez rows a sheet of several lots may take, in the order
    // of the grid (the lots chosen there, or all of its list).
    LabelWindow(model::ChecklistSession& session, int lotRow, bool fromMenu, platform::Services& services,
                QWidget* parent = nullptr, std::vector<int> lots = {});

    // Shows the window modally until it is closed: what "Stampa cartellini
    // località" and the menu entry call.
    static void openModal(model::ChecklistSession& session, int lotRow, bool fromMenu, platform::Services& services,
                     QWidget* parent = nullptr, std::vector<int> lots = {});

    // The label as the box holds it, lines separated by carriage returns.
    QString labelText() const;
    output::labels::Alignment alignment() const { return alignment_; }
    // The layout a print would go through now.
    QString layoutName() const;
    int labelCount() const;
    // Numbers (from 0) of the label's lines marked as not printing whole.
    std::vector<int> linesMarked() const { return marked_; }
    QPrinter& printer() { return printer_; }

private:
    void compose();
    void composeTaxon();
    void setLabelText(const QString& text);
    void markLinesNotWhole();
    void typeSizeChanged(int size);
    void formatChanged();
    void updateCount();
    void choosePrinter();
    void print();
    void savePdf();
    // The sheet of the label as it stands; nullopt when the label is blank or
    // the user, told that lines will not print whole, does not go on.
    std::optional<std::vector<output::labels::LabelSheet>> sheetToSend();
    // The catalogue labels of the lots the sheet takes, on their own layout.
    output::labels::LabelSheet catalogueSheet();
    // Every label the sheet would hold now, in order.
    std::vector<QStringList> sheetLabels() const;
    bool severalLots() const;
    void severalLotsChanged();
    output::labels::LayoutChoice layoutChoice();
    QString newPdfPath() const;

    model::ChecklistSession& session_;
    int lotRow_;
    bool fromMenu_;
    platform::Services& services_;
    output::labels::Alignment alignment_ = output::labels::Alignment::Left;
    QPrinter printer_{QPrinter::HighResolution};

    QLineEdit* taxon_;
    QPlainTextEdit* label_;
    std::vector<int> lots_;
    QCheckBox* severalLots_;
    QRadioButton* perSpecimen_;
    QRadioButton* sameCopies_;
    QSpinBox* copies_;
    QCheckBox* determination_;
    QCheckBox* catalogue_;
    QComboBox* format_;
    QSpinBox* typeSize_;
    QSpinBox* perRow_;
    QSpinBox* rows_;
    QLineEdit* count_;
    QPushButton* taxonButton_;
    QShortcut* determiner_ = nullptr;
    std::optional<output::labels::LayoutChoice> layout_; // of layoutName(), read once
    std::vector<int> marked_;
};

} // namespace windows
