/*
 * Passes small pieces of state through files under the application folder. The typed write
 * functions store named variables, and their counterparts fetch the file and convert it to a typed
 * Reading that tells an absent file from an unreadable one. The take functions delete the file as
 * they read it, so a message is delivered once, while the backup date is read and left in place.
 * The new Italian taxon travels as a table instead of saved variables.
 */
#include "handover.h"

#include "layouts.h"
#include "rules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace data::handover {
namespace {

// Variable names as stored inside the files. Writer and reader share each constant; after a
// rename, files written earlier count as unreadable because the variable is no longer found.
const QString kUserName = QStringLiteral("nutente");
const QString kBackupDateName = QStringLiteral("datault");
const QString kDeletedTaxaName = QStringLiteral("lctaxa");
const QString kDeletedTaxonName = QStringLiteral("lctaxon");
const QString kWorldMatchName = QStringLiteral("lotrova");
const QString kCaptureDataName = QStringLiteral("lodaticattura");
const QString kTaxonToModifyName = QStringLiteral("lcTaxonToModify");

void writeOne(const QString& appDir, const char* file, const QString& name,
              const platform::SavedVariables::Value& value)
{
    platform::SavedVariables variables;
    variables.set(name, value);
    write(appDir, file, variables);
}

template <typename T>
Reading<T> unreadable(const QString& error)
{
    Reading<T> reading;
    reading.unreadable = true;
    reading.error = error;
    return reading;
}

// Maps a read file to one typed value; a file without a usable value counts as unreadable.
template <typename T, typename Extract>
Reading<T> convert(const Reading<platform::SavedVariables>& file, const QString& name, Extract extract)
{
    // Keeps the two failures apart: an absent file becomes an empty Reading without an error,
    // while an unreadable one passes on its own message.
    if (!file.value)
        return file.unreadable ? unreadable<T>(file.error) : Reading<T>{};
    std::optional<T> value = extract(*file.value);
    if (!value)
        return unreadable<T>(QStringLiteral("Il file non contiene la variabile %1").arg(name));
    return Reading<T>{std::move(value), false, {}};
}

// The file is taken before the variable is looked up, so a file that lacks it is reported as
// unreadable once and is already gone by then.
Reading<QString> takeText(const QString& appDir, const char* file, const QString& name)
{
    return convert<QString>(take(appDir, file), name,
                            [&](const platform::SavedVariables& v) { return v.text(name); });
}

} // namespace

QString path(const QString& appDir, const char* file) { return QDir(appDir).filePath(QString::fromLatin1(file)); }

bool exists(const QString& appDir, const char* file) { return QFileInfo::exists(path(appDir, file)); }

// True means the file is not there afterwards, whether it was deleted now or never existed; false
// means an existing file could not be deleted.
bool remove(const QString& appDir, const char* file)
{
    const QString target = path(appDir, file);
    // Asked first: each start clears what no window read, and most starts find nothing.
    return !QFileInfo::exists(target) || QFile::remove(target);
}

void write(const QString& appDir, const char* file, const platform::SavedVariables& variables)
{
    const QString target = path(appDir, file);
    // The file may lie in a subfolder that does not exist yet, so its parent folder is created
    // before writing.
    QDir().mkpath(QFileInfo(target).absolutePath());
    variables.write(target);
}

Reading<platform::SavedVariables> read(const QString& appDir, const char* file)
{
    const QString source = path(appDir, file);
    if (!QFileInfo::exists(source))
        return {};
    // Turns the UnreadableFile exception into a Reading with its text; any other exception goes on
    // to the caller.
    try {
        return {platform::SavedVariables::read(source), false, {}};
    } catch (const platform::SavedVariables::UnreadableFile& error) {
        return unreadable<platform::SavedVariables>(QString::fromUtf8(error.what()));
    }
}

Reading<platform::SavedVariables> take(const QString& appDir, const char* file)
{
    // Reading comes first because the contents must be in memory before the file is deleted.
    Reading<platform::SavedVariables> reading = read(appDir, file);
    if (!reading.missing())
        remove(appDir, file);
    return reading;
}

void writeMultipleRun(const QString& appDir, const QString& userName)
{
    writeOne(appDir, kMultipleRun, kUserName, userName);
}

// The file's presence is the whole message; the user name stored in it is not looked at. Presence
// has to be noted before the removal, which would otherwise always leave false to return.
bool takeMultipleRun(const QString& appDir)
{
    const bool present = exists(appDir, kMultipleRun);
    remove(appDir, kMultipleRun);
    return present;
}

void writeBackupDate(const QString& appDir, const QDate& date)
{
    writeOne(appDir, kBackupDate, kBackupDateName, date);
}

Reading<QDate> readBackupDate(const QString& appDir)
{
    // Uses read, not take, so the date can be asked for again. A stored date that is present but
    // invalid is treated like a missing variable and makes the result unreadable.
    return convert<QDate>(read(appDir, kBackupDate), kBackupDateName,
                          [](const platform::SavedVariables& v) -> std::optional<QDate> {
                              const std::optional<QDate> date = v.date(kBackupDateName);
                              if (date && date->isValid())
                                  return date;
                              return std::nullopt;
                          });
}

