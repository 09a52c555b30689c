/*
 * Lets the user pick columns, order and output for a list of the checklist, then saves or prints
 * it. The page number decides once, in the constructor, between the world and the Italian list;
 * names_ wraps that list and supplies both the counts shown and the finished lines. The check
 * boxes themselves hold the choices: signals enable or clear the boxes that depend on others, and
 * choices() reads them when the list is run. output_ does the saving or printing, and the window
 * closes when it reports success. Counts are refreshed each time the window becomes active.
 */
#include "checklistlistwindow.h"

#include "listoutputchoice.h"
#include "listwindowparts.h"

#include "output/lists/listprinting.h"

#include "model/session.h"
#include "data/folders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace windows {

ChecklistListWindow::ChecklistListWindow(model::ChecklistSession& session, int page, QWidget* parent)
    : QDialog(parent),
      session_(session),
      list_(page == 2 ? session.world().list() : session.italian().list())
{
    // The same test of page as for list_ above; the two have to change together, or the side would
    // not match the list.
    names_ = std::make_unique<output::ChecklistList>(
        list_, list_.schema(), page == 2 ? output::ChecklistList::Side::World : output::ChecklistList::Side::Italian);
    userName_ = storedUserName(session.tables().user());
    data::folders::ensure(session.tables().appDir(), data::folders::kLists);

    output_ = new ListOutputChoice(ListOutputChoice::Extras::None, this);
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("lblTotale"));

    auto* columns = new QGroupBox(QStringLiteral("Seleziona le colonne da stampare"), this);
    family_ = box("chkFam", QStringLiteral("Famiglia"));
    subfamily_ = box("chkSubfam", QStringLiteral("Sottofamiglia"));
    genus_ = box("chkGenere", QStringLiteral("Genere/sottogenere"), true);
    species_ = box("chkSpecie", QStringLiteral("Specie (+subsp)"), true);
    // Ticked and locked, as the species are not optional; choices() has no entry for this box.
    species_->setEnabled(false);
    descriptor_ = box("chkDescritt", QStringLiteral("includi descrittore"));
    held_ = box("chkInColl", QStringLiteral("In collezione"));
    number_ = box("chkNumero", QStringLiteral("numero"));
    sexes_ = box("chkMF", QString());
    offer_ = box("chkOffer", QStringLiteral("Dispon. per scambio"));
    number_->setEnabled(false);
    sexes_->setEnabled(false);
    auto* columnsLayout = new QVBoxLayout(columns);
    for (QCheckBox* each : {family_, subfamily_, genus_, species_, descriptor_, held_})
        columnsLayout->addWidget(each);
    auto* counts = new QHBoxLayout;
    counts->addSpacing(16);
    counts->addWidget(number_);
    counts->addWidget(sexes_);
    // The symbols stand in for the caption that chkMF lacks.
    counts->addWidget(sexSymbols(this));
    counts->addStretch(1);
    columnsLayout->addLayout(counts);
    columnsLayout->addWidget(offer_);

    auto* exchange = new QGroupBox(this);
    exchangeOnly_ = box("ChkSoloScambi", QStringLiteral("Elenca solo i taxa disponibili x scambio"));
    offerCount_ = new QLabel(this);
    offerCount_->setObjectName(QStringLiteral("Label4"));
    offered_ = box("chkInclNum", QStringLiteral("Includi numero esemplari offerti per scambi"));
    offered_->setEnabled(false);
    auto* exchangeLayout = new QVBoxLayout(exchange);
    auto* exchangeRow = new QHBoxLayout;
    exchangeRow->addWidget(exchangeOnly_);
    exchangeRow->addWidget(offerCount_);
    exchangeRow->addStretch(1);
    exchangeLayout->addLayout(exchangeRow);
    exchangeLayout->addWidget(offered_);

    order_ = new QComboBox(this);
    order_->setObjectName(QStringLiteral("cmbOrdina"));
    order_->addItems({QStringLiteral("1. genere+specie"), QStringLiteral("2. genere+sottogenere+specie"),
                      QStringLiteral("3. subfam+genere+specie"), QStringLiteral("4. subfam+genere+subgen+specie")});
    // Adding the items selected the first one; -1 takes that back, and activate() looks for it to
    // set the starting order.
    order_->setCurrentIndex(-1);
    auto* orderLabel = new QLabel(QStringLiteral("Ordina per"), this);
    orderLabel->setBuddy(order_);

    ok_ = new QPushButton(QStringLiteral("  Esegui"), this);
    ok_->setObjectName(QStringLiteral("cmdOk"));
    // Stays disabled until output_ reports that an output was chosen.
    ok_->setEnabled(false);
    auto* cancel = new QPushButton(QStringLiteral(" Annulla"), this);
    cancel->setObjectName(QStringLiteral("cmdAnnulla"));

    auto* layout = new QVBoxLayout(this);
    auto* outputRow = new QHBoxLayout;
    outputRow->addWidget(output_, 1);
    outputRow->addWidget(total_, 0, Qt::AlignTop);
    layout->addLayout(outputRow);
    layout->addWidget(columns);
    layout->addWidget(exchange);
    auto* orderRow = new QHBoxLayout;
    orderRow->addWidget(orderLabel);
    orderRow->addWidget(order_, 1);
    layout->addLayout(orderRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    setListWindowLook(this, 22);
    connect(output_, &ListOutputChoice::outputChosen, this, [this] {
        ok_->setEnabled(true);
        total_->setVisible(!output_->saving());
    });
    connect(held_, &QCheckBox::toggled, this, [this](bool ticked) {
        number_->setEnabled(ticked);
        sexes_->setEnabled(ticked);
    });
    connect(exchangeOnly_, &QCheckBox::toggled, this, &ChecklistListWindow::chooseExchangeOnly);
    connect(ok_, &QPushButton::clicked, this, &ChecklistListWindow::execute);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    activate();
}

