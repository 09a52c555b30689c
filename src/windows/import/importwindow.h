#pragma once
#include "collection/import/columnmapping.h"
#include "collection/import/importsheet.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QRadioButton;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTableWidget;

namespace platform {
class Services;
}

namespace model {
class ChecklistSession;
}

namespace windows {

class ImportPreviewModel;

// The window `importa` ("Importa dati di raccolta"): a sheet of lots (or of
// taxa with what is held of them) chosen,
// its columns mapped to the lot fields (found from the headers, changed by
// the user, remembered per set of headers), each row checked and shown with
// its state and why; "Importa" appends the rows that are not refused as one
// undoable change and leaves a report of the others in Liste. Nothing is
// written before "Importa".
class ImportWindow : public QDialog {
    Q_OBJECT
public:
    ImportWindow(model::ChecklistSession& session, platform::Services& services, QWidget* parent = nullptr);
    ~ImportWindow() override;

    // The file as if chosen in the file chooser; false when it was refused (the message shown).
    bool load(const QString& path);

    static QString caption() { return QStringLiteral("Importa dati di raccolta"); }

protected:
    void reject() override;

private:
    void chooseFile();
    void setChecking(bool checking);
    void showMapping();
    void mappingChosen();
    void check();
    void importRows();
    void cancel();
    void rememberMapping();
    void refuse(const QString& title, const QString& text);

    model::ChecklistSession& session_;
    platform::Services& services_;
    QLineEdit* fileBox_ = nullptr;
    QRadioButton* lotsChoice_ = nullptr;
    QRadioButton* holdingsChoice_ = nullptr;
    QComboBox* heldChoice_ = nullptr;
    QTableWidget* mappingGrid_ = nullptr;
    QTableView* previewGrid_ = nullptr;
    ImportPreviewModel* preview_ = nullptr;
    QLabel* summary_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* importButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QString path_;
    std::optional<collection::ImportSheet> sheet_;
    collection::ColumnMapping mapping_;
    bool checking_ = false;
    bool stopRequested_ = false;
};

} // namespace windows
