/*
 * Ties a checklist table to the working list drawn from it. The filter setters only store choices;
 * a rebuild selects table rows by them, fills the list and restores the current row and the
 * counters. List rows and table rows are numbered separately, so an edit reads the list row and
 * addresses the table row behind it. Edits are gathered in a Change and applied through the shared
 * EditPath, and a holdings edit can include the matching row of the other checklist in the same
 * Change.
 */
#include "checklist.h"

#include "entrycheck.h"
#include "tally.h"

#include "data/rules.h"

#include <cstring>

namespace model {

// The derived class does not exist yet while this runs, so its overrides, such as tagFor, must not
// be called from here; the tags and names come in as arguments instead.
Checklist::Checklist(Side side, dbf::Table& table, std::vector<dbf::IndexTag> tags, const QString& listName,
                     const QString& keyField, EditPath& edits, RefreshFlags& flags)
    : edits_(edits), flags_(flags), side_(side), table_(&table), digest_(table, tags),
      list_(table, tags, listName, keyField)
{
    digest_.flags().keepKeys(keyField);
    edits_.attach(side, this);
}

Checklist::~Checklist() = default;

// editableRow rests on this test: a row with a blank taxon can be current, but the edits here
// refuse it.
bool Checklist::currentHasTaxon() const
{
    const int row = current();
    return row >= 0 && !listText(row, u"taxon").trimmed().isEmpty();
}

int Checklist::tableRowOfKey(qint64 key) const
{
    const int field = table_->requireField(list_.schema().field(list_.keyField()).name);
    const int offset = table_->schema().field(field).offset;
    const int count = table_->rowCount();
    for (int r = 0; r < count; ++r) {
        const dbf::RecordView row = table_->row(r);
        if (row.isDeleted())
            continue;
        qint32 stored;
        // The key is read straight from the record as a 4-byte integer, copied because the offset
        // need not be aligned. A key beyond 32 bits, such as 5000000000, therefore matches no row.
        std::memcpy(&stored, row.bytes() + offset, sizeof stored);
        if (stored == key)
            return r;
    }
    return -1;
}

int Checklist::currentTableRow() const
{
    const int row = current();
    return row < 0 ? -1 : tableRowOf(row);
}

void Checklist::setOrderBy(int orderBy)
{
    if (orderBy < 1 || orderBy > 3)
        return;
    orderBy_ = orderBy;
    list_.setOrdering(tagFor(orderBy_));
}

void Checklist::setFamily(const QString& family)
{
    taxonomyChoice().family = family;
    // The reset runs down the chain: setSubfamily calls setGenus, which clears the subgenus. The
    // search text is left alone.
    setSubfamily(QString());
}

void Checklist::setSubfamily(const QString& subfamily)
{
    taxonomyChoice().subfamily = subfamily;
    setGenus(QString());
}

void Checklist::setGenus(const QString& genus)
{
    taxonomyChoice().genus = genus;
    taxonomyChoice().subgenus.clear();
}

Selection Checklist::rebuildWith(const RowConditions& conditions, bool clearSelez)
{
    // Key and table row are noted before the fill, because list row numbers do not carry over to
    // the refilled list.
    const int before = current();
    const bool hadRow = before >= 0;
    const qint64 key = hadRow ? list_.key(before) : 0;
    const int beforeTableRow = before >= 0 ? list_.tableRow(before) : -1;
    // The held rows alone are taken as the digest keeps them, in the list's order.
    const TableDigest::HeldRows* held =
        conditions.onlyHeld() ? digest_.heldInOrder(list_.orderingIndex()) : nullptr;
    Selection selection = held ? selectChosen(held->rows, conditions, clearSelez) : select(*table_, conditions, clearSelez);
    if (!selection.marked.empty()) {
        // Only the marked rows are written: the others already hold false.
        const int selez = table_->requireField(u"selez");
        // Read before the first setValue, since rowsWritten is handed the stamp as it stood before
        // these writes.
        const quint64 stampBefore = table_->writeStamp();
        for (int row : selection.marked)
            table_->setValue(row, selez, false);
        digest_.flags().rowsWritten(selection.marked, stampBefore);
    }
    if (held)
        list_.fillInOrder(std::move(selection.rows), held->order, digest_);
    else
        list_.fill(std::move(selection.rows), digest_);
    // The selected rows have been handed to the list by now, so callers should use the returned
    // Selection for its other members only.
    taxonCount_ = selection.taxonRows;
    specimenCount_ = selection.specimens.text();
    // The row of the same table row when its key is still there, else a search by key.
    int kept = -1;
    if (hadRow) {
        kept = list_.listRowOfTableRow(beforeTableRow);
        // The table row number alone proves nothing: it may now hold another key, or the row may
        // be in the list without a place in the current ordering. Either way the key search
        // decides.
        if (kept < 0 || list_.key(kept) != key || list_.positionOf(kept) < 0)
            kept = list_.findKey(key);
    }
    if (kept >= 0)
        list_.setCurrent(kept);
    else
        list_.goFirst();
    return selection;
}

// The argument is a signed difference: 12 taxa and -1 give 11, and the count stops at 0. Specimens
// are counted afresh from the list, so the rows must already have been added or removed.
void Checklist::rowsCameOrWent(int taxa)
{
    taxonCount_ = std::max(0, taxonCount_ + taxa);
    specimenCount_ = model::specimenCount(list_);
}

void Checklist::setLoadCounters(const Selection& selection)
{
    // Call this after rebuildWith, which sets the same counters. An empty list gives 0, not -1.
    taxonCount_ = std::max(0, list_.rowCount() - 1);
    specimenCount_ = selection.specimens.text();
}

void Checklist::chooseCollectionState(CollectionState state)
{
    const int before = current();
    QByteArray taxaTaxon;
    QByteArray taxa;
    const int taxaField = list_.field(u"taxa");
    const int taxonField = list_.field(u"taxon");
    if (before >= 0) {
        const dbf::RecordView row = list_.row(before);
        // Copied out of the row, because the rebuild below refills the list and a view into the
        // old rows could not be relied on.
        taxa = row.raw(taxaField).toByteArray();
        taxaTaxon = taxa + row.raw(taxonField).toByteArray();
    }
    setState(state);
    rebuild();
    if (before < 0)
        return;
    int sameTaxa = -1;
    for (int row : list_.order()) {
        const dbf::RecordView view = list_.row(row);
        if (view.raw(taxaField) != taxa)
            continue;
        // Cuts the taxon part back out of the joined bytes: with a taxa field of 30 bytes, the
        // comparison starts at byte 30.
        if (view.raw(taxonField) == QByteArrayView(taxaTaxon).sliced(taxa.size())) {
            list_.setCurrent(row);
            return;
        }
        // Only remembered, as a row further down may still match the taxon too.
        if (sameTaxa < 0)
            sameTaxa = row;
    }
    if (sameTaxa >= 0)
        list_.setCurrent(sameTaxa);
    else
        list_.goFirst();
}

bool Checklist::goToKey(qint64 key)
{
    const int row = list_.findKey(key);
    if (row < 0)
        return false;
    list_.setCurrent(row);
    return true;
}

bool Checklist::goToFirstBeginningWith(const std::vector<std::pair<QString, QString>>& fields)
{
    std::vector<std::pair<int, QString>> wanted;
    for (const auto& [name, value] : fields)
        wanted.emplace_back(list_.field(name), value.trimmed());
    for (int row : list_.order()) {
        const dbf::RecordView view = list_.row(row);
        // Starts true, so an empty set of fields matches the first row of the ordering.
        bool all = true;
        for (const auto& [field, value] : wanted)
            all = all && data::beginsWith(view.trimmed(field), value);
        if (all) {
            list_.setCurrent(row);
            return true;
        }
    }
    return false;
}

void Checklist::goAfterDeletion(const QString& genus, const QString& subgenus, const QString& species)
{
    const QString g = QStringLiteral("genere");
    // Each call moves the current row itself when it succeeds and the || stops there, so the order
    // of the calls is the order of preference.
    if (goToFirstBeginningWith({{g, genus}, {QStringLiteral("specie"), species}})
        || goToFirstBeginningWith({{g, genus}, {QStringLiteral("subgen"), subgenus}})
        || goToFirstBeginningWith({{g, genus}}))
        return;
    list_.goFirst();
}

QString Checklist::listText(int row, QStringView field) const
{
    return list_.row(row).text(list_.field(field));
}

bool Checklist::listLogical(int row, QStringView field) const
{
    return list_.row(row).logical(list_.field(field));
}

namespace {

// Memo line breaks are carriage returns; an edit box gives them back as LF
// whatever was stored (CR LF from other programs included).
QString withStoredLineBreaks(QString text)
{
    // The CR LF pairs must go first. If single LFs were replaced before them, one stored break
    // would turn into two carriage returns.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\r")).replace(u'\n', u'\r');
}

} // namespace

QString Checklist::currentTaxonText() const
{
    const int row = current();
    if (row < 0)
        return QString();
    const dbf::RecordView record = list_.row(row);
    // The outer trim drops the joining blank when one of the two parts is empty.
    return (record.trimmed(list_.field(u"taxa")) + u' ' + record.trimmed(list_.field(u"taxon"))).trimmed();
}

bool Checklist::currentHeld() const
{
    const int row = current();
    return row >= 0 && listLogical(row, u"in_coll");
}

QStringList Checklist::cascade(QStringView field, int levels)
{
    RowConditions conditions(*table_, digest_);
    const auto choices = cascadeLevels();
    for (int i = 0; i < levels && size_t(i) < choices.size(); ++i)
        conditions.queryMatch(choices[size_t(i)].first, *choices[size_t(i)].second);
    return distinctValues(*table_, field, conditions);
}

EditResult Checklist::setNote(const QString& note)
{
    const int row = editableRow();
    if (row < 0)
        return EditResult::Refused;
    // Both texts are brought to the same line breaks before comparing, so a note stored with CR LF
    // and shown with LF counts as unchanged and is not rewritten.
    const QString stored = withStoredLineBreaks(note);
    // Only looked at, not edited: the note stays as it is stored.
    if (withStoredLineBreaks(list_.value(row, u"collnote").toString()) == stored)
        return EditResult::Unchanged;
    Change change(side_, QStringLiteral("Note di %1").arg(currentTaxonText()));
    change.set(side_, tableRowOf(row), {{QStringLiteral("collnote"), stored}});
    change.landOn(side_, list_.key(row));
    return edits_.apply(change);
}

EditResult Checklist::editHolding(const char* field, const QVariant& value)
{
    const int row = editableRow();
    if (row < 0)
        return EditResult::Refused;
    const QString name = QString::fromLatin1(field);
    // A bare "+" ticks the box as well, though it holds no number. The tick joins the same values,
    // so it reaches the twin row too.
    dbf::RowValues values{{name, value}};
    // A count ticks the collection box; a cleared count never unticks it.
    if (name == u"numero"
        && (model::leadingNumber(value.toString()) > 0 || value.toString().contains(u'+')))
        values.emplace_back(QStringLiteral("in_coll"), true);

    const int tableRow = tableRowOf(row);
    Change change(side_, QStringLiteral("%1 di %2").arg(fieldLabel(table().name(), name), currentTaxonText()));
    change.set(side_, tableRow, values);
    change.landOn(side_, list_.key(row));
    // Three outcomes: nullopt leaves the other side out altogether, -1 adds no write but still
    // raises the refresh flag below, and a row number does both.
    const std::optional<int> twin = twinRow(row, name);
    if (twin && *twin >= 0) {
        // The holdings as they will stand after the edit, carried across whole.
        const Holdings after = withValues(holdingsOf(list_.row(row)), values);
        // Editing one cell writes the whole set, so other differences in the twin row are
        // overwritten as well.
        change.set(twinSide(), *twin, alignedValues(after));
    }
    // Both rows go through this one call, and the flag is raised only if it reports a write.
    const EditResult result = edits_.apply(change);
    // The other grid is told to catch up whenever the alignment ran, found or not.
    if (result.written() && twin)
        (side_ == Side::Italian ? flags_.wgridrefresh : flags_.igridrefresh) = true;
    return result;
}

// Unticking asks for in_coll alone to change; count, sexes, offer and box keep their values.
EditResult Checklist::setInCollection(bool held) { return editHolding("in_coll", held); }
EditResult Checklist::setCount(const QString& count) { return editHolding("numero", count); }
EditResult Checklist::setMales(const QString& males) { return editHolding("in_collm", males); }
EditResult Checklist::setFemales(const QString& females) { return editHolding("in_collf", females); }
EditResult Checklist::setBox(const QString& box) { return editHolding("posiz", box); }

EditResult Checklist::setOffer(const QString& offer)
{
    const int row = editableRow();
    // The row is tested first because listLogical needs a valid one.
    if (row < 0 || !listLogical(row, u"in_coll"))
        return EditResult::Refused;
    return editHolding("offer", offer);
}

} // namespace model