// Defined here, where ChecklistList is a complete type, as a unique_ptr needs to delete what it
// holds.
ChecklistListWindow::~ChecklistListWindow() = default;

QCheckBox* ChecklistListWindow::box(const char* name, const QString& caption, bool ticked)
{
    auto* check = new QCheckBox(caption, this);
    check->setObjectName(QString::fromLatin1(name));
    // Boxes are built before any signal is connected, so a starting tick sets off no handler.
    check->setChecked(ticked);
    return check;
}

void ChecklistListWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The event comes both on gaining and on losing activation; the second test keeps the gain,
    // when the counts may have changed behind the window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activate();
}

void ChecklistListWindow::activate()
{
    total_->setText(QStringLiteral("(%1)").arg(names_->shownCount()));
    const int offers = names_->offerCount();
    offerCount_->setText(QStringLiteral("(%1)").arg(offers));
    if (offers == 0)
        exchangeOnly_->setEnabled(false);
    // True the first time alone, so a later activation does not undo the user's order.
    if (order_->currentIndex() < 0)
        order_->setCurrentIndex(0);
}

void ChecklistListWindow::chooseExchangeOnly(bool ticked)
{
    for (QCheckBox* each : {held_, number_, sexes_, offer_}) {
        // Disabling a box does not untick it, and choices() reads disabled boxes too, so the tick
        // has to be cleared. It is not put back when the exchange list is switched off.
        if (ticked)
            each->setChecked(false);
        each->setEnabled(!ticked);
    }
    // The same the other way round: the number offered belongs to the exchange list and must not
    // stay ticked without it.
    if (!ticked)
        offered_->setChecked(false);
    offered_->setEnabled(ticked);
}

output::ChecklistListChoices ChecklistListWindow::choices() const
{
    output::ChecklistListChoices choices;
    choices.family = family_->isChecked();
    choices.subfamily = subfamily_->isChecked();
    choices.descriptor = descriptor_->isChecked();
    choices.number = number_->isChecked();
    choices.sexes = sexes_->isChecked();
    choices.alignedForm = offer_->isChecked();
    choices.exchangeOnly = exchangeOnly_->isChecked();
    choices.offeredNumber = offered_->isChecked();
    // The whole caption is passed, leading number included, such as "3. subfam+genere+specie". The
    // captions are therefore data, and whatever reads the order has to agree with them.
    choices.order = order_->currentText();
    return choices;
}

void ChecklistListWindow::execute()
{
    // Read once, so that the lines are made from the settings as they were when the command was
    // given.
    const output::ChecklistListChoices chosen = choices();
    if (output_->saving()) {
        const auto question = [](const QString& path) {
            return QStringLiteral("Il file ") + path + QStringLiteral("\n esiste già: lo sovrascrivo?\n\n")
                + QStringLiteral("Scegliere [Sì] per sovrascriverlo, [No] per aggiungere \n"
                                 "la lista nel file esistente, [Annulla] per cambiare nome");
        };
        // A callback, because the title and whether the list is appended are passed in by save.
        const auto compose = [&](const QString& title, bool appending) {
            return names_->fileLines(chosen, userName_, title, appending);
        };
        // Without success the window stays open with its settings, ready for another try.
        if (output_->save(session_.tables().appDir(), output::NameBlanks::Underscore, question, compose))
            accept();
    } else if (output_->printing()) {
        if (output_->print(session_.tables().appDir(), output::NameBlanks::Underscore,
                           names_->printLines(chosen, userName_), output::listFont(output::ListFace::CourierNew)))
            accept();
    }
}

void openChecklistList(model::ChecklistSession& session, int page, QWidget* parent)
{
    ChecklistListWindow window(session, page, parent);
    window.exec();
}

} // namespace windows