void writeDeletedTaxon(const QString& appDir, const DeletedTaxon& taxon)
{
    platform::SavedVariables variables;
    // taxa is optional: when unset its variable is left out of the file. Only taxon is required on
    // the way back, so a file without taxa still gives a DeletedTaxon.
    if (taxon.taxa)
        variables.set(kDeletedTaxaName, *taxon.taxa);
    variables.set(kDeletedTaxonName, taxon.taxon);
    write(appDir, kDeletedTaxon, variables);
}

Reading<DeletedTaxon> takeDeletedTaxon(const QString& appDir)
{
    return convert<DeletedTaxon>(take(appDir, kDeletedTaxon), kDeletedTaxonName,
                                 [](const platform::SavedVariables& v) -> std::optional<DeletedTaxon> {
                                     const std::optional<QString> taxon = v.text(kDeletedTaxonName);
                                     if (!taxon)
                                         return std::nullopt;
                                     return DeletedTaxon{v.text(kDeletedTaxaName), *taxon};
                                 });
}

namespace {
// One table serves both directions, so a value and its text cannot drift apart. A new WorldMatch
// value needs a row here, otherwise it is written as an empty text that reads back as unreadable.
const std::pair<WorldMatch, const char*> kWorldMatchTexts[] = {
    {WorldMatch::NotFound, "NonTrovato"}, {WorldMatch::Subspecies, "OkSubsp"},
    {WorldMatch::Species, "OkSpecie"},    {WorldMatch::Subgenus, "OkSubgen"},
    {WorldMatch::Genus, "OkGenere"},
};
} // namespace

QString worldMatchText(WorldMatch match)
{
    for (const auto& [value, text] : kWorldMatchTexts)
        if (value == match)
            return QString::fromLatin1(text);
    return {};
}

// The comparison is exact and case-sensitive: "OkGenere" gives Genus, "okgenere" gives nothing.
std::optional<WorldMatch> worldMatchFromText(QStringView text)
{
    for (const auto& [value, name] : kWorldMatchTexts)
        if (text == QLatin1String(name))
            return value;
    return std::nullopt;
}

void writeWorldMatch(const QString& appDir, WorldMatch match)
{
    writeOne(appDir, kWorldMatch, kWorldMatchName, worldMatchText(match));
}

Reading<WorldMatch> takeWorldMatch(const QString& appDir)
{
    return convert<WorldMatch>(take(appDir, kWorldMatch), kWorldMatchName,
                               [](const platform::SavedVariables& v) -> std::optional<WorldMatch> {
                                   const std::optional<QString> text = v.text(kWorldMatchName);
                                   // An unknown text ends like a missing variable: the Reading is
                                   // unreadable and its message says the variable is not in the
                                   // file.
                                   return text ? worldMatchFromText(*text) : std::nullopt;
                               });
}

void writeCaptureData(const QString& appDir, const QString& taxa, const QString& taxon)
{
    // Each part is trimmed before joining, so "Carabus " and " lineatus" are stored as "Carabus
    // lineatus". The space between them is added even when one part is empty.
    writeOne(appDir, kCaptureData, kCaptureDataName, taxa.trimmed() + u' ' + taxon.trimmed());
}

Reading<QString> takeCaptureData(const QString& appDir)
{
    return takeText(appDir, kCaptureData, kCaptureDataName);
}

void writeTaxonToModify(const QString& appDir, const QString& genus, const QString& species,
                        const QString& subspecies)
{
    // Only the joined name is stored; takeTaxonToModify returns that one text, not the three
    // parts.
    writeOne(appDir, kTaxonToModify, kTaxonToModifyName, collectionName(genus, species, subspecies));
}

Reading<QString> takeTaxonToModify(const QString& appDir)
{
    return takeText(appDir, kTaxonToModify, kTaxonToModifyName);
}

std::unique_ptr<dbf::Table> createNewItalianTaxon(const QString& appDir)
{
    const QString target = path(appDir, kNewItalianTaxon);
    QDir().mkpath(QFileInfo(target).absolutePath());
    // Clears what an earlier table of this name left behind, so the new one starts without old
    // rows or companion files.
    dbf::removeTableFiles(target);
    std::vector<dbf::Field> fields = carabidaeLayout();
    // The table follows the carabidae layout without its key column, so code that copies rows from
    // it must not expect idcarab. The caller owns the returned table.
    std::erase_if(fields, [](const dbf::Field& field) { return field.name == QLatin1String("idcarab"); });
    return dbf::Table::create(target, fields);
}

// Goes through the table's own removal instead of remove, which deletes a single file, since a dbf
// table can have a memo file beside it.
void removeNewItalianTaxon(const QString& appDir) { dbf::removeTableFiles(path(appDir, kNewItalianTaxon)); }

} // namespace data::handover
