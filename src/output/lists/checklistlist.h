#pragma once
#include "platform/dbf/record.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace output {

// The column and row choices of the checklist list.
struct ChecklistListChoices {
    bool family = false;      // the family line of a saved file
    bool subfamily = false;   // the subfamily column (aligned form only)
    bool descriptor = false;  // taxon, with its author, in place of species + subspecies
    bool number = false;      // numero
    bool sexes = false;       // in_collm and in_collf
    bool alignedForm = false; // "Dispon. per scambio": the aligned form in a saved file
    bool exchangeOnly = false;   // only rows with something offered
    bool offeredNumber = false;  // with exchangeOnly: the offer column
    QString order = QStringLiteral("1. genere+specie"); // its first character decides
};

// The list of names made from a working list (elenco or welenco), all its
// rows whatever the grid shows: the selection, the simple and the aligned
// lines, the saved and the printed list. The rows are only read.
class ChecklistList {
public:
    enum class Side { Italian, World };
    ChecklistList(const dbf::RecordSource& rows, const dbf::Schema& schema, Side side);

    // The grid's own count: the rows less the control row.
    int shownCount() const { return rows_.rowCount() - 1; }
    // Rows with something offered for exchange.
    int offerCount() const;

    // The rows listed, in the chosen order: the Italian rows with a taxa,
    // the world rows with a taxon; with exchangeOnly, only those offered.
    std::vector<int> select(const ChecklistListChoices& choices) const;

    // A saved list: the user's name (when not empty) and the title line,
    // neither when appending; the rule; the family line; one line per row.
    QStringList fileLines(const ChecklistListChoices& choices, const QString& userName, const QString& title,
                          bool appending) const;
    // On paper: the user's name and a longer rule, then the aligned lines after a tab.
    QStringList printLines(const ChecklistListChoices& choices, const QString& userName) const;

private:
    struct Widths {
        int taxa = 20, taxon = 20, species = 20;
    };
    Widths widthsOf(const std::vector<int>& rows) const;
    QString alignedLine(int row, const ChecklistListChoices& choices, const Widths& widths) const;
    QString simpleLine(int row, const ChecklistListChoices& choices) const;
    QString text(int row, int field) const { return rows_.row(row).text(field); }
    QString trimmed(int row, int field) const { return rows_.row(row).trimmed(field); }

    const dbf::RecordSource& rows_;
    Side side_;
    int famiglia_, subfam_, genere_, subgen_, specie_, subsp_, taxa_, taxon_, numero_, males_, females_, offer_;
};

} // namespace output
