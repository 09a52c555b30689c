/*
 * Exports the program's tables to the backup folder, whole, by family or as a Darwin Core archive.
 * The constructor builds one section per export, each with its run button, its information button
 * and a pair of hidden marks for success and failure. A click reads the chosen format where one
 * applies and passes the work to run(), which turns the outcome into one of the two marks. Errors
 * therefore travel as exceptions from the writing code up to run(), and a step that returns
 * normally counts as done.
 */
#include "exportwindow.h"

#include "output/darwincore/darwincorearchive.h"

#include "model/workspace.h"
#include "data/folders.h"
#include "data/rules.h"
#include "platform/services/services.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <set>

namespace windows {

using output::ExportFormat;

ExportWindow::ExportWindow(model::Workspace& tables, platform::Services& services, QWidget* parent)
    : QDialog(parent), tables_(tables), services_(services)
{
    setObjectName(QStringLiteral("Esporta"));
    setWindowTitle(QStringLiteral("Esportazione files"));
    // The flags are listed one by one so that the dialog has a title, a system menu and a close
    // button but asks for no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Esporta i files del programma in formato foglio elettronico"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);

    auto* formatGroup = new QGroupBox(QStringLiteral("Formato"), this);
    formatGroup->setObjectName(QStringLiteral("Optiongroup1"));
    xls_ = new QRadioButton(QStringLiteral("XLS"), formatGroup);
    xls_->setObjectName(QStringLiteral("Option1"));
    csv_ = new QRadioButton(QStringLiteral("CSV"), formatGroup);
    csv_->setObjectName(QStringLiteral("Option2"));
    // One format is checked from the start, and radio buttons with the same parent exclude each
    // other, so format() always has an answer.
    xls_->setChecked(true);
    auto* formatLayout = new QHBoxLayout(formatGroup);
    formatLayout->addWidget(xls_);
    formatLayout->addWidget(csv_);
    formatLayout->addStretch(1);
    layout->addWidget(formatGroup);

    // The box first belongs to the window; the layout it is added to later moves it to its final
    // parent.
    const auto readOnly = [this](const char* name, const QString& text) {
        auto* box = new QLineEdit(text, this);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        return box;
    };

    // Made before the connection because the handler captures the pair by value. The copy points
    // to the same two labels that section() lays out below, so the handler can show them after the
    // constructor has returned.
    const Marks italianMarks = marks("1");
    QPushButton* italian = runButton("Command1");
    // The table is asked for at the click, not while the window is being built.
    connect(italian, &QPushButton::clicked, this, [this, italianMarks] { exportWhole(tables_.carabidae(), italianMarks); });
    layout->addWidget(section(QStringLiteral("Esporta tutte le checklist italiane"),
                              readOnly("Text1", QStringLiteral("Checklist italiana")), italian,
                              infoButton("Command4",
                                         QStringLiteral("Il database Carabidae.dbf; contiene la checklist italiana\n"
                                                        "e i dati inseriti su di essa.\n"
                                                        "Viene esportato nella cartella Backup col nome Carabidae.xls")),
                              italianMarks));

    // esportafam: the families of carabidae, each once, ascending.
    std::set<QString> distinct;
    const dbf::Table& carabidae = tables_.carabidae();
    const int famiglia = carabidae.requireField(u"famiglia");
    // Deleted rows and blank names are left out, and the set removes repeats and sorts. Rows with
    // "B", "A", "", "B" give the list "A", "B". The order is that of QString's comparison, by
    // character code and not by locale.
    for (int row = 0; row < carabidae.rowCount(); ++row)
        if (!carabidae.isDeleted(row))
            if (const QString family = carabidae.row(row).trimmed(famiglia); !family.isEmpty())
                distinct.insert(family);
    families_ = QStringList(distinct.begin(), distinct.end());

    auto* familyContent = new QWidget(this);
    auto* familyLayout = new QHBoxLayout(familyContent);
    familyLayout->setContentsMargins(0, 0, 0, 0);
    familyBox_ = new QComboBox(familyContent);
    familyBox_->setObjectName(QStringLiteral("Combo1"));
    // The empty first entry stands for no choice; chooseFamily() depends on it being at index 0.
    familyBox_->addItem(QString());
    familyBox_->addItems(families_);
    familyCopy_ = readOnly("Text4", QString());
    familyLayout->addWidget(familyBox_, 1);
    familyLayout->addWidget(familyCopy_, 1);
    // Kept as a member, unlike the marks of the other sections, because exportFamily() is
    // connected directly and takes no marks.
    familyMarks_ = marks("8");
    familyButton_ = runButton("Command8");
    familyButton_->setEnabled(false);
    // Connected only after the box is filled: adding the first item moves the index from -1 to 0,
    // and chooseFamily() would then run before the copy box and the button exist.
    connect(familyBox_, &QComboBox::currentIndexChanged, this, &ExportWindow::chooseFamily);
    connect(familyButton_, &QPushButton::clicked, this, &ExportWindow::exportFamily);
    // Built by hand instead of with infoButton(), whose text is fixed when the button is made;
    // this text names the family selected at the moment of the click.
    auto* familyInfo = new QPushButton(this);
    familyInfo->setObjectName(QStringLiteral("Command9"));
    familyInfo->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    familyInfo->setToolTip(QStringLiteral("Informazioni"));
    connect(familyInfo, &QPushButton::clicked, this, [this] {
        const QString family = data::trimRight(familyBox_->currentText());
        services_.message(platform::MessageIcon::Information, platform::MessageButtons::Ok,
                          QStringLiteral("Informazioni"),
                          QStringLiteral("Il file ") + family
                              + QStringLiteral(" è parte dell database; contiene la checklist italiana ")
                              + QStringLiteral("della famiglia ") + family
                              + QStringLiteral(" e i dati inseriti su di essa.\n"
                                               "Viene esportato nella cartella Backup col nome della famiglia e "
                                               "l'estensione selezionata (xls o csv)"),
                          this);
    });
    layout->addWidget(section(QStringLiteral("Esporta singola famiglia della checklist italiana"), familyContent,
                              familyButton_, familyInfo, familyMarks_));

    // The world checklist and the collection data below are wired like the Italian checklist
    // above; only the table, the marks and the texts differ.
    const Marks worldMarks = marks("2");
    QPushButton* world = runButton("Command2");
    connect(world, &QPushButton::clicked, this, [this, worldMarks] { exportWhole(tables_.wcarabidae(), worldMarks); });
    layout->addWidget(section(QStringLiteral("Esporta tutta la checklist mondiale"),
                              readOnly("Text2", QStringLiteral("Checklist mondiale")), world,
                              infoButton("Command5",
                                         QStringLiteral("Il file è WCarabidae.dbf; contiene la checklist mondiale\n"
                                                        "e i dati inseriti su di essa.\n"
                                                        "Viene esportato nella cartella Backup col nome WCarabidae.xls")),
                              worldMarks));

    const Marks collezMarks = marks("3");
    QPushButton* collez = runButton("Command3");
    connect(collez, &QPushButton::clicked, this, [this, collezMarks] { exportWhole(tables_.collez(), collezMarks); });
    layout->addWidget(section(QStringLiteral("Esporta il file con i dati di raccolta"),
                              readOnly("Text3", QStringLiteral("Elenco dati di raccolta")), collez,
                              infoButton("Command6",
                                         QStringLiteral("Il file è Collez.dbf; contiene i dati di raccolta\n"
                                                        "degli esemplari della collezione.\n"
                                                        "Viene esportato nella cartella Backup col nome Collez.xls")),
                              collezMarks));

    // Beyond the spreadsheets: the collection as a Darwin Core Archive for museums and data portals.
    const Marks darwinCoreMarks = marks("10");
    QPushButton* darwinCore = runButton("Command10");
    // Stays empty until an archive has been written; exportDarwinCore() then fills it.
    darwinCoreSummary_ = new QLabel(this);
    darwinCoreSummary_->setObjectName(QStringLiteral("lblDarwinCore"));
    connect(darwinCore, &QPushButton::clicked, this, [this, darwinCoreMarks] { exportDarwinCore(darwinCoreMarks); });
    auto* darwinCoreContent = new QWidget(this);
    auto* darwinCoreLayout = new QVBoxLayout(darwinCoreContent);
    darwinCoreLayout->setContentsMargins(0, 0, 0, 0);
    darwinCoreLayout->addWidget(readOnly("Text5", QStringLiteral("Archivio Darwin Core dei dati di raccolta")));
    auto* licenceRow = new QHBoxLayout;
    auto* licenceLabel = new QLabel(QStringLiteral("Licenza dei dati"), this);
    licenceBox_ = new QComboBox(this);
    licenceBox_->setObjectName(QStringLiteral("cmbLicenza"));
    // The position in this box is later converted straight to a DatasetLicence, so the names must
    // stay in the order of that enumeration, with no blank or sorted entries added.
    licenceBox_->addItems(output::datasetLicenceNames());
    licenceBox_->setToolTip(QStringLiteral("Le condizioni alle quali chi scarica l'archivio può usare i dati"));
    licenceLabel->setBuddy(licenceBox_);
    licenceRow->addWidget(licenceLabel);
    licenceRow->addWidget(licenceBox_, 1);
    darwinCoreLayout->addLayout(licenceRow);
    darwinCoreLayout->addWidget(darwinCoreSummary_);
    layout->addWidget(section(
        QStringLiteral("Esporta in formato Darwin Core"), darwinCoreContent, darwinCore,
        infoButton("Command11",
                   QStringLiteral("I dati di raccolta degli esemplari, un lotto per riga, in formato Darwin Core\n"
                                  "(occurrence.txt, meta.xml, eml.xml), come li accettano musei e portali di dati "
                                  "sulla biodiversità.\n"
                                  "Ogni lotto porta il suo identificativo, lo stesso a ogni esportazione; il nome, la "
                                  "città e l'email dei Dati utente sono scritti come autore e contatto.\n"
                                  "Viene esportato nella cartella Backup col nome vardelio-dwca.zip")),
        darwinCoreMarks));

    auto* close = new QPushButton(QStringLiteral("  Chiudi"), this);
    close->setObjectName(QStringLiteral("Command7"));
    // Each export has already run from its own button, so closing has nothing left to confirm or
    // undo.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(close);
    layout->addLayout(closeRow);
}

// Read at each export, so a change of format applies from the next click.
ExportFormat ExportWindow::format() const
{
    return csv_->isChecked() ? ExportFormat::Csv : ExportFormat::Xls;
}

QWidget* ExportWindow::section(const QString& title, QWidget* content, QPushButton* run, QPushButton* info,
                               Marks marks)
{
    auto* box = new QGroupBox(title, this);
    auto* row = new QHBoxLayout(box);
    // The content was created with another parent and now belongs to the group box, which will
    // delete it.
    content->setParent(box);
    row->addWidget(content, 1);
    row->addWidget(run);
    // A hidden widget takes no room in a layout, so the marks leave no gap before the first
    // export.
    row->addWidget(marks.success);
    row->addWidget(marks.failure);
    row->addWidget(info);
    return box;
}

QPushButton* ExportWindow::runButton(const char* name)
{
    auto* button = new QPushButton(QStringLiteral("Esporta"), this);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QPushButton* ExportWindow::infoButton(const char* name, const QString& text)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    button->setToolTip(QStringLiteral("Informazioni"));
    // The text is captured by value: the parameter is a reference that may no longer be valid when
    // the button is clicked.
    connect(button, &QPushButton::clicked, this, [this, text] {
        services_.message(platform::MessageIcon::Information, platform::MessageButtons::Ok,
                          QStringLiteral("Informazioni"), text, this);
    });
    return button;
}

ExportWindow::Marks ExportWindow::marks(const char* number)
{
    // Both marks start hidden, and run() is what shows them. The number ends their object names:
    // "8" gives imgRiuscita8 and imgFallita8.
    const auto mark = [this](const QString& name, QStyle::StandardPixmap picture, const QString& toolTip) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        label->setPixmap(style()->standardIcon(picture).pixmap(16, 16));
        label->setToolTip(toolTip);
        label->setVisible(false);
        return label;
    };
    const QString n = QString::fromLatin1(number);
    return {mark(QStringLiteral("imgRiuscita") + n, QStyle::SP_DialogApplyButton, QString()),
            mark(QStringLiteral("imgFallita") + n, QStyle::SP_MessageBoxCritical,
                 QStringLiteral("Esportazione non riuscita"))};
}

