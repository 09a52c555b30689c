#pragma once
#include "data/user.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

namespace dbf {
class Table;
}

namespace output {

// The licences data portals take for a dataset, the first the default.
enum class DatasetLicence { CcBy, Cc0, CcByNc };
// Their names as the export window offers them, in the order of the enum.
QStringList datasetLicenceNames();

// The tables a Darwin Core archive of the collection is made from.
struct CollectionSources {
    const dbf::Table* collez = nullptr;
    const dbf::Table* carabidae = nullptr; // classification and authors of each lot's taxon
    const dbf::Table* comuni = nullptr;    // the municipalities a lot's place may be
    QHash<QString, QString> countryCodes;  // ISO 3166-1 alpha-3 -> alpha-2
    QHash<QString, QString> provinceNames; // province code -> name
    data::UserRecord owner;                // creator and contact in eml.xml
    DatasetLicence licence = DatasetLicence::CcBy;
    QDate today;
};

// The sources as the program has them: the tables, the country codes and the
// province names shipped in appDir's Data folder (or inside the program), the
// owner from the user table.
CollectionSources collectionSources(const QString& appDir, const dbf::Table& collez, const dbf::Table& carabidae,
                                    const dbf::Table& comuni, const dbf::Table& user, const QDate& today);

struct DarwinCoreArchive {
    QByteArray zip;
    int lots = 0;            // rows of occurrence.txt
    int unreadableDates = 0; // lots whose date has no ISO 8601 form
};

// A Darwin Core Archive with occurrence.txt (one tab-separated UTF-8 row per
// lot of collez not deleted, its occurrenceID "urn:uuid:" and the lot's
// uuid), meta.xml (every column mapped to its term) and eml.xml (title,
// creator, metadata provider, publication date, language, abstract, licence
// and contact, as data portals require of a dataset).
DarwinCoreArchive buildDarwinCoreArchive(const CollectionSources& sources);

// Builds the archive and writes it to path, replacing the file there in one
// step; throws platform::AtomicWriteError when it cannot.
DarwinCoreArchive writeDarwinCoreArchive(const CollectionSources& sources, const QString& path);

// The Italian text that tells what an export wrote.
QString darwinCoreSummary(const DarwinCoreArchive& archive);

// The alpha-3 -> alpha-2 pairs shipped beside stati (lines "ITA\tIT"): the
// file in Data, else the copy inside the program.
QHash<QString, QString> readCountryCodes(const QString& appDir);

// The archive's file in Backup.
inline constexpr char kDarwinCoreFile[] = "vardelio-dwca.zip";

} // namespace output
