#pragma once
#include "output/export/tableexport.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class Services;
}

namespace model {
class Workspace;
}

namespace windows {

// The export window `Esporta` ("Esportazione files"): the whole Italian
// checklist, one of its families, the world checklist and the collecting data
// written into Backup as workbooks or comma-separated text. The tables are
// read, never changed; each export shows its success or failure mark. A fifth
// export writes the collection as a Darwin Core Archive.
class ExportWindow : public QDialog {
    Q_OBJECT
public:
    ExportWindow(model::Workspace& tables, platform::Services& services, QWidget* parent = nullptr);

    output::ExportFormat format() const;
    // The family list esportafam: each family of carabidae once, ascending.
    const QStringList& families() const { return families_; }

private:
    struct Marks {
        QLabel* success;
        QLabel* failure;
    };
    QWidget* section(const QString& title, QWidget* content, QPushButton* run, QPushButton* info, Marks marks);
    QPushButton* runButton(const char* name);
    QPushButton* infoButton(const char* name, const QString& text);
    Marks marks(const char* name);
    void run(const Marks& marks, const std::function<void()>& step);
    void exportWhole(dbf::Table& table, const Marks& marks);
    void exportFamily();
    void exportDarwinCore(const Marks& marks);
    void chooseFamily(int index);
    QString backupPath(const QString& fileName) const;

    model::Workspace& tables_;
    platform::Services& services_;
    QRadioButton* xls_ = nullptr;
    QRadioButton* csv_ = nullptr;
    QComboBox* familyBox_ = nullptr;
    QLineEdit* familyCopy_ = nullptr;
    QPushButton* familyButton_ = nullptr;
    Marks familyMarks_{};
    QLabel* darwinCoreSummary_ = nullptr;
    QComboBox* licenceBox_ = nullptr;
    QStringList families_;
};

} // namespace windows
