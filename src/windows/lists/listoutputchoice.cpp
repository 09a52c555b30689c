/*
 * Offers the choice between a text file and a printer and carries out the one taken. Ticking a
 * radio button adapts the other controls through showChoice and tells the owning window with
 * outputChosen. The owner then looks at saving() and printing() and calls save or print, which do
 * not check the choice themselves. save asks the caller for its lines late, once title and append
 * mode are known, while print gets finished lines and can turn the same ones into a PDF. printer_
 * is the shared state: the printer and page buttons work on it, and print takes both the printer
 * and the PDF page layout from it.
 */
#include "listoutputchoice.h"

#include "output/lists/listprinting.h"
#include "output/printing/pdffile.h"
#include "pdfinstead.h"

#include "model/editresult.h"
#include "data/folders.h"
#include "platform/services/services.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace windows {

ListOutputChoice::ListOutputChoice(Extras extras, QWidget* parent) : QWidget(parent)
{
    auto* group = new QGroupBox(this);
    group_ = group;
    group->setObjectName(QStringLiteral("Optiongroup1"));
    toFile_ = new QRadioButton(QStringLiteral("Salva su file di testo"), group);
    toFile_->setObjectName(QStringLiteral("Option1"));
    toPrinter_ = new QRadioButton(QStringLiteral("Invia alla stampante"), group);
    toPrinter_->setObjectName(QStringLiteral("Option2"));
    auto* buttons = new QButtonGroup(this);
    buttons->addButton(toFile_, 1);
    buttons->addButton(toPrinter_, 2);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(toFile_);
    groupLayout->addWidget(toPrinter_);

    nameLabel_ = new QLabel(QStringLiteral("Nome del file"), this);
    nameLabel_->setObjectName(QStringLiteral("lblNome"));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("Text1"));
    nameLabel_->setBuddy(name_);
    extension_ = new QLabel(QStringLiteral(" .txt"), this);
    extension_->setObjectName(QStringLiteral("lblTxt"));

    chooser_ = new QPushButton(QStringLiteral("Seleziona stampante"), this);
    chooser_->setObjectName(QStringLiteral("cmdPrinter"));
    chooser_->setToolTip(QStringLiteral("Scegli stampante"));
    // Works on the same printer_ object that print uses later, so the choice need not be passed
    // on.
    connect(chooser_, &QPushButton::clicked, this,
            [this] { platform::services().choosePrinter(printer_, window()); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel_);
    nameRow->addWidget(name_, 1);
    nameRow->addWidget(extension_);
    layout->addLayout(nameRow);
    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(chooser_);
    // With Extras::None orientation_ stays null, which is why showChoice tests it before use.
    if (extras == Extras::PageSetup) {
        orientation_ = new QPushButton(this);
        orientation_->setObjectName(QStringLiteral("cmdOrient"));
        orientation_->setToolTip(QStringLiteral("Orientamento pagina"));
        orientation_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        connect(orientation_, &QPushButton::clicked, this,
                [this] { platform::services().pageSetup(printer_, window()); });
        printerRow->addWidget(orientation_);
    }
    printerRow->addStretch(1);
    layout->addLayout(printerRow);

    // Going from file to printer toggles two buttons, the first off and the second on. Skipping
    // the unticked one gives a single outputChosen for each change.
    connect(buttons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (!checked)
            return;
        showChoice();
        emit outputChosen();
    });
    // Neither button is ticked yet, so this hides the name row and disables the printer buttons at
    // the start.
    showChoice();
}

// Only the radio buttons are disabled; the tick, the typed name and the printer buttons keep their
// state.
void ListOutputChoice::setChoiceEnabled(bool enabled) { group_->setEnabled(enabled); }

bool ListOutputChoice::saving() const { return toFile_->isChecked(); }
bool ListOutputChoice::printing() const { return toPrinter_->isChecked(); }

void ListOutputChoice::showChoice()
{
    // The casts give the braced list one element type; with QLabel and QLineEdit pointers mixed,
    // the loop would not compile.
    for (QWidget* part : {static_cast<QWidget*>(nameLabel_), static_cast<QWidget*>(name_),
                          static_cast<QWidget*>(extension_)})
        part->setVisible(saving());
    chooser_->setEnabled(printing());
    if (orientation_)
        orientation_->setEnabled(printing());
}

// The steps run from check to question to writing, and each early return comes before compose is
// called, so a refused or cancelled save builds no lines and leaves an existing file as it was.
std::optional<QString> ListOutputChoice::save(const QString& appDir, output::NameBlanks blanks,
                                              const Question& question, const Compose& compose)
{
    platform::Services& services = platform::services();
    const output::ListNameCheck check = output::checkListName(appDir, name_->text(), blanks);
    if (!check.file) {
        services.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                         check.refusal, window());
        name_->setFocus();
        return std::nullopt;
    }
    const output::ListFileName& file = *check.file;
    data::folders::ensure(appDir, data::folders::kLists);
    bool appending = false;
    if (QFileInfo::exists(file.path)) {
        const platform::Answer answer =
            services.message(platform::MessageIcon::Information, platform::MessageButtons::YesNoCancel,
                             QStringLiteral("Attenzione"), question(file.shownPath), window());
        if (answer == platform::Answer::Cancel) {
            name_->setFocus();
            return std::nullopt;
        }
        // Only No appends. Yes leaves this false and so overwrites, as does a file that did not
        // exist, for which no question is asked.
        appending = answer == platform::Answer::No;
    }
    output::writeListFile(file.path, compose(file.title, appending), appending);
    services.message(platform::MessageIcon::Information, platform::MessageButtons::Ok, QString(),
                     QStringLiteral("Lista salvata sul file\n") + file.shownPath, window());
    services.openFile(file.path);
    return file.path;
}

// Both obstacles, no available printer and a ListPrintError during the job, end up as a text in
// failure and share the PDF offer below. A successful print returns from inside the try block and
// never reaches it.
bool ListOutputChoice::print(const QString& appDir, output::NameBlanks blanks, const QStringList& lines,
                             const QFont& font)
{
    QString failure;
    if (!platform::services().printerAvailable(printer_)) {
        failure = output::noPrinterText();
    } else {
        try {
            output::printListLines(printer_, lines, font);
            return true;
        } catch (const output::ListPrintError& error) {
            failure = error.text();
        }
    }
    // The PDF takes over the page layout of printer_, so a paper size or orientation set there
    // holds for it too.
    const QPageLayout layout = printer_.pageLayout();
    return offerPdfInstead(failure, pdfPath(appDir, blanks), [&](const QString& path) {
        return output::writeListPdf(path, layout, lines, font);
    }, window());
}

// A typed name that passes the check gives the PDF its title. An empty or refused one falls back
// to "elenco " with today's year, month and day, and the refusal is not told, because the name box
// is hidden while printing is chosen.
QString ListOutputChoice::pdfPath(const QString& appDir, output::NameBlanks blanks) const
{
    data::folders::ensure(appDir, data::folders::kLists);
    const QString folder = QDir(appDir).filePath(QLatin1String(data::folders::kLists));
    if (!name_->text().trimmed().isEmpty()) {
        const output::ListNameCheck check = output::checkListName(appDir, name_->text(), blanks);
        if (check.file)
            return output::unusedPdfPath(folder, check.file->title, false);
    }
    const QString date = platform::services().today().toString(QStringLiteral("yyyy-MM-dd"));
    return output::unusedPdfPath(folder, QStringLiteral("elenco ") + date, true);
}

} // namespace windows
