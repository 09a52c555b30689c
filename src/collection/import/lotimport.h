#pragma once
#include "columnmapping.h"
#include "importsheet.h"

#include "model/editpath.h"
#include "platform/dbf/table.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// The rows of an imported sheet checked as the entry page checks a lot, and
// the one change that brings the ready ones into collez.
namespace model {
class Workspace;
}

namespace collection {

// The tables and shipped lists a sheet's rows are checked against.
struct ImportSources {
    const dbf::Table* carabidae = nullptr;
    const dbf::Table* wcarabidae = nullptr;
    const dbf::Table* collez = nullptr;
    const dbf::Table* stati = nullptr;
    const dbf::Table* comuni = nullptr;
    const dbf::Table* province = nullptr;
    QHash<QString, QString> countryCodes;  // ISO alpha-3 -> alpha-2, as shipped
    QHash<QString, QString> provinceNames; // province code -> name, as shipped
    QString order;                         // for a taxon whose row has none
};

// The sources as the program has them: the open tables, and the lists
// shipped in their Data folder (or inside the program).
ImportSources importSources(model::Workspace& tables, const QString& order);

enum class RowState { Ready, Warning, Refused };

struct PreviewRow {
    int line = 0; // the row's number in the sheet, the header being 1
    RowState state = RowState::Ready;
    QStringList reasons;   // why it is refused, or what it warns of
    dbf::RowValues values; // the collez row it appends
    int taxonRow = -1;     // its taxon's carabidae row
    QString taxon;         // as the checklist spells it, or as the sheet has it when not found
};

// The look-ups built once for a whole sheet.
class LotChecker {
public:
    explicit LotChecker(const ImportSources& sources);
    ~LotChecker();
    LotChecker(const LotChecker&) = delete;
    LotChecker& operator=(const LotChecker&) = delete;

    // One row of the sheet. Identifiers already held by a lot, or by an
    // earlier row checked by this checker, refuse the row.
    PreviewRow check(const ImportSheet& sheet, const ColumnMapping& mapping, int sheetRow);

private:
    struct Lookups;
    std::unique_ptr<Lookups> lookups_;
};

// Every row of the sheet; progress (when given) hears the rows done and may
// answer false to stop (the rows checked so far are returned).
std::vector<PreviewRow> checkSheet(const ImportSheet& sheet, const ColumnMapping& mapping, const ImportSources& sources,
                                   const std::function<bool(int)>& progress = {});

// Counts of the preview.
struct PreviewCounts {
    int ready = 0, warnings = 0, refused = 0;
    int importable() const { return ready + warnings; }
};
PreviewCounts countPreview(const std::vector<PreviewRow>& rows);

// The one change that appends every row that is not refused, and ticks "In
// coll." on their taxa not yet held, with the world twin aligned as the
// grid's tick aligns it.
model::Change lotImportChange(const std::vector<PreviewRow>& rows, const dbf::Table& carabidae,
                              const dbf::Table& wcarabidae);

// The report of the rows not imported, with their reasons.
QString importReport(const QString& fileName, const std::vector<PreviewRow>& rows);

// A date as the collector writes it: ISO days, months and ranges turned into
// "12.VI.2019", "VI.2019", "12-15.VI.2019"; dd/mm/yyyy and Roman months kept.
// readable: false when the text is no date the program knows.
QString lotDateText(const QString& written, bool* readable = nullptr);

// A coordinate in decimal degrees (point or comma) or in degrees, minutes and
// seconds ("45°30'36\"N", "12 15 0 E"); south and west negative. nullopt when
// it is neither.
std::optional<double> readImportedCoordinate(const QString& text);

} // namespace collection
