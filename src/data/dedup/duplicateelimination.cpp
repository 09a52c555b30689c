/*
 * Removes repeated taxa from the world list and passes the collection data of a deleted row on to
 * the row that stays. The work runs on a copy: genera are renamed first, then species-only rows
 * beside a nominotypical subspecies go, then repeats among the rows still left. The steps share a
 * Work, which holds the open copy, its field numbers and the rows deleted so far. The marker is
 * set on the copy last, so rows and marker reach the caller's table together, and the offer is
 * later decided by that marker.
 */
#include "duplicateelimination.h"

#include "data/rules.h"

#include <QDir>
#include <QHash>
#include <memory>

namespace data::dedup {

namespace {

// The test for collection data and the handover both walk this list, so a field added here is
// checked and moved alike.
const char16_t* const kCollectionFields[] = {u"in_coll", u"numero", u"in_collm", u"in_collf",
                                             u"offer",   u"posiz",  u"collnote"};

// A negative field number (field absent) reads as empty text.
QString trimmedValue(const dbf::Table& table, int row, int field)
{
    return field < 0 ? QString() : trimRight(table.value(row, field).toString());
}

// The copy being worked, its fields found once.
struct Work {
    dbf::Table& table;
    // The last three may be absent and are then negative, which each use tests for; the others are
    // required.
    int genere, subgen, specie, subsp, taxa, taxon, id, inColl, selez;
    // Sized once from the row count, so no row may be appended to the copy during a run.
    std::vector<bool> gone; // deleted in this run

    explicit Work(dbf::Table& t)
        : table(t), genere(t.requireField(u"genere")), subgen(t.requireField(u"subgen")),
          specie(t.requireField(u"specie")), subsp(t.requireField(u"subsp")), taxa(t.requireField(u"taxa")),
          taxon(t.requireField(u"taxon")), id(t.fieldIndex(u"idwcarab")), inColl(t.fieldIndex(u"in_coll")),
          selez(t.fieldIndex(u"selez")), gone(size_t(t.rowCount()), false)
    {
    }

    // Raw bytes are compared, so spellings that differ in case are different taxa. The zero byte
    // marks where one field ends and the next begins.
    QByteArray key(int row, std::initializer_list<int> fields) const
    {
        const dbf::RecordView record = table.row(row);
        QByteArray key;
        for (int field : fields) {
            key += record.raw(field);
            key += '\0';
        }
        return key;
    }
    // The control row and rows without a species name are no taxa to compare.
    bool isTaxon(int row) const { return !table.isDeleted(row) && !trimmedBytes(table.row(row).raw(specie)).isEmpty(); }
    // A blank species and a blank subspecies would also be equal here, so it is asked only of rows
    // that passed isTaxon.
    bool nominotypical(int row) const
    {
        return trimRight(table.value(row, subsp).toString()) == trimRight(table.value(row, specie).toString());
    }
    bool speciesOnly(int row) const { return trimmedBytes(table.row(row).raw(subsp)).isEmpty(); }
    bool held(int row) const { return inColl >= 0 && table.value(row, inColl).toBool(); }

