/*
 * Brings the tables of an application folder up to the structure the program expects: missing
 * fields, wider columns, record keys and the links between taxa and documents. run() goes through
 * the Italian list, the collection, the world list and the attachments in turn, and ends with the
 * data update and the add-on programs. The tables come from one OpenTables, either made here or
 * lent by the caller, and that choice decides whether they are closed before the update. Steps
 * test what is already there before changing it, so a later start can repeat them. Links to
 * documents are built in TEMP and renamed into Data, because they must agree with the keys in
 * carabidae.
 */
#include "structureupgrade.h"

#include "data/folders.h"
#include "data/layouts.h"
#include "data/opentables.h"
#include "data/rules.h"
#include "platform/dbf/table.h"
#include "platform/services/errorcontext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>

namespace data {

namespace {

using dbf::FieldType;
using dbf::OpenMode;
using dbf::Table;

// A table the upgrade works on is listed in the error context while it does,
// and stays listed when an error unwinds past it, so that the error files tell
// what was open when it happened; the start-up takes the list back once it is
// reported. A table the upgrade creates is also closed with its listing.
class Listed {
public:
    explicit Listed(Table& table) : table_(&table)
    {
        platform::errorContext().tableOpened(table.name(), table.path());
    }
    // The reference constructor runs first and takes the table's address; only then does ownership
    // move into created_. Moving a unique_ptr leaves the table where it is, so table_ stays valid.
    explicit Listed(std::unique_ptr<Table> created) : Listed(*created) { created_ = std::move(created); }
    ~Listed()
    {
        // During unwinding the count is above zero and the entry is kept; on a normal exit it is
        // taken off the list.
        if (std::uncaught_exceptions() == 0)
            platform::errorContext().tableClosed(table_->name());
    }
    // A copy would take the same table off the list twice.
    Listed(const Listed&) = delete;
    Listed& operator=(const Listed&) = delete;

    Table* operator->() const { return table_; }
    Table& operator*() const { return *table_; }

private:
    Table* table_;
    std::unique_ptr<Table> created_;
};

// Tells upgradeItalian() whether an existing key column can stay; any other type, such as text,
// makes it number the rows again.
bool isNumericType(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::Numeric || type == FieldType::Float
        || type == FieldType::Double || type == FieldType::Currency;
}

// The least width a text column must have.
struct ColumnWidth {
    const char* name;
    int width;
};

// Fields are matched by name alone: one that exists with another type or width is left as it is.
void addMissing(Table& table, const std::vector<dbf::Field>& fields)
{
    for (const dbf::Field& field : fields)
        if (table.fieldIndex(field.name) < 0)
            table.addField(field);
}

// Columns that are absent, not text or already wide enough are skipped, so nothing is ever
// narrowed. With {"taxon", 65}, a width of 60 becomes 65 and a width of 70 stays.
void widenNarrow(Table& table, std::initializer_list<ColumnWidth> columns)
{
    for (const ColumnWidth& column : columns) {
        const QString name = QString::fromLatin1(column.name);
        const int index = table.fieldIndex(name);
        if (index >= 0 && table.schema().field(index).type == FieldType::Char
            && table.schema().field(index).width < column.width)
            table.widenField(name, column.width);
    }
}

// Key values as numbers; a text key that is not a number maps to nothing.
std::optional<qint64> keyNumber(const QVariant& value)
{
    // Text is trimmed before conversion, so " 12 " gives 12, while "12a" or a blank leaves ok
    // false and gives nothing.
    bool ok = false;
    const qint64 number = value.typeId() == QMetaType::QString ? value.toString().trimmed().toLongLong(&ok)
                                                                : value.toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// Replaces target by source with one rename, so readers see one or the other.
void replaceFile(const QString& source, const QString& target)
{
    // A rename moves just the named file and does not copy between file systems, so TEMP and Data
    // have to be on the same one.
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0)
        throw std::runtime_error(QStringLiteral("Impossibile sostituire %1 con %2.")
                                     .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(source))
                                     .toStdString());
}

// False means only that the program did not start. Once it has started, the call blocks without a
// time limit, and neither a crash nor the exit code changes the result.
bool runProgramAndWait(const QString& program, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, {});
    if (!process.waitForStarted())
        return false;
    process.waitForFinished(-1);
    return true;
}

} // namespace

