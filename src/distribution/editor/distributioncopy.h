#pragma once
#include "model/editpath.h"
#include "platform/dbf/table.h"

#include <QString>
#include <memory>

namespace distribution {

// The working copy of the distribution editor: the taxon's row copied to the
// one-row table distrib in the work folder, with the full layout of carabidae.
// Clicks and the endemic box change only the copy; the table row changes on
// save. The copy file is replaced at each opening and left behind at closing.
class DistributionCopy {
public:
    static constexpr char kFileName[] = "distrib.dbf";

    // Throws dbf::TableError when the copy cannot be written.
    DistributionCopy(dbf::Table& carabidae, int row, const QString& tempDir);
    ~DistributionCopy();
    DistributionCopy(const DistributionCopy&) = delete;
    DistributionCopy& operator=(const DistributionCopy&) = delete;

    QString path() const { return path_; }
    bool isOpen() const { return copy_ != nullptr; }
    dbf::RecordView record() const; // the copied row
    QString presence(const QString& presenceField) const; // trimmed
    bool endemic() const;
    void setEndemic(bool endemic);

    // Advances the region's field of the copy one step; returns its value now.
    QString advance(const QString& presenceField);

    // Writes the copy's twenty presence fields and endem into the taxon's row
    // of carabidae (nothing else can have changed) as one undoable change, and
    // closes the copy when it was written or nothing had changed.
    model::EditResult save(model::EditPath& edits);
    // Closes the copy without writing anything.
    void discard();

private:
    int tableRow() const;

    dbf::Table& carabidae_;
    int row_;
    QVariant key_; // idcarab of the row, to find it again on save
    QString path_;
    std::unique_ptr<dbf::Table> copy_;
};

} // namespace distribution
