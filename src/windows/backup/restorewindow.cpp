/*
 * Lists the stored backup sets in a grid and turns the selected row into a Choice, without
 * restoring anything itself. The button and a double click both lead to restoreChosen, which fills
 * choice_ and accepts the dialog. The static choose wraps the whole exchange: it loads the sets,
 * runs the window and returns the choice by value, or nothing when the window was left another
 * way.
 */
#include "restorewindow.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace windows {

// A row number of the grid is also the index into sets_, so the rows must stay in the order of the
// vector; sorting the grid would restore the wrong set.
RestoreWindow::RestoreWindow(std::vector<model::backup::StoredSet> sets, const QString& damagedTable, QWidget* parent)
    : QDialog(parent), sets_(std::move(sets)), damagedTable_(damagedTable)
{
    setObjectName(QStringLiteral("frmRipristino"));
    setProperty("helpTopic", 36);
    setWindowTitle(caption());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Scegliere la copia di sicurezza da ripristinare nella cartella Data.\n"
                                              "Le tabelle attuali vengono spostate nella cartella Backup, "
                                              "da dove possono essere ripristinate a loro volta."),
                               this);
    heading->setObjectName(QStringLiteral("lblSpiegazione"));
    heading->setWordWrap(true);
    layout->addWidget(heading);

    const QStringList& tables = model::backup::backedUpTables();
    // One column for the date, then one per table: three tables give four columns, and table 0
    // lands in column 1.
    grid_ = new QTableWidget(int(sets_.size()), 1 + int(tables.size()), this);
    grid_->setObjectName(QStringLiteral("grdCopie"));
    grid_->setHorizontalHeaderLabels(QStringList{QStringLiteral("Copia del")} + tables);
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < int(sets_.size()); ++row) {
        const model::backup::StoredSet& set = sets_[std::size_t(row)];
        grid_->setItem(row, 0, new QTableWidgetItem(set.label()));
        for (int column = 0; column < int(tables.size()); ++column) {
            const auto rows = set.rows.find(tables[column]);
            // A table that the set does not hold gets an empty cell, which keeps it apart from a
            // table stored with 0 rows.
            auto* item = new QTableWidgetItem(rows == set.rows.end() ? QString() : QString::number(rows->second));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(row, 1 + column, item);
        }
    }
    grid_->resizeColumnsToContents();
    grid_->horizontalHeader()->setStretchLastSection(true);
    // Also makes row 0 the current row, which restoreChosen reads, so the default button works
    // without a click in the grid.
    if (!sets_.empty())
        grid_->selectRow(0);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { restoreChosen(); });
    layout->addWidget(grid_);

    // Without a damaged table both radio buttons stay null, and restoreChosen takes that as the
    // whole set.
    if (!damagedTable_.isEmpty()) {
        onlyDamaged_ = new QRadioButton(QStringLiteral("Solo la tabella danneggiata (%1)").arg(damagedTable_), this);
        onlyDamaged_->setObjectName(QStringLiteral("optSoloDanneggiata"));
        wholeSet_ = new QRadioButton(QStringLiteral("Tutte le tabelle della copia"), this);
        wholeSet_->setObjectName(QStringLiteral("optTutte"));
        // The two buttons share a parent and so exclude each other; one of them must start checked
        // for the choice to be visible.
        onlyDamaged_->setChecked(true);
        layout->addWidget(onlyDamaged_);
        layout->addWidget(wholeSet_);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    restore_ = new QPushButton(QStringLiteral("Ripristina"), this);
    restore_->setObjectName(QStringLiteral("cmdRipristina"));
    // With no stored sets there is nothing to restore, and cancelling is what remains.
    restore_->setEnabled(!sets_.empty());
    restore_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    cancel->setObjectName(QStringLiteral("cmdAnnulla"));
    buttons->addWidget(restore_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(restore_, &QPushButton::clicked, this, &RestoreWindow::restoreChosen);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 320);
}

// Does nothing without a valid current row, as in an empty grid, so the dialog cannot be accepted
// without a choice.
void RestoreWindow::restoreChosen()
{
    const int row = grid_->currentRow();
    if (row < 0 || row >= int(sets_.size()))
        return;
    // Must be filled before accept, because choose reads it as soon as exec returns. The set is
    // copied, so it stays usable after the window is destroyed.
    choice_ = Choice{sets_[std::size_t(row)], onlyDamaged_ && onlyDamaged_->isChecked() ? damagedTable_ : QString()};
    accept();
}

// Both ways out are safe to test with one check: the optional is empty unless the dialog was
// accepted.
std::optional<RestoreWindow::Choice> RestoreWindow::choose(const QString& appDir, const QString& damagedTable, QWidget* parent)
{
    RestoreWindow window(model::backup::storedSets(appDir), damagedTable, parent);
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    return window.choice();
}

} // namespace windows