// Members are initialised in the order the class declares them, not the order written here: owned_
// has to come before tables_, which is taken from it, and before appDir_, which empties the
// parameter by moving it.
StructureUpgrade::StructureUpgrade(QString appDir, UpgradeHooks hooks)
    : owned_(std::make_unique<OpenTables>(appDir)), tables_(*owned_), appDir_(std::move(appDir)),
      hooks_(std::move(hooks))
{
}

// owned_ stays null here, which finishWorld() reads as a sign to leave the caller's tables open.
StructureUpgrade::StructureUpgrade(OpenTables& tables, UpgradeHooks hooks)
    : tables_(tables), appDir_(tables.appDir()), hooks_(std::move(hooks))
{
}

// Defined where OpenTables is a complete type, as unique_ptr needs to delete it.
StructureUpgrade::~StructureUpgrade() = default;

QString StructureUpgrade::dataPath(const QString& file) const
{
    return QDir(appDir_).filePath(QStringLiteral("Data/") + file);
}

// An empty string stands for "not found", and callers test for that.
QString StructureUpgrade::findOnSearchPath(const QString& file) const
{
    return folders::findOnSearchPath(appDir_, file).value_or(QString());
}

void StructureUpgrade::removeBackups(const QString& table) const
{
    // Both spellings are tried because file names may be case-sensitive. A file that cannot be
    // removed does not stop the upgrade.
    for (const char* extension : {".bak", ".tbk", ".BAK", ".TBK"})
        if (const QString path = dataPath(table + QLatin1String(extension)); QFileInfo::exists(path))
            QFile::remove(path);
}

void StructureUpgrade::progress()
{
    if (hooks_.showProgress)
        hooks_.showProgress(QString::fromUtf8(kProgressText));
}

void StructureUpgrade::clearProgress()
{
    if (hooks_.clearProgress)
        hooks_.clearProgress();
}

// The order matters: migrateAttachments() needs the idcarab field and the final keys that
// upgradeItalian() leaves, and finishWorld() comes last because it may close the tables. If a step
// throws, tableInUse_ keeps the name of the table being worked on; it is cleared only at a normal
// end.
void StructureUpgrade::run()
{
    // The pivot files built in TEMP need the folder to exist.
    QDir(appDir_).mkpath(QStringLiteral("TEMP"));
    progress();
    upgradeItalian();
    upgradeCollez();
    upgradeWorld();
    clearProgress();
    progress();
    migrateAttachments();
    clearProgress();
    finishWorld();
    tableInUse_.clear();
}