QString ExportWindow::backupPath(const QString& fileName) const
{
    // Only puts the path together: nothing is created here, so the folder has to exist by the time
    // a file is written.
    return QDir(tables_.appDir()).filePath(QLatin1String(data::folders::kBackup) + u'/' + fileName);
}

// Any failure of an export only shows its failure mark: the window stays usable.
void ExportWindow::run(const Marks& marks, const std::function<void()>& step)
{
    // Turns true only when step() has returned, so an exception at any point of the step leads to
    // the failure mark. The step runs at once, inside this call, which is why callers can capture
    // their local variables by reference.
    bool done = false;
    try {
        step();
        done = true;
    } catch (...) {
    }
    (done ? marks.success : marks.failure)->setVisible(true);
}

void ExportWindow::exportWhole(dbf::Table& table, const Marks& marks)
{
    // Read once, so the extension and the contents of the file follow the same choice.
    const ExportFormat chosen = format();
    const QString fileName = table.name() + (chosen == ExportFormat::Xls ? QStringLiteral(".Xls") : QStringLiteral(".csv"));
    run(marks, [&] { output::exportTable(table, backupPath(fileName), chosen); });
}

void ExportWindow::exportDarwinCore(const Marks& marks)
{
    // Collecting the data happens inside the step as well, so a failure there shows the mark just
    // as a failed write does.
    run(marks, [&] {
        output::CollectionSources sources = output::collectionSources(
            tables_.appDir(), tables_.collez(), tables_.carabidae(), tables_.comuni(), tables_.user(), services_.today());
        // The index of the box is the value of the enumeration: the first name gives 0, the second
        // 1.
        sources.licence = output::DatasetLicence(licenceBox_->currentIndex());
        const output::DarwinCoreArchive archive =
            output::writeDarwinCoreArchive(sources, backupPath(QString::fromLatin1(output::kDarwinCoreFile)));
        // Reached only when the archive was written without an exception, so the summary describes
        // a finished file.
        darwinCoreSummary_->setText(output::darwinCoreSummary(archive));
    });
}

