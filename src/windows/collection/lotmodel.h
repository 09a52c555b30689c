#pragma once
#include "collection/lotlist.h"
#include "model/editresult.h"

#include <QAbstractTableModel>
#include <QFont>
#include <functional>
#include <vector>

namespace model {
class Workspace;
}

namespace windows {

// One column of a specimen grid.
struct LotColumn {
    QString field;      // empty: the deletion button
    QString taxonHeader; // caption on the taxon page
    QString collectionHeader;
    QString ordering;    // tag of the header ordering; empty: none
    bool upperCase = false;
    int width = 80;
};

// The 16 columns of grdCollez, in display order.
const std::vector<LotColumn>& lotColumns();

// The grid's view of a lot list: a row is read from collez only when it is
// painted. Every cell but the mark and the button takes a value; what it
// does with it is the page's (through the edit path).
class LotModel : public QAbstractTableModel {
    Q_OBJECT
public:
    LotModel(model::Workspace& tables, collection::LotList& lots, bool collectionPage, QObject* parent = nullptr);

    collection::LotList& lots() { return lots_; }
    int columnOf(QStringView field) const;
    const LotColumn& column(int section) const { return lotColumns()[size_t(section)]; }
    // The table row of collez at a grid row, -1 outside.
    int tableRow(int gridRow) const;

    // A typed value of a cell, as the page stores it (and tells of a failure).
    void setWriter(std::function<model::EditResult(int tableRow, const QString& field, const QString& text)> writer)
    {
        writer_ = std::move(writer);
    }
    // The last typed value could not be stored and the user was told why (a failed write).
    bool lastWriteFailed() const { return lastWriteFailed_; }

    // After the list's rows changed.
    void reload();
    // The header in bold (the ordering shown); -1 none.
    void setBoldSection(int section);
    int boldSection() const { return boldSection_; }
    // The magnifier's type size of the locality, details and coordinate columns (0: the view's).
    void setNameFontSize(int points);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QString text(int tableRow, int column) const;

    model::Workspace& tables_;
    collection::LotList& lots_;
    bool collectionPage_;
    std::vector<int> fields_; // collez field of each column, -1 for the button
    int markField_;
    int boldSection_ = -1;
    int nameFontSize_ = 0;
    std::function<model::EditResult(int, const QString&, const QString&)> writer_;
    bool lastWriteFailed_ = false;
};

} // namespace windows