// When the Italian keys are numbered anew the document links would name the
// wrong taxa, so the links are rewritten to the new keys first, into a pivot
// kept in TEMP until the new keys are in place. The new keys are known in
// advance: the surviving rows are numbered from 1 in their physical order.
void StructureUpgrade::upgradeItalian()
{
    tableInUse_ = QStringLiteral("carabidae");
    const Listed table(tables_.get(QStringLiteral("carabidae")));

    const QString repair = findOnSearchPath(QStringLiteral("Repair.txt"));
    const QString pendingPivot = QDir(appDir_).filePath(QStringLiteral("TEMP/pivot_rekey.dbf"));
    int key = table->fieldIndex(u"idcarab");
    // A key column of a type that is not numeric counts as unusable and is replaced, just as if
    // Repair.txt had been found.
    const bool keyUsable = key >= 0 && isNumericType(table->schema().field(key).type);
    const bool rebuildKeys = !keyUsable || !repair.isEmpty();

    // Without an old key column there is nothing to translate from. A pending pivot already holds
    // translated links from an interrupted run, so it is kept rather than built again.
    if (rebuildKeys && key >= 0 && !QFileInfo::exists(pendingPivot)
        && QFileInfo::exists(dataPath(QStringLiteral("pivot.dbf")))) {
        // Live rows with keys 5 and 9 and a deleted row between them give 5→1 and 9→2. If two live
        // rows share a key, the later one replaces the earlier in the map and receives the links.
        QHash<qint64, qint64> newKeyOf;
        qint64 next = 1;
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->isDeleted(row))
                continue;
            if (auto old = keyNumber(table->value(row, key)))
                newKeyOf.insert(*old, next);
            // Counted even when the old key is unreadable, because that row will still take a
            // number in the new sequence.
            ++next;
        }
        tableInUse_ = QStringLiteral("pivot");
        // Built under a temporary name, so that a file called pivot_rekey.dbf is always a complete
        // one. A leftover from an interrupted attempt is removed first.
        const QString building = pendingPivot + QStringLiteral(".tmp");
        dbf::removeTableFiles(building);
        {
            const Listed pivot(tables_.get(QStringLiteral("pivot")));
            const Listed rewritten(createTable(QStringLiteral("pivot"), building));
            const int idrecord = pivot->requireField(u"idrecord");
            const int iddocum = pivot->requireField(u"iddocum");
            for (int row = 0; row < pivot->rowCount(); ++row) {
                if (pivot->isDeleted(row))
                    continue;
                const auto old = keyNumber(pivot->value(row, idrecord));
                // A link to a row that no longer exists would land on another taxon.
                if (!old || !newKeyOf.contains(*old))
                    continue;
                rewritten->append({{QStringLiteral("idrecord"), int(newKeyOf.value(*old))},
                                   {QStringLiteral("iddocum"), pivot->value(row, iddocum)}});
            }
            // The new table is written out here and closed at the end of this block, before the
            // rename below.
            rewritten->flush();
        }
        replaceFile(building, pendingPivot);
        tableInUse_ = QStringLiteral("carabidae");
    }

    if (rebuildKeys) {
        // Dropping the column makes the index in key stale, so it must not be used after this.
        if (key >= 0)
            table->dropField(u"idcarab");
        // Packing removes the deleted rows, so the automatic numbering counts the same rows as
        // newKeyOf did. Without it the rewritten links would point at the wrong taxa.
        table->pack();
        table->addField(dbf::Field::autoKey(QStringLiteral("idcarab"), 1));
    }
    // Also when the keys are already in place: a run stopped between their
    // numbering and this step left the links that match them here.
    if (QFileInfo::exists(pendingPivot)) {
        // The new keys must reach the file before the links that refer to them replace the old
        // pivot.
        table->flush();
        tableInUse_ = QStringLiteral("pivot");
        // The pivot may still be open from the rewriting above, and its files are about to be
        // deleted. If the run stops between the deletion and the rename, the pending pivot is
        // still in TEMP and the next run resumes here.
        tables_.close(QStringLiteral("pivot"));
        dbf::removeTableFiles(dataPath(QStringLiteral("pivot.dbf")));
        replaceFile(pendingPivot, dataPath(QStringLiteral("pivot.dbf")));
        tableInUse_ = QStringLiteral("carabidae");
    }
    // Removed only once keys and links agree. If a run stops just before this, the next one
    // numbers again, but keys already running 1, 2, 3 in row order map to themselves and the links
    // stay right.
    if (rebuildKeys && !repair.isEmpty())
        QFile::remove(repair);

    addMissing(*table, {dbf::Field::character(QStringLiteral("waiting"), 4),
                        dbf::Field::character(QStringLiteral("tribu"), 18),
                        dbf::Field::logical(QStringLiteral("synonim"))});
    widenNarrow(*table, {{"posiz", 6}, {"subsp", 21}, {"famiglia", 20}, {"taxon", 65}});

    const int ordine = table->fieldIndex(u"ordine");
    if (ordine >= 0) {
        // At most one row is changed in a run: the first live one whose text begins so.
        for (int row = 0; row < table->rowCount(); ++row) {
            if (!table->isDeleted(row) && beginsWith(table->value(row, ordine).toString(), u"Ordine")) {
                table->setValue(row, ordine, QStringLiteral("Coleoptera"));
                break;
            }
        }
    }
    removeBackups(QStringLiteral("carabidae"));
}