void ExportWindow::chooseFamily(int index)
{
    // Index 0 is the blank entry and -1 means no selection; both give an empty family, which
    // empties the copy box and disables the button.
    const QString family = index > 0 ? familyBox_->itemText(index) : QString();
    familyCopy_->setText(family);
    familyButton_->setEnabled(!family.isEmpty());
}

void ExportWindow::exportFamily()
{
    const QString family = data::trimRight(familyBox_->currentText());
    // The button is disabled without a family, but a direct call has to stop here too: an empty
    // name would select the rows that have no family.
    if (family.isEmpty())
        return;
    const ExportFormat chosen = format();
    run(familyMarks_, [&] {
        const dbf::Table& carabidae = tables_.carabidae();
        // The column is looked up once, before the rows are filtered; a table without it throws,
        // and run() shows the failure mark.
        const int famiglia = carabidae.requireField(u"famiglia");
        // The rows go first to a file with a fixed name, which gets the family's name only after
        // the export has succeeded. A failed export therefore leaves an earlier file of that
        // family as it was.
        const QString written =
            backupPath(chosen == ExportFormat::Xls ? QStringLiteral("famiglia.Xls") : QStringLiteral("famiglia.csv"));
        // Both sides of the comparison are free of trailing blanks: the row's value is trimmed
        // here, as it was when the list of families was filled.
        output::exportTable(carabidae, written, chosen,
                    [&](const dbf::RecordView& row) { return row.trimmed(famiglia) == family; });
        // The family's name may hold characters no file name can: it never leaves Backup.
        const QString target = backupPath(output::safeFileName(family) + u'.' + output::extensionOf(chosen));
        // The file already has its final name. A plain return counts as success in run().
        if (target == written)
            return;
        // A family called "famiglia" in other letter case names the written file itself where case is ignored.
        if (target.compare(written, Qt::CaseInsensitive) == 0) {
            // Where letter case is ignored, the two names mean one file, and the removal further
            // down would delete the export just written. Going through a third name changes the
            // case without that: from famiglia.csv to famiglia.csv.tmp, then to the final name.
            const QString aside = written + QStringLiteral(".tmp");
            // QFile::rename() does not replace an existing file, so one left from an interrupted
            // run has to go first. If it cannot be removed, the rename below fails and is
            // reported.
            QFile::remove(aside);
            if (!QFile::rename(written, aside) || !QFile::rename(aside, target))
                throw std::runtime_error("the family file cannot be renamed");
            return;
        }
        // The earlier export of the same family is removed for the same reason. If that fails, for
        // instance because another program holds the file open, the new rows stay under the fixed
        // name and the failure mark appears.
        if (QFile::exists(target) && !QFile::remove(target))
            throw std::runtime_error("the earlier family file cannot be removed");
        // QFile reports failure through its return value, so it is turned into an exception here;
        // otherwise run() would show success.
        if (!QFile::rename(written, target))
            throw std::runtime_error("the family file cannot be renamed");
    });
}

} // namespace windows
