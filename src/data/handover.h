#pragma once
#include "platform/dbf/table.h"
#include "platform/savedvariables.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

// Small files through which one step hands a value to another (a menu command
// to the grid that opened it, one run to the next). All paths are relative to
// the application folder.
namespace data::handover {

inline constexpr char kMultipleRun[] = "multiplerun.mem";
inline constexpr char kBackupDate[] = "Backup/ultimo.mem";
inline constexpr char kDeletedTaxon[] = "TEMP/elimina.mem";
inline constexpr char kWorldMatch[] = "TEMP/TrovaInWorld.mem";
inline constexpr char kCaptureData[] = "TEMP/DatiCattura.mem";
inline constexpr char kTaxonToModify[] = "TEMP/TaxonToModify.mem";
inline constexpr char kNewItalianTaxon[] = "TEMP/AddINewtaxon.dbf"; // a table, not saved variables

QString path(const QString& appDir, const char* file);
bool exists(const QString& appDir, const char* file);
// Deletes the file; true when it is gone afterwards (also when it never existed).
bool remove(const QString& appDir, const char* file);

// What reading a hand-over file found: nothing (no file), a value, or a file
// that exists but cannot be read or lacks the variable (the caller usually
// deletes it).
template <typename T>
struct Reading {
    std::optional<T> value;
    bool unreadable = false;
    QString error; // why, when unreadable

    bool missing() const { return !value && !unreadable; }
};

// Writes the variables, creating the folder when missing; throws std::runtime_error on failure.
void write(const QString& appDir, const char* file, const platform::SavedVariables& variables);
Reading<platform::SavedVariables> read(const QString& appDir, const char* file);
// Reads and deletes the file (an unreadable one is deleted as well).
Reading<platform::SavedVariables> take(const QString& appDir, const char* file);

// multiplerun.mem: nutente. Only its presence matters to the reader.
void writeMultipleRun(const QString& appDir, const QString& userName);
bool takeMultipleRun(const QString& appDir); // whether it existed; it is gone afterwards

// Backup/ultimo.mem: datault, the date of the last periodic backup. Not deleted by reading.
void writeBackupDate(const QString& appDir, const QDate& date);
Reading<QDate> readBackupDate(const QString& appDir);

// TEMP/elimina.mem: lctaxa (Italian only) and lctaxon of a deleted taxon.
struct DeletedTaxon {
    std::optional<QString> taxa;
    QString taxon;
};
void writeDeletedTaxon(const QString& appDir, const DeletedTaxon& taxon);
Reading<DeletedTaxon> takeDeletedTaxon(const QString& appDir);

// TEMP/TrovaInWorld.mem: lotrova, how far an Italian taxon was found in the world list.
enum class WorldMatch { NotFound, Subspecies, Species, Subgenus, Genus };
QString worldMatchText(WorldMatch match); // "NonTrovato", "OkSubsp", "OkSpecie", "OkSubgen", "OkGenere"
std::optional<WorldMatch> worldMatchFromText(QStringView text);
void writeWorldMatch(const QString& appDir, WorldMatch match);
Reading<WorldMatch> takeWorldMatch(const QString& appDir);

// TEMP/DatiCattura.mem: lodaticattura, trimmed taxa, a blank and trimmed taxon.
void writeCaptureData(const QString& appDir, const QString& taxa, const QString& taxon);
Reading<QString> takeCaptureData(const QString& appDir);

// TEMP/TaxonToModify.mem: lcTaxonToModify, genus, species and subspecies
// trimmed and separated by blanks.
void writeTaxonToModify(const QString& appDir, const QString& genus, const QString& species,
                        const QString& subspecies);
Reading<QString> takeTaxonToModify(const QString& appDir);

// TEMP/AddINewtaxon.dbf: a one-row work table in the Italian layout without idcarab.
// Creating it replaces any earlier one.
std::unique_ptr<dbf::Table> createNewItalianTaxon(const QString& appDir);
void removeNewItalianTaxon(const QString& appDir); // with its memo and backup companions

} // namespace data::handover