void StructureUpgrade::upgradeCollez()
{
    tableInUse_ = QStringLiteral("collez");
    const Listed table(tables_.get(QStringLiteral("collez")));
    widenNarrow(*table, {{"data", 17}});
    addMissing(*table, {dbf::Field::character(QStringLiteral("posiz"), 6),
                        dbf::Field::character(QStringLiteral("ordine"), 11)});
    // Each lot gets its identity, in its physical order, as the checklists have theirs.
    if (table->fieldIndex(u"idcollez") < 0) {
        // Deleted lots are dropped first so that they take no number.
        table->pack();
        table->addField(dbf::Field::autoKey(QStringLiteral("idcollez"), 1));
    }
    addMissing(*table, {dbf::Field::character(QStringLiteral("uuid"), width::kLotUuid)});
    // Looked up after the fields have been added, since both may be new.
    const int ordine = table->requireField(u"ordine");
    const int uuid = table->requireField(u"uuid");
    // Blank fields are filled and others left alone, so a second run writes nothing here. When
    // both are blank they go in with one call.
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->isDeleted(row))
            continue;
        // Each lot gets its identifier once; a lot that has one keeps it.
        const bool noOrder = trimmedBytes(table->row(row).raw(ordine)).isEmpty();
        const bool noUuid = trimmedBytes(table->row(row).raw(uuid)).isEmpty();
        if (noOrder && noUuid)
            table->setValues(row, {{QStringLiteral("ordine"), QStringLiteral("Coleoptera")},
                                   {QStringLiteral("uuid"), newLotUuid()}});
        else if (noOrder)
            table->setValue(row, ordine, QStringLiteral("Coleoptera"));
        else if (noUuid)
            table->setValue(row, uuid, newLotUuid());
    }
    removeBackups(QStringLiteral("collez"));
}

void StructureUpgrade::upgradeWorld()
{
    tableInUse_ = QStringLiteral("wcarabidae");
    const Listed table(tables_.get(QStringLiteral("wcarabidae")));
    if (table->fieldIndex(u"idwcarab") < 0) {
        // As with the lots, deleted rows go before the numbering.
        table->pack();
        table->addField(dbf::Field::autoKey(QStringLiteral("idwcarab"), 2));
    }
    addMissing(*table, {dbf::Field::character(QStringLiteral("waiting"), 4),
                        dbf::Field::logical(QStringLiteral("synonim"))});
    widenNarrow(*table, {{"posiz", 6}, {"subsp", 21}});
    removeBackups(QStringLiteral("wcarabidae"));
}