    QString line(std::optional<int> row) const
    {
        if (!row)
            return QStringLiteral("  0  ");
        const QString identity = id < 0 ? QStringLiteral("0") : QString::number(table.value(*row, id).toLongLong());
        return QStringLiteral("  ") + identity + u' ' + trimmedValue(table, *row, taxa) + u' '
               + trimmedValue(table, *row, taxon);
    }
};

// The row from is already marked deleted when this runs; the mark leaves its values in place to be
// read.
bool handOver(Work& work, int from, int to, const Progress& progress)
{
    const HandOver outcome = handOverCollectionData(work.table, from, to);
    // The listed row starts with two blanks; mid(1) drops one, leaving a single blank after the
    // text.
    if (progress.line && outcome == HandOver::KeptHasItsOwn)
        progress.line(QStringLiteral("     i dati di collezione restano quelli di") + work.line(to).mid(1));
    if (progress.line && outcome == HandOver::Moved)
        progress.line(QStringLiteral("     dati di collezione trasferiti a") + work.line(to).mid(1));
    return outcome == HandOver::Moved;
}

void remove(Work& work, int row, const Progress& progress)
{
    work.table.setDeleted(row, true);
    work.gone[size_t(row)] = true;
    if (progress.line)
        progress.line(work.line(row) + QStringLiteral(" DUPLICATO ELIMINATO"));
}

// Has to run before the passes, whose keys contain genere and subgen. With genus A going into B, a
// row of genus A gets genere B and subgen A, whatever its subgenus was. The changes run in list
// order, so a later one sees the rows an earlier one rewrote.
void prepare(Work& work, const std::vector<release::GenusIntoSubgenus>& preparation)
{
    for (const release::GenusIntoSubgenus& change : preparation)
        for (int row = 0; row < work.table.rowCount(); ++row)
            if (!work.table.isDeleted(row) && trimmedValue(work.table, row, work.genere) == change.genus)
                work.table.setValues(row, {{QStringLiteral("genere"), change.into},
                                           {QStringLiteral("subgen"), change.genus},
                                           {QStringLiteral("taxa"), composeTaxa(change.into, change.genus)}});
}

// Species-only rows beside a nominotypical subspecies of the same genus, subgenus and species.
int firstPass(Work& work, Result& result, const Progress& progress)
{
    const int rows = work.table.rowCount();
    QHash<QByteArray, std::vector<int>> groups;
    for (int row = 0; row < rows; ++row)
        if (work.isTaxon(row))
            groups[work.key(row, {work.genere, work.subgen, work.specie})].push_back(row);

    int count = 0;
    int row = 0;
    while (row < rows) {
        if (!work.isTaxon(row) || work.gone[size_t(row)]) {
            ++row;
            continue;
        }
        std::vector<int> live;
        // The groups were built before the first deletion, so members deleted since are left out
        // here.
        for (int member : groups.value(work.key(row, {work.genere, work.subgen, work.specie})))
            if (!work.gone[size_t(member)])
                live.push_back(member);
        if (live.size() > 1) {
            std::optional<int> nominal, speciesOnly;
            for (int member : live) {
                // The first row of each kind is taken; further species-only rows are repeats of
                // each other and fall to the second pass.
                if (!nominal && work.nominotypical(member))
                    nominal = member;
                else if (!speciesOnly && work.speciesOnly(member))
                    speciesOnly = member;
            }
            if (progress.line)
                progress.line(work.line(nominal));
            if (nominal && speciesOnly) {
                remove(work, *speciesOnly, progress);
                result.moved += handOver(work, *speciesOnly, *nominal, progress);
                ++count;
            }
        }
        // Skips the rest of a run of rows with this genus and species, so that a group whose rows
        // stand together is worked once.
        const QByteArray genusAndSpecies = work.key(row, {work.genere, work.specie});
        ++row;
        while (row < rows && (!work.isTaxon(row) || work.gone[size_t(row)]
                              || work.key(row, {work.genere, work.specie}) == genusAndSpecies))
            ++row;
    }
    return count;
}

// Rows with the same genus, species and subspecies: one of each group goes.
int secondPass(Work& work, Result& result, const Progress& progress)
{
    if (progress.clear)
        progress.clear();
    if (progress.line)
        for (const char* text : {"", "", "", "", " SECONDO PASSAGGIO", "", ""})
            progress.line(QString::fromLatin1(text));

    // Old selections are cleared first, so that among the rows not deleted selez then marks the
    // repeat groups alone. Rows already unset are not written again.
    const int rows = work.table.rowCount();
    for (int row = 0; work.selez >= 0 && row < rows; ++row)
        if (!work.table.isDeleted(row) && work.table.value(row, work.selez).toBool())
            work.table.setValue(row, work.selez, false);

    QHash<QByteArray, std::vector<int>> groups;
    // A QHash has no dependable order, so the keys are also kept as first met and the deletions
    // follow the table.
    std::vector<QByteArray> order;
    for (int row = 0; row < rows; ++row) {
        if (!work.isTaxon(row))
            continue;
        const QByteArray key = work.key(row, {work.genere, work.specie, work.subsp});
        std::vector<int>& group = groups[key];
        if (group.empty())
            order.push_back(key);
        group.push_back(row);
    }
    int count = 0;
    for (const QByteArray& key : order) {
        const std::vector<int>& group = groups.value(key);
        if (group.size() < 2)
            continue;
        for (int member : group)
            if (work.selez >= 0)
                work.table.setValue(member, work.selez, true);
        // The first row goes unless it is marked as in the collection; then the second goes. One
        // row is deleted per group, so of three repeats two remain.
        const bool firstGoes = !work.held(group[0]);
        const int victim = firstGoes ? group[0] : group[1];
        remove(work, victim, progress);
        result.moved += handOver(work, victim, firstGoes ? group[1] : group[0], progress);
        ++count;
    }
    return count;
}

} // namespace

bool done(const dbf::Table& world)
{
    const std::optional<int> control = controlRow(world);
    return control && trimRight(world.value(*control, u"tribu").toString()).trimmed() == QLatin1String(kDoneMarker);
}

bool offered(const dbf::Table& world)
{
    if (done(world))
        return false;
    int rows = 0;
    for (int row = 0; row < world.rowCount(); ++row)
        rows += !world.isDeleted(row);
    // The control row counts too unless it is deleted. 47500 rows bring no offer, 47501 do.
    return rows > kOfferAbove;
}

bool holdsCollectionData(const dbf::Table& world, int row)
{
    for (const char16_t* name : kCollectionFields) {
        const int field = world.fieldIndex(name);
        if (field < 0)
            continue;
        const dbf::Field& type = world.schema().field(field);
        if (type.type == dbf::FieldType::Logical) {
            if (world.value(row, field).toBool())
                return true;
        } else if (type.isMemo()) {
            if (!world.memoText(row, field).trimmed().isEmpty())
                return true;
        } else {
            // A text "0" counts as data because it is not blank, while a numeric 0 does not.
            const QVariant value = world.value(row, field);
            if (value.typeId() == QMetaType::QString ? !value.toString().trimmed().isEmpty()
                                                     : !value.isNull() && value.toDouble() != 0)
                return true;
        }
    }
    return false;
}

HandOver handOverCollectionData(dbf::Table& world, int from, int to)
{
    if (!holdsCollectionData(world, from))
        return HandOver::NothingToMove;
    if (holdsCollectionData(world, to))
        return HandOver::KeptHasItsOwn;
    // Empty fields are copied as well; the target was just found to hold nothing, so no data is
    // lost there.
    dbf::RowValues values;
    for (const char16_t* name : kCollectionFields) {
        const int field = world.fieldIndex(name);
        if (field < 0)
            continue;
        const bool memo = world.schema().field(field).isMemo();
        values.emplace_back(QString::fromUtf16(name), memo ? QVariant(world.memoText(from, field)) : world.value(from, field));
    }
    world.setValues(to, values);
    return HandOver::Moved;
}

Result eliminate(dbf::Table& world, const QString& tempFolder, const Progress& progress,
                 const std::vector<release::GenusIntoSubgenus>& preparation)
{
    const QString copyPath = QDir(tempFolder).filePath(QStringLiteral("dedupl_wcarabidae.dbf"));
    // Files left by an interrupted run have to go before the new copy is made.
    dbf::removeTableFiles(copyPath);
    world.copyTo(copyPath);
    Result result;
    {
        // The inner block ends the life of the copy, so the table is no longer open when its files
        // are removed.
        std::unique_ptr<dbf::Table> copy = dbf::Table::open(copyPath, dbf::OpenMode::Exclusive);
        Work work(*copy);
        prepare(work, preparation);
        result.firstCount = firstPass(work, result, progress);
        result.secondCount = secondPass(work, result, progress);
        // Without a control row nothing is marked, and done() stays false after the run.
        if (const std::optional<int> control = controlRow(*copy))
            copy->setValue(*control, u"tribu", QString::fromLatin1(kDoneMarker));
        copy->flush();
        world.replaceWith(*copy);
    }
    dbf::removeTableFiles(copyPath);
    return result;
}

} // namespace data::dedup
