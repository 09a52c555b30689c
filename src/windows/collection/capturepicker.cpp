/*
 * Shows the capture methods of a table in a pop-up frame and emits the one clicked. The list is
 * filled afresh each time toggle() shows the frame, so it follows changes in the table. Losing the
 * focus hides it, and hiddenByPress_ links that hiding to the click that caused it.
 */
#include "capturepicker.h"

#include "platform/dbf/table.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace windows {

CapturePicker::CapturePicker(const dbf::Table& cattura, QWidget* parent) : QFrame(parent), cattura_(cattura)
{
    setObjectName(QStringLiteral("cntCattura"));
    setToolTip(QStringLiteral("Clicca sul pulsante a sinistra per inserire il dato "));
    setStyleSheet(QStringLiteral("#cntCattura { border: 2px solid rgb(255, 255, 0); }"));
    list_ = new QTableWidget(this);
    list_->setObjectName(QStringLiteral("grdCattura"));
    list_->setColumnCount(2);
    list_->horizontalHeader()->hide();
    list_->verticalHeader()->hide();
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setColumnWidth(0, 24);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(list_);
    connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) { pick(row); });
    connect(qApp, &QApplication::focusChanged, this, &CapturePicker::onFocusChanged);
    hide();
}

void CapturePicker::fill()
{
    list_->clearContents();
    QStringList methods;
    const int field = cattura_.requireField(u"cattura");
    // Deleted records are skipped, so a list row is not a table row; pick() therefore works from
    // the item's text.
    for (int row = 0; row < cattura_.rowCount(); ++row)
        if (!cattura_.isDeleted(row))
            methods << cattura_.value(row, field).toString().trimmed();
    list_->setRowCount(int(methods.size()));
    for (int row = 0; row < methods.size(); ++row) {
        auto* button = new QToolButton(list_);
        button->setText(QStringLiteral("✓"));
        connect(button, &QToolButton::clicked, this, [this, row] { pick(row); });
        list_->setCellWidget(row, 0, button);
        list_->setItem(row, 1, new QTableWidgetItem(methods[row]));
    }
}

void CapturePicker::toggle()
{
    // A press on the toggling button takes the focus away and hides the frame before the click
    // arrives. Without this flag the click would find it hidden and open it again.
    if (hiddenByPress_) {
        hiddenByPress_ = false;
        return;
    }
    if (isVisible()) {
        hide();
        return;
    }
    fill();
    show();
    raise();
    list_->setFocus();
}

void CapturePicker::pick(int row)
{
    const QTableWidgetItem* item = list_->item(row, 1);
    if (!item)
        return;
    hide();
    emit picked(item->text());
}

void CapturePicker::onFocusChanged(QWidget*, QWidget* now)
{
    // Focus moving within the frame, as from the list to a tick button, must not close it. A null
    // widget, when no widget has the focus, does close it.
    if (!isVisible() || (now && (now == this || isAncestorOf(now))))
        return;
    hide();
    if (QApplication::mouseButtons() != Qt::NoButton) {
        hiddenByPress_ = true;
        // Only the click in progress is swallowed.
        QTimer::singleShot(400, this, [this] { hiddenByPress_ = false; });
    }
}

} // namespace windows