// A new pivot is filled in TEMP and moved into Data when complete, so that an
// interrupted first run does not leave a pivot that later runs take as done.
void StructureUpgrade::migrateAttachments()
{
    const QString pivotPath = dataPath(QStringLiteral("pivot.dbf"));
    // Whether a pivot exists decides if links are written at all. With one in place, the loop
    // below still adds missing documents to allegati but leaves the links alone.
    const bool pivotIsNew = !QFileInfo::exists(pivotPath);
    const QString newPivotPath = QDir(appDir_).filePath(QStringLiteral("TEMP/pivot_new.dbf"));

    tableInUse_ = QStringLiteral("allegati");
    const QString allegatiPath = dataPath(QStringLiteral("allegati.dbf"));
    // Created and closed at once, so that the shared set of tables opens it like any other.
    if (!tables_.isOpen(QStringLiteral("allegati")) && !QFileInfo::exists(allegatiPath))
        createTable(QStringLiteral("allegati"), allegatiPath)->close();
    const Listed allegati(tables_.get(QStringLiteral("allegati")));
    std::optional<Listed> pivot;
    if (pivotIsNew) {
        tableInUse_ = QStringLiteral("pivot");
        dbf::removeTableFiles(newPivotPath);
        // Constructed in place, since a Listed cannot be copied.
        pivot.emplace(createTable(QStringLiteral("pivot"), newPivotPath));
    }

    const int documento = allegati->requireField(u"documento");
    const int idallegato = allegati->requireField(u"idallegato");
    // Maps each document path to its idallegato, including the documents added further down.
    QHash<QString, QVariant> documentKey;
    for (int row = 0; row < allegati->rowCount(); ++row)
        if (!allegati->isDeleted(row)) {
            const QString path = allegati->value(row, documento).toString().trimmed();
            if (!documentKey.contains(path)) // the first row with a path is the one a search finds
                documentKey.insert(path, allegati->value(row, idallegato));
        }

    tableInUse_ = QStringLiteral("carabidae");
    const Listed carabidae(tables_.get(QStringLiteral("carabidae")));
    const int docum = carabidae->fieldIndex(u"docum");
    const int idcarab = carabidae->requireField(u"idcarab");
    // A list without a docum column has no paths to carry over, and the loop does not run.
    for (int row = 0; docum >= 0 && row < carabidae->rowCount(); ++row) {
        if (carabidae->isDeleted(row))
            continue;
        const QString path = carabidae->value(row, docum).toString().trimmed();
        if (path.isEmpty())
            continue;
        auto found = documentKey.constFind(path);
        if (found == documentKey.constEnd()) {
            tableInUse_ = QStringLiteral("allegati");
            // Only the path is supplied, and the key is read back from the new row. Entering it in
            // the map lets later taxa with the same path share the document: two rows naming a.pdf
            // give one row in allegati and, with a new pivot, two links.
            const int added = allegati->append({{QStringLiteral("documento"), path}});
            found = documentKey.insert(path, allegati->value(added, idallegato));
        }
        if (pivot) {
            tableInUse_ = QStringLiteral("pivot");
            (*pivot)->append({{QStringLiteral("idrecord"), carabidae->value(row, idcarab)},
                           {QStringLiteral("iddocum"), found.value()}});
        }
        // Set back after each detour, so that an error in reading the next row is put down to the
        // right table.
        tableInUse_ = QStringLiteral("carabidae");
    }
    if (pivot) {
        tableInUse_ = QStringLiteral("pivot");
        (*pivot)->flush();
        // Closes the new table before its file is renamed; any pivot held by the shared set is
        // closed too, so that the next use opens the new file.
        pivot.reset();
        tables_.close(QStringLiteral("pivot"));
        replaceFile(newPivotPath, pivotPath);
    }
}

void StructureUpgrade::finishWorld()
{
    tableInUse_ = QStringLiteral("wcarabidae");
    bool updatesDue = false;
    {
        const Listed table(tables_.get(QStringLiteral("wcarabidae")));
        if (auto control = controlRow(*table)) {
            const int famiglia = table->requireField(u"famiglia");
            // Written only when there is something to blank, so the usual start leaves the row
            // untouched.
            if (!trimRight(table->value(*control, famiglia).toString()).isEmpty())
                table->setValue(*control, famiglia, QString());
            // Read while the table is open and kept in a local, because the update is started only
            // after the tables may have been closed.
            updatesDue = table->value(*control, u"tribu").toString().contains(QLatin1String("NODUPL"));
        }
    }
    tableInUse_.clear();
    // Tables of its own are closed first: the update then opens them itself.
    if (owned_)
        owned_->closeAll();
    if (updatesDue && hooks_.runDataUpdate)
        hooks_.runDataUpdate();

    // The world program runs before the Italian one, and each is skipped when it is not found.
    for (const char* name : {"AddOnWCarabidae.app", "AddOnCarabidae.app"}) {
        const QString program = findOnSearchPath(QLatin1String(name));
        if (program.isEmpty())
            continue;
        // A runAddOn hook takes the place of the built-in runner; its result is likewise read as
        // whether the program started.
        const bool started = hooks_.runAddOn ? hooks_.runAddOn(program) : runProgramAndWait(program, appDir_);
        if (started)
            continue;
        // With a report hook the loop goes on to the next program; without one the exception ends
        // the upgrade here.
        if (hooks_.reportAddOnFailure)
            hooks_.reportAddOnFailure(program);
        else
            throw std::runtime_error(
                QStringLiteral("Impossibile avviare il programma aggiuntivo %1.").arg(QDir::toNativeSeparators(program)).toStdString());
    }
}

} // namespace data
