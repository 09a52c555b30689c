/*
 * Shows the classification of the current list row in a pop-up. The constructor does all the
 * reading: it finds the matching table row, turns its fields into labelled lines and fills a
 * read-only box, so the text does not follow later changes. After that only the copy menu is
 * active, opened from the text and, in the world tip, from the frame as well.
 */
#include "taxonomytip.h"

#include "plaintextmenu.h"

#include "model/checklist.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace windows {
namespace {

// The table row that the tip describes: the first with the list row's genus, taxa and taxon.
int describedRow(model::Checklist& checklist)
{
    const model::WorkingList& list = checklist.list();
    const int current = checklist.current();
    // Without a current row there is nothing to compare, and -1 leads to an empty tip.
    if (current < 0)
        return -1;
    const dbf::Table& table = checklist.table();
    // Both sides are trimmed, so padding blanks in the fields do not prevent a match.
    const auto same = [&](int row, const char16_t* field) {
        return table.row(row).trimmed(table.requireField(field)) == list.trimmed(current, field);
    };
    // Scans the table from the top and skips deleted records. If several records share the three
    // names, the lowest row is described, which need not be the one behind the list row.
    for (int row = 0; row < table.rowCount(); ++row)
        if (!table.isDeleted(row) && same(row, u"genere") && same(row, u"taxa") && same(row, u"taxon"))
            return row;
    return -1;
}

QStringList italianLines(const dbf::Table& table, int row)
{
    const auto text = [&](const char16_t* field) { return table.row(row).trimmed(table.requireField(field)); };
    // The blank is added even when the author is empty, so such a line ends in a blank.
    const auto named = [&](const char16_t* name, const char16_t* author) { return text(name) + u' ' + text(author); };
    return {QStringLiteral("Classe    : Insecta"),
            QStringLiteral("Ordine   : ") + text(u"ordine"),
            QStringLiteral("Famiglia: ") + text(u"famiglia"),
            QStringLiteral("Subfam  : ") + text(u"subfam"),
            QStringLiteral("Genere  : ") + named(u"genere", u"autgen"),
            QStringLiteral("Subgen  : ") + named(u"subgen", u"autsubg"),
            QStringLiteral("Specie   : ") + named(u"specie", u"autspec"),
            QStringLiteral("subsp    : ") + named(u"subsp", u"autsubsp")};
}

// Class and order are fixed texts here, while the Italian tip reads the order from the table. The
// newline after the taxon leaves an empty last line in the box.
QStringList worldLines(const dbf::Table& table, int row)
{
    const auto text = [&](const char16_t* field) { return table.row(row).trimmed(table.requireField(field)); };
    return {QStringLiteral("Classe      : Insecta"),
            QStringLiteral("Ordine      : Coleoptera"),
            QStringLiteral("Famiglia  : ") + text(u"famiglia"),
            QStringLiteral("Subfam    : ") + text(u"subfam"),
            QStringLiteral("Tribù        : ") + text(u"tribu"),
            QStringLiteral("Subtribu  : ") + text(u"subtrib"),
            QStringLiteral("Genere    : ") + text(u"genere"),
            QStringLiteral("Subgen    : ") + text(u"subgen"),
            QStringLiteral("Taxon      : ") + text(u"taxon") + u'\n'};
}

} // namespace

TaxonomyTip::TaxonomyTip(model::Checklist& checklist, const QPoint& pointer, int left, platform::Services& services,
                         QWidget* parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint), services_(services),
      italian_(checklist.side() == model::Side::Italian)
{
    const bool italian = italian_;
    setObjectName(italian ? QStringLiteral("tipform") : QStringLiteral("wtipform"));
    // The tip must be created with new, because closing it deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    const dbf::Table& table = checklist.table();
    const int row = describedRow(checklist);
    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("Label1"));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Edit1"));
    text_->setReadOnly(true);
    // With this policy a right click on the text raises the signal below instead of Qt's own menu.
    text_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(text_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { openMenu(text_->mapToGlobal(at)); });
    // The id is shown as 0 when no table row matched.
    if (italian)
        heading_->setText(QStringLiteral("Albero tassonomico (id:%1)")
                              .arg(row >= 0 ? table.value(row, u"idcarab").toLongLong() : 0));
    else
        heading_->setText(QStringLiteral("Albero tassonomico"));
    if (row >= 0)
        text_->setPlainText((italian ? italianLines(table, row) : worldLines(table, row)).join(u'\n'));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(heading_);
    layout->addWidget(text_);
    resize(300, italian ? 170 : 190);
    // As a pop-up the tip is a window of its own, so these are screen coordinates; it starts 10
    // pixels below the pointer.
    move(left, pointer.y() + 10);
}

void TaxonomyTip::contextMenuEvent(QContextMenuEvent* event)
{
    // The world tip offers the menu on its frame too.
    if (!italian_)
        openMenu(event->globalPos());
}

void TaxonomyTip::openMenu(const QPoint& global)
{
    QMenu* menu = plainTextMenu(text_, services_, this);
    // popup() returns at once, so the menu has to delete itself on closing; if the tip goes first,
    // it takes the menu along as its child.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(global);
}

} // namespace windows
