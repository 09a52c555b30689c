/*
 * Narrows the lots of a collection by filters and sends the lots left over to a text file or a
 * printer. Accepted filter changes end in applyFilters, which reads the filter boxes together, has
 * lots_ redo its selection and then refreshes the count and the buttons. execute works on that
 * stored selection and on filters_ instead of reading the filter boxes again, so applyFilters has
 * to run between a filter change and the output. The column ticks are different: they are read
 * when execute runs, so they need no signal.
 */
#include "collectionlistwindow.h"

#include "listoutputchoice.h"
#include "listwindowparts.h"

#include "windows/checklist/optiongroup.h"
#include "output/lists/listprinting.h"

#include "model/editresult.h"
#include "model/session.h"
#include "data/folders.h"
#include "platform/services/services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace windows {

// lots_ is made in the initialiser list because the body already asks it for the states, regions
// and provinces that fill the filter lists. The session is kept by reference and must outlive the
// window.
CollectionListWindow::CollectionListWindow(model::ChecklistSession& session, QWidget* parent)
    : QDialog(parent), session_(session), lots_(std::make_unique<output::CollectionList>(session.tables().collez()))
{
    data::folders::ensure(session.tables().appDir(), data::folders::kLists);

    auto* columns = new QGroupBox(QStringLiteral("Seleziona le colonne desiderate"), this);
    // The taxon box is ticked, disabled and held only in a local variable: the user cannot drop
    // that column, and columns() has no entry for it.
    QCheckBox* taxon = box("chkSpecie", QStringLiteral("Taxon"), true);
    taxon->setEnabled(false);
    state_ = box("Check1", QStringLiteral("Stato"), true);
    region_ = box("Check2", QStringLiteral("Regione"), true);
    province_ = box("Check3", QStringLiteral("Prov."), true);
    locality_ = box("Check4", QStringLiteral("Comune/località"), true);
    details_ = box("Check5", QStringLiteral("Dettaglio località"), true);
    number_ = box("chkNumero", QStringLiteral("numero"), false);
    collector_ = box("chkLegit", QStringLiteral("Legit"), false);
    auto* columnsLayout = new QVBoxLayout(columns);
    for (QCheckBox* each : {taxon, state_, region_, province_, locality_, details_, number_, collector_})
        columnsLayout->addWidget(each);

    auto* filtersBox = new QGroupBox(QStringLiteral("Filtra"), this);
    onlyNew_ = new OptionGroup({{QStringLiteral("Tutti"), QString()},
                                {QStringLiteral("Solo non presenti nella checklist italiana"), QString()}},
                               filtersBox);
    onlyNew_->setObjectName(QStringLiteral("Optiongroup2"));
    onlyNew_->setToolTip(QStringLiteral("Taxa di regioni nuove per la checklist italiana"));
    states_ = filterList("Combo1", lots_->states());
    regions_ = filterList("Combo2", lots_->regions());
    provinces_ = filterList("Combo3", lots_->provinces());
    words_ = new QLineEdit(this);
    words_->setObjectName(QStringLiteral("txtLocal"));
    auto* clear = new QPushButton(QStringLiteral("Annulla filtri"), this);
    clear->setObjectName(QStringLiteral("cmdAnnFiltri"));
    count_ = new QLineEdit(this);
    count_->setObjectName(QStringLiteral("Text2"));
    // Display only: applyFilters writes the number of selected lots here and nothing reads it
    // back.
    count_->setEnabled(false);
    count_->setFixedWidth(70);
    auto* filtersLayout = new QGridLayout(filtersBox);
    filtersLayout->addWidget(onlyNew_, 0, 0, 1, 2);
    const auto labelled = [&](int row, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, filtersBox);
        label->setBuddy(field);
        filtersLayout->addWidget(label, row, 0);
        filtersLayout->addWidget(field, row, 1);
    };
    labelled(1, QStringLiteral("Stato"), states_);
    labelled(2, QStringLiteral("Regione"), regions_);
    labelled(3, QStringLiteral("Prov."), provinces_);
    filtersLayout->addWidget(new QLabel(QStringLiteral("Comune/Località o Dettaglio località contengono la dicitura:"),
                                        filtersBox),
                             4, 0, 1, 2);
    filtersLayout->addWidget(words_, 5, 0, 1, 2);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(clear);
    countRow->addStretch(1);
    countRow->addWidget(new QLabel(QStringLiteral("n° records selezionati"), filtersBox));
    countRow->addWidget(count_);
    filtersLayout->addLayout(countRow, 6, 0, 1, 2);

    output_ = new ListOutputChoice(ListOutputChoice::Extras::PageSetup, this);
    ok_ = new QPushButton(QStringLiteral("  Esegui"), this);
    ok_->setObjectName(QStringLiteral("cmdOk"));
    close_ = new QPushButton(QStringLiteral(" Annulla"), this);
    close_->setObjectName(QStringLiteral("cmdAnnulla"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(columns);
    top->addWidget(filtersBox, 1);
    layout->addLayout(top);
    layout->addWidget(output_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(close_);
    layout->addLayout(buttons);

    // Has to follow the creation of the push buttons, since it goes through the window's existing
    // buttons to take their auto-default away. A button added after this call would keep it, and
    // Enter in a filter box could then press that button.
    setListWindowLook(this, 30);
    connect(onlyNew_, &OptionGroup::chosen, this, &CollectionListWindow::applyFilters);
    for (QComboBox* list : {states_, regions_, provinces_}) {
        // activated is emitted for a choice by the user, not for setCurrentIndex in code, so
        // clearFilters can reset the lists without setting off a selection for each one.
        connect(list, &QComboBox::activated, this, [this, list] {
            if (acceptFilterText(list, list->currentText()))
                applyFilters();
        });
        // Typed text need not match an entry, so it is taken up when editing ends, by Enter or by
        // leaving the box. This may come without any change in the text; applyFilters then just
        // repeats the same selection.
        connect(list->lineEdit(), &QLineEdit::editingFinished, this, [this, list] {
            if (acceptFilterText(list, list->currentText()))
                applyFilters();
        });
    }
    connect(words_, &QLineEdit::editingFinished, this, [this] {
        if (acceptFilterText(words_, words_->text()))
            applyFilters();
    });
    connect(clear, &QPushButton::clicked, this, &CollectionListWindow::clearFilters);
    // The Esegui button depends on the output choice as well as on the lots, so it is worked out
    // again when a radio button is ticked.
    connect(output_, &ListOutputChoice::outputChosen, this, &CollectionListWindow::enableOutput);
    connect(ok_, &QPushButton::clicked, this, &CollectionListWindow::execute);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // Gives the selection, the count and the buttons a first state from the initial filters,
    // before the window is shown.
    applyFilters();
}

CollectionListWindow::~CollectionListWindow() = default;

QCheckBox* CollectionListWindow::box(const char* name, const QString& caption, bool ticked)
{
    auto* check = new QCheckBox(caption, this);
    check->setObjectName(QString::fromLatin1(name));
    check->setChecked(ticked);
    return check;
}

QComboBox* CollectionListWindow::filterList(const char* name, const QStringList& entries)
{
    auto* list = new QComboBox(this);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(true);
    // Without NoInsert, Enter would add the typed text to the entries of the list.
    list->setInsertPolicy(QComboBox::NoInsert);
    list->addItems(entries);
    // Adding items to an empty combo box makes the first one current, which would act as a filter
    // as soon as the window opens. Index -1 with an empty text means no filter.
    list->setCurrentIndex(-1);
    list->setEditText(QString());
    return list;
}

// Returns true when the text may be used. On false the callers skip applyFilters, so the
// selection, the count and filters_ stay as the last accepted filters left them.
bool CollectionListWindow::acceptFilterText(QWidget* box, const QString& text)
{
    const std::optional<QString> refusal = output::unwritableInList(text);
    if (!refusal)
        return true;
    platform::services().message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                                 *refusal, this);
    box->setFocus();
    return false;
}

// filters_ and the selection come from the same LotFilter, so the description put in a saved file
// fits the lots listed there. select must come before the count and enableOutput, which both read
// the new selection: with 12 lots left the box shows 12 and the output choice is open, with none
// it shows 0 and the choice and Esegui are disabled.
void CollectionListWindow::applyFilters()
{
    output::LotFilter filter;
    filter.state = states_->currentText();
    filter.region = regions_->currentText();
    filter.province = provinces_->currentText();
    filter.words = words_->text();
    filter.onlyNew = onlyNew_->value() == 2;
    filters_ = output::CollectionList::describe(filter);
    lots_->select(filter);
    count_->setText(QString::number(lots_->selection().size()));
    enableOutput();
}

// Resetting the boxes in code emits neither activated nor editingFinished, so the closing
// applyFilters call is what brings the selection into line; it also fills count_ and filters_
// again.
void CollectionListWindow::clearFilters()
{
    for (QComboBox* list : {states_, regions_, provinces_}) {
        list->setCurrentIndex(-1);
        list->setEditText(QString());
    }
    words_->clear();
    count_->clear();
    filters_.clear();
    applyFilters();
}

// Disabling the choice does not untick it. If the text file is ticked and a filter leaves 0 lots,
// Esegui goes off; once a wider filter finds lots again, it comes back without a new tick.
void CollectionListWindow::enableOutput()
{
    const bool any = !lots_->selection().empty();
    output_->setChoiceEnabled(any);
    ok_->setEnabled(any && output_->chosen());
}

output::LotColumns CollectionListWindow::columns() const
{
    output::LotColumns columns;
    columns.state = state_->isChecked();
    columns.region = region_->isChecked();
    columns.province = province_->isChecked();
    columns.locality = locality_->isChecked();
    columns.details = details_->isChecked();
    columns.number = number_->isChecked();
    columns.collector = collector_->isChecked();
    return columns;
}

void CollectionListWindow::execute()
{
    if (lots_->selection().empty())
        return;
    const output::LotColumns chosen = columns();
    // Stays false after a refused name, a cancelled overwrite question or a PDF that was declined
    // or not written, and the closing button then keeps its caption.
    bool done = false;
    if (output_->saving()) {
        // The wording must agree with how ListOutputChoice::save reads the answers: Yes
        // overwrites, No appends, Cancel goes back to the name.
        const auto question = [](const QString& path) {
            return QStringLiteral("Il file ") + path
                + QStringLiteral("\n esiste già: sovrascrivo, aggiungo o annullo?\n\n")
                + QStringLiteral("Scegliere [SI] per sovrascriverlo, [NO] per aggiungere \n"
                                 "la lista nel file esistente, [Annulla] per cambiare nome");
        };
        // Handed over as a function because the lines depend on the title and on the append
        // answer, which save knows only after its checks. The captured locals are still alive,
        // since save calls it before returning.
        const auto compose = [&](const QString& title, bool appending) {
            return lots_->fileLines(title, appending, filters_, chosen);
        };
        done = output_->save(session_.tables().appDir(), output::NameBlanks::Keep, question, compose).has_value();
    } else if (output_->printing()) {
        // The printed lines take the columns but not filters_: the filter description goes only
        // into the text file.
        done = output_->print(session_.tables().appDir(), output::NameBlanks::Keep, lots_->printLines(chosen),
                              output::listFont(output::ListFace::Calibri));
    }
    // After a first output there is nothing left to cancel, so only the caption changes; the
    // button still calls reject. A later failed output does not bring the old caption back.
    if (done)
        close_->setText(QStringLiteral("Chiudi"));
}

// exec blocks until the window is closed, so the window can live on the stack and is destroyed
// with its lots on return.
void openCollectionList(model::ChecklistSession& session, QWidget* parent)
{
    CollectionListWindow window(session, parent);
    window.exec();
}

} // namespace windows
