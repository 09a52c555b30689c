/*
 * Brings the Italian and the world checklist in Data up to a release: it takes in package files
 * found there, corrects names and fields, applies a file of changes, removes duplicates and swaps
 * the results in with one journaled commit. run goes through the same steps twice, first over the
 * open tables to learn whether there is work, then over copies in the temporary folder. A step
 * must therefore call change before it alters anything, directly or through write, append or
 * remove. Some steps leave a note in the memo of the control row and are skipped once it is there;
 * others rely on changing only what differs.
 */
#include "dataupdate.h"

#include "data/dedup/duplicateelimination.h"
#include "data/folders.h"
#include "data/opentables.h"
#include "data/rules.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

namespace data {

namespace {

using dbf::RowValues;
using dbf::Table;
using release::Side;

const QString kBreak = QStringLiteral("\r"); // memo line breaks are stored as a carriage return

// A field the table lacks reads as empty text, so optional columns need no test by the caller.
// Only trailing blanks go; leading ones stay and count in comparisons.
QString text(const Table& table, int row, QStringView field)
{
    const int index = table.fieldIndex(field);
    return index < 0 ? QString() : trimRight(table.value(row, index).toString());
}

// Genus and species must be equal in full. In the two optional parts of the key, an unset one
// accepts anything, while one set to empty text accepts only rows where that field is blank. Rows
// marked deleted do not match.
bool matches(const Table& table, int row, const release::TaxonKey& key)
{
    if (table.isDeleted(row) || text(table, row, u"genere") != key.genus || text(table, row, u"specie") != key.species)
        return false;
    if (key.subspecies && text(table, row, u"subsp") != *key.subspecies)
        return false;
    return !key.subgenus || text(table, row, u"subgen") == *key.subgenus;
}

// The stored bytes of a character field without the blanks that pad it.
QByteArrayView stored(const Table& table, int row, int field)
{
    QByteArrayView bytes = table.row(row).raw(field);
    while (!bytes.isEmpty() && bytes.back() == ' ')
        bytes.chop(1);
    // The result is a view of bytes it does not own, so use it for a comparison on the spot and do
    // not keep it across a write.
    return bytes;
}

// Decides at the end of a run whether a work table can be taken over as it is or has to be copied
// to shed its deleted rows.
bool hasDeletedRows(const Table& table)
{
    for (int row = 0; row < table.rowCount(); ++row)
        if (table.isDeleted(row))
            return true;
    return false;
}

// Thrown by the first change a step would make while the steps are only asked.
struct WorkFound {};

// Collapses double blanks and drops trailing ones.
QString collapsed(QString value)
{
    // One pass is not enough: three blanks become two in the first and one in the second.
    while (value.contains(QLatin1String("  ")))
        value.replace(QLatin1String("  "), QLatin1String(" "));
    return trimRight(value);
}

} // namespace

// One run of the steps: over the tables as they are while it only asks
// whether any step has work (checking), then over the two work copies.
struct DataUpdate::Run {
    DataUpdate& owner;
    QString dataDir;
    QString tempDir;
    // Neither pointer owns its table. They point at the tables held open while checking and at the
    // two work copies afterwards, so steps must not keep a table from one pass to the next.
    Table* italian = nullptr;
    Table* world = nullptr;
    QStringList packagesDone; // files of Data removed together with the new tables
    bool touched = false;
    QString dateText;
    bool checking = false;

    // Every change goes through here: while checking, the first one ends the run.
    void change()
    {
        // The throw has to come before the alteration it announces: checking runs over the live
        // tables, and a change made ahead of this call would land in them. It also means that the
        // checking pass sees the tables unaltered throughout, up to the first step that has work.
        if (checking)
            throw WorkFound{};
        touched = true;
    }

    // --- files ---------------------------------------------------------
    QString dataFile(const QString& name) const
    {
        // Names are compared without regard to case, so "odonata.dbf" also finds "ODONATA.DBF"
        // where the file system tells them apart. The result carries the spelling on disk, and is
        // empty when no file fits.
        const QDir folder(dataDir);
        for (const QString& entry : folder.entryList(QDir::Files))
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return folder.filePath(entry);
        return QString();
    }
    // The table and memo file of a package when both are there.
    std::optional<std::pair<QString, QString>> package(const QString& base) const
    {
        const QString table = dataFile(base + QStringLiteral(".dbf"));
        const QString memo = dataFile(base + QStringLiteral(".fpt"));
        // A table without its memo file, or the reverse, counts as no package and is left lying in
        // Data.
        if (table.isEmpty() || memo.isEmpty())
            return std::nullopt;
        return std::make_pair(table, memo);
    }
    // Nothing is deleted here. The path is only listed, and run hands it to the commit together
    // with the new tables, so a package does not vanish while its rows are still only in a work
    // copy. A path listed twice counts once.
    void removeLater(const QString& path)
    {
        if (!path.isEmpty() && !packagesDone.contains(path)) {
            change();
            packagesDone << path;
        }
    }
    void copyToBackup(const QString& path, const QString& name)
    {
        // Must stand first: a checking pass has to end before the earlier backup is removed.
        change();
        const QString backup = folders::filePath(QFileInfo(dataDir).absolutePath(), folders::kBackup, name);
        folders::ensure(QFileInfo(dataDir).absolutePath(), folders::kBackup);
        // QFile::copy refuses to overwrite, so a backup of the same name has to go first. A failed
        // copy throws out of run before the commit, leaving the tables of Data as they were.
        QFile::remove(backup);
        if (!QFile::copy(path, backup))
            throw std::runtime_error(QStringLiteral("Impossibile copiare %1 in %2.")
                                         .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(backup))
                                         .toStdString());
    }

    // --- progress ------------------------------------------------------
    void show(const QString& message)
    {
        // The checking pass stays silent; otherwise each message before its first change would
        // appear twice, on the screen and in shown_.
        if (checking)
            return;
        owner.shown_ << message;
        if (owner.hooks_.showProgress)
            owner.hooks_.showProgress(message);
    }
    void clear()
    {
        if (!checking && owner.hooks_.clearProgress)
            owner.hooks_.clearProgress();
    }

    // --- writes that change only what differs ---------------------------
    void write(Table& table, int row, const RowValues& values)
    {
        // Reduces the values to those that differ from the row and does nothing when none is left.
        // This lets a step be repeated over a table already corrected without counting as work,
        // and it is why callers pass all their values without comparing them first. Text is
        // compared without trailing blanks, as stored fields are padded; memo fields are read
        // through memoText, and other types are compared as variants.
        RowValues changed;
        for (const auto& [name, value] : values) {
            const int field = table.requireField(name);
            const QVariant now = table.schema().field(field).isMemo() ? QVariant(table.memoText(row, field))
                                                                       : table.value(row, field);
            const bool same = now.typeId() == QMetaType::QString
                                  ? trimRight(now.toString()) == trimRight(value.toString())
                                  : now == value;
            if (!same)
                changed.emplace_back(name, value);
        }
        if (changed.empty())
            return;
        change();
        table.setValues(row, changed);
    }
    // Unlike write, this counts as work every time, so the caller must first have made sure that
    // the row is missing. Gives the index of the new row.
    int append(Table& table, const RowValues& values)
    {
        change();
        return table.append(values);
    }
    // A row already marked is left alone and does not count as work.
    void remove(Table& table, int row)
    {
        if (!table.isDeleted(row)) {
            change();
            table.setDeleted(row, true);
        }
    }
    Table& side(Side s) { return s == Side::Italian ? *italian : *world; }

    // --- control rows ----------------------------------------------------
    std::optional<int> control(Table& table) { return controlRow(table, true); }
    // The collnote memo of the control row serves as the log of updates: steps search it for their
    // marker to learn whether they have run. Without a control row it reads as empty, so markers
    // appear absent.
    QString notes(Table& table)
    {
        const std::optional<int> row = control(table);
        return row ? table.memoText(*row, table.requireField(u"collnote")) : QString();
    }
    // Without a control row the text is dropped silently; a step that depends on its marker being
    // kept has to test for the row itself.
    void setNotes(Table& table, const QString& value)
    {
        if (const std::optional<int> row = control(table))
            write(table, *row, {{QStringLiteral("collnote"), value}});
    }

    // --- the generic corrections ---------------------------------------
    int correct(const release::RowCorrection& correction, QString* log)
    {
        Table& table = side(correction.side);
        int found = 0;
        for (int row = 0; row < table.rowCount(); ++row) {
            if (!matches(table, row, correction.key))
                continue;
            write(table, row, correction.values);
            // Counts the rows that match the key, including those that already held the right
            // values and were not written. The log line below is composed after the write and so
            // shows the corrected name.
            ++found;
            if (log)
                *log += QStringLiteral("Corretto ") + text(table, row, u"taxa") + u' ' + text(table, row, u"taxon")
                        + kBreak;
        }
        return found;
    }
    // One live row matching the guard is enough to skip the insertion. Rows marked deleted do not
    // match, so a taxon present only as a deleted row is added again.
    bool insert(const release::TaxonInsertion& insertion, QString* log)
    {
        Table& table = side(insertion.side);
        for (int row = 0; row < table.rowCount(); ++row)
            if (matches(table, row, insertion.guard))
                return false;
        const int row = append(table, insertion.values);
        if (log)
            *log += QStringLiteral("Aggiunto ") + text(table, row, u"taxa") + u' ' + text(table, row, u"taxon") + kBreak;
        return true;
    }
    // The whole field must equal the wrong name; a name that merely contains it is left alone.
    void replaceName(Table& table, const release::NameReplacement& replacement)
    {
        for (int row = 0; row < table.rowCount(); ++row)
            if (!table.isDeleted(row) && text(table, row, replacement.field) == replacement.wrong)
                write(table, row, {{replacement.field, replacement.right}});
    }
    // A subgenus renamed in subgen and in taxa; taxa alone once subgen is right.
    void renameSubgenus(Table& table, const release::NameReplacement& replacement)
    {
        // The parentheses limit the change to the subgenus. With wrong "Xus" and right "Yus", the
        // taxa "Xus (Xus)" becomes "Xus (Yus)" and the genus of the same spelling is kept.
        const QString wrong = u'(' + replacement.wrong + u')';
        for (int row = 0; row < table.rowCount(); ++row) {
            if (table.isDeleted(row))
                continue;
            if (text(table, row, u"subgen") == replacement.wrong)
                write(table, row, {{QStringLiteral("subgen"), replacement.right}});
            const QString taxa = text(table, row, u"taxa");
            if (taxa.contains(wrong))
                write(table, row, {{QStringLiteral("taxa"), QString(taxa).replace(wrong, u'(' + replacement.right + u')')}});
        }
    }
    // Rows marked deleted do not count, so a family whose rows have all been removed earlier in
    // the same run is reported as missing.
    bool hasRowWhere(const Table& table, QStringView field, const QString& value) const
    {
        for (int row = 0; row < table.rowCount(); ++row)
            if (!table.isDeleted(row) && text(table, row, field) == value)
                return true;
        return false;
    }

    // --- driver steps ----------------------------------------------------
    void appendPackage(Table& target, const QString& path)
    {
        std::unique_ptr<Table> source = Table::open(path, dbf::OpenMode::ReadOnly);
        for (int row = 0; row < source->rowCount(); ++row)
            if (!source->isDeleted(row)) {
                // Called for each row rather than once for the package, so a package with no live
                // rows is not work in itself.
                change();
                target.appendFrom(source->row(row));
            }
    }

    void replacementPackage()
    {
        const auto files = package(QStringLiteral("Cerambycidae_new"));
        if (!files)
            return;
        // The old rows must be marked before the package is appended; in the other order this loop
        // would mark the new rows as well.
        for (Table* table : {world, italian})
            for (int row = 0; row < table->rowCount(); ++row)
                if (!table->isDeleted(row) && text(*table, row, u"famiglia") == QLatin1String("Cerambycidae"))
                    remove(*table, row);
        show(QStringLiteral("Aggiungo Cerambycidae"));
        appendPackage(*italian, files->first);
        appendPackage(*world, files->first);
        // Backed up without the "_new" of the file name, thus replacing a backup of the plain
        // Cerambycidae package.
        copyToBackup(files->first, QStringLiteral("Cerambycidae.dbf"));
        copyToBackup(files->second, QStringLiteral("Cerambycidae.fpt"));
        removeLater(files->first);
        removeLater(files->second);
    }

    // A family or order package added when the Italian list has none of it.
    void addIfMissing(const QString& base, QStringView field, const QString& value, const QString& progress,
                      bool toWorld)
    {
        const auto files = package(base);
        if (!files)
            return;
        // Only the Italian list is asked, even when the package also goes to the world list: if
        // the Italian list has the family or order, neither table receives rows.
        if (!hasRowWhere(*italian, field, value)) {
            show(progress);
            appendPackage(*italian, files->first);
            if (toWorld)
                appendPackage(*world, files->first);
            copyToBackup(files->first, QFileInfo(files->first).fileName());
            copyToBackup(files->second, QFileInfo(files->second).fileName());
        }
        // Outside the test on purpose of the flow: a package whose content is already in the list
        // is cleared from Data too, though without a backup copy.
        removeLater(files->first);
        removeLater(files->second);
    }

    void correctItalian()
    {
        show(QStringLiteral("Correzioni sui dati..."));
        Table& table = *italian;
        // The area column may be absent. Its index is then negative, settled ignores it and no
        // value is proposed for it, whereas phylum, classe and ordine are required.
        const bool hasArea = table.fieldIndex(u"area") >= 0;
        const int phylum = table.requireField(u"phylum"), classe = table.requireField(u"classe"),
                  ordine = table.requireField(u"ordine"), area = table.fieldIndex(u"area");
        // The stored bytes tell a row that is as it should be without decoding it.
        const auto settled = [&](int row) {
            // May answer no for a row that turns out to need nothing, since write filters again,
            // but must not answer yes for a row that needs a change. A condition added to the
            // values below therefore needs its counterpart here, or the rows concerned would be
            // skipped.
            return stored(table, row, phylum) == "Arthropoda" && stored(table, row, classe) == "Insecta"
                   && (area < 0 || !stored(table, row, area).isEmpty()) && stored(table, row, ordine) != "Coleptera";
        };
        for (int row = 0; row < table.rowCount(); ++row) {
            if (table.isDeleted(row) || settled(row))
                continue;
            RowValues values{{QStringLiteral("phylum"), QStringLiteral("Arthropoda")},
                             {QStringLiteral("classe"), QStringLiteral("Insecta")}};
            // Only a blank area is filled in with "I"; one that holds something is kept.
            if (hasArea && text(table, row, u"area").isEmpty())
                values.emplace_back(QStringLiteral("area"), QStringLiteral("I"));
            if (text(table, row, u"ordine") == QLatin1String("Coleptera"))
                values.emplace_back(QStringLiteral("ordine"), QStringLiteral("Coleoptera"));
            write(table, row, values);
        }
        // A blank order is filled in for the first row alone. In the loop above ordine changes
        // only where it holds the misspelling, so other rows with a blank order stay blank.
        if (table.rowCount() > 0 && !table.isDeleted(0) && text(table, 0, u"ordine").isEmpty())
            write(table, 0, {{QStringLiteral("ordine"), QStringLiteral("Coleoptera")},
                             {QStringLiteral("classe"), QStringLiteral("Insecta")}});
        for (const release::NameReplacement& subgenus : owner.release_.italianSubgenera)
            renameSubgenus(table, subgenus);
    }

    void copyFamilyToWorld(const QString& family, const QString& progress, const std::vector<release::TribeRule>& rules)
    {
        // Works only while the Italian list has the family and the world list has no live row of
        // it. A single world row is enough to stop the copy, which therefore does not complete a
        // family that is partly there.
        if (!hasRowWhere(*italian, u"famiglia", family) || hasRowWhere(*world, u"famiglia", family))
            return;
        show(progress);
        const int rows = italian->rowCount();
        for (int row = 0; row < rows; ++row) {
            if (italian->isDeleted(row) || text(*italian, row, u"famiglia") != family)
                continue;
            change();
            const int added = world->appendFrom(italian->row(row));
            // The rules are tested in turn on the row just added, and a match does not end the
            // loop, so with several matches the last one decides tribu.
            for (const release::TribeRule& rule : rules)
                if (text(*world, added, rule.field) == rule.value)
                    write(*world, added, {{QStringLiteral("tribu"), rule.tribe}});
        }
    }

    void composeWorldNames()
    {
        // Repairs two composed fields. A taxa of several words without both parentheses is
        // composed again from genere and subgen, and a taxon that does not contain its subspecies
        // is composed again from specie, subsp and autore. For instance, genere "Abax" with taxa
        // "Abax Abax" lacks the parentheses and is rebuilt if subgen is filled in.
        Table& table = *world;
        const int taxaField = table.requireField(u"taxa"), subspField = table.requireField(u"subsp"),
                  taxonField = table.requireField(u"taxon");
        // Most rows are told right from their stored bytes alone: a 0x20 byte is
        // the only one read as a blank, and bytes found within bytes are text
        // found within text. The others are decoded and looked at as text.
        const auto withoutBlanks = [](QByteArrayView bytes) {
            // Leading blanks must go as well, since the blank sought in taxa is one between words;
            // the text versions below use trimmed for the same reason.
            while (!bytes.isEmpty() && bytes.front() == ' ')
                bytes = bytes.sliced(1);
            return bytes;
        };
        const auto surelyWhole = [&](int row) {
            const QByteArrayView taxa = withoutBlanks(stored(table, row, taxaField));
            // A single word needs no parentheses, and a taxa with both of them passes. Anything
            // else is not yet called broken, only handed on to the slower test.
            return !taxa.contains(' ') || (taxa.contains('(') && taxa.contains(')'));
        };
        const auto surelyComposed = [&](int row) {
            const QByteArrayView subspecies = withoutBlanks(stored(table, row, subspField));
            // The raw taxon may keep its padding here, because only containment is asked. A row
            // without a subspecies has nothing that could be missing from its taxon.
            return subspecies.isEmpty() || table.row(row).raw(taxonField).contains(subspecies);
        };
        bool brokenTaxa = false;
        const auto broken = [&](int row) {
            if (surelyWhole(row))
                return false;
            const QString taxa = text(table, row, u"taxa").trimmed();
            return taxa.contains(u' ') && (!taxa.contains(u'(') || !taxa.contains(u')'));
        };
        // Stops at the first broken row. The flag only spares the loop below its test when there
        // is none; it does not change which rows are rewritten.
        for (int row = 0; row < table.rowCount() && !brokenTaxa; ++row)
            brokenTaxa = !table.isDeleted(row) && broken(row);
        for (int row = 0; row < table.rowCount(); ++row) {
            if (table.isDeleted(row))
                continue;
            if (brokenTaxa && broken(row)) {
                const QString subgenus = text(table, row, u"subgen");
                // Without a subgenus there is nothing to put in parentheses, so the taxa is left
                // as it stands.
                if (!subgenus.isEmpty())
                    write(table, row, {{QStringLiteral("taxa"), composeTaxa(text(table, row, u"genere"), subgenus)}});
            }
            if (surelyComposed(row))
                continue;
            const QString subspecies = text(table, row, u"subsp").trimmed();
            if (!subspecies.isEmpty() && !text(table, row, u"taxon").contains(subspecies))
                write(table, row, {{QStringLiteral("taxon"),
                                    composeWorldTaxon(text(table, row, u"specie"), subspecies,
                                                      table.value(row, u"autore").toString())}});
        }
    }

    void subfamilyNames()
    {
        // The control row is asked for first because without it the note could not be kept and the
        // step would never be recorded as done. The note goes in after the replacements, in front
        // of the earlier text, and later runs stop on finding it.
        const QString note = QString::fromLatin1(kSubfamilyNote);
        if (!control(*world) || notes(*world).contains(note))
            return;
        for (const release::NameReplacement& subfamily : owner.release_.subfamilies)
            replaceName(*world, {QStringLiteral("subfam"), subfamily.wrong, subfamily.right});
        setNotes(*world, note + kBreak + notes(*world));
    }

    void fixedWorldCorrections()
    {
        Table& table = *world;
        // A merged genus becomes a subgenus: its own name moves to subgen, genere takes the name
        // it is merged into, and taxa is composed from both. The subfamily is part of the
        // condition, so the same genus name under another subfamily is left alone. Once rewritten,
        // a row no longer has the old genere and is not met again.
        for (const release::GenusMerge& merge : owner.release_.worldGenusMerges)
            for (int row = 0; row < table.rowCount(); ++row)
                if (!table.isDeleted(row) && text(table, row, u"subfam") == merge.subfamily
                    && text(table, row, u"genere") == merge.genus)
                    write(table, row, {{QStringLiteral("genere"), merge.into},
                                       {QStringLiteral("subgen"), merge.genus},
                                       {QStringLiteral("taxa"), composeTaxa(merge.into, merge.genus)}});
        // Comes after the merges, so that the guards are compared with the genus and subgenus
        // names the merges leave behind.
        for (const release::TaxonInsertion& insertion : owner.release_.worldInsertions)
            insert(insertion, nullptr);
        for (const release::NameReplacement& subgenus : owner.release_.worldSubgenera)
            renameSubgenus(table, subgenus);
    }

    // --- update202410 ----------------------------------------------------
    bool worldRowWith(const QString& genus, const QString& species, const QString& subspecies) const
    {
        // All three parts must be equal, so a blank subspecies finds only a row without one. Rows
        // marked deleted do not count.
        for (int row = 0; row < world->rowCount(); ++row)
            if (!world->isDeleted(row) && text(*world, row, u"genere") == genus
                && text(*world, row, u"specie") == species && text(*world, row, u"subsp") == subspecies)
                return true;
        return false;
    }
    QString logHead() const
    {
        return QStringLiteral("-------- ") + dateText + QStringLiteral(" --------------") + kBreak
               + QStringLiteral("Aggiornamento Addnew2") + kBreak;
    }
    // The closing text for Addnew2 contains "Aggiornamento #Addnew2# ", the very marker
    // update202410 searches the notes for, blank included. The head has the name without the #
    // signs and does not count as the marker. Rewording the closing would let the update run
    // again.
    QString logTail(const char* closing) const
    {
        return kBreak + QString::fromLatin1(closing) + kBreak + QStringLiteral("-------End--- ") + dateText
               + QStringLiteral(" ----------") + kBreak;
    }

    void worldAdditions()
    {
        const QString path = dataFile(QStringLiteral("Addwnew.dbf"));
        if (path.isEmpty())
            return;
        show(QStringLiteral("Aggiornamento Addwnew del 10/10/2024..."));
        // Listed before the notes are tested, so the file also goes when its additions were made
        // in an earlier run.
        removeLater(path);
        if (notes(*world).contains(QLatin1String("Aggiornamento #Addwnew# ")))
            return;
        std::unique_ptr<Table> source = Table::open(path, dbf::OpenMode::ReadOnly);
        for (int row = 0; row < source->rowCount(); ++row) {
            if (source->isDeleted(row))
                continue;
            const auto field = [&](QStringView name) { return text(*source, row, name); };
            // Looks at the world table as it grows, so a taxon listed twice in the file is added
            // once.
            if (worldRowWith(field(u"genere"), field(u"specie"), field(u"subsp")))
                continue;
            // The family is fixed and not read from the file; the other fields are copied from the
            // columns of the same name.
            RowValues values{{QStringLiteral("famiglia"), QStringLiteral("Carabidae")}};
            for (const char* name : {"subfam", "genere", "subgen", "specie", "subsp", "autore", "area", "taxa", "taxon"})
                values.emplace_back(QString::fromLatin1(name), field(QString::fromLatin1(name)));
            append(*world, values);
        }
        QStringList genera;
        // Comes after the additions so that the corrections reach the new rows too. The genera are
        // gathered without repeats, only for the progress message.
        for (const release::RowCorrection& correction : owner.release_.additionsCorrections) {
            correct(correction, nullptr);
            if (!genera.contains(correction.key.genus))
                genera << correction.key.genus;
        }
        if (!genera.isEmpty())
            show(QStringLiteral("Correzioni su ") + genera.join(QStringLiteral(", ")));
        setNotes(*world, QString::fromLatin1(kAdditionsNote) + kBreak + notes(*world) + kBreak);
    }

    void update202410(const QString& changesPath)
    {
        show(QStringLiteral("Update 20241010"));
        worldAdditions();
        const std::optional<int> worldControl = control(*world);
        // Covers a list that has no additions marker after worldAdditions, for example because
        // there was no Addwnew file. When tribu of its control row starts with NODUPL, the note is
        // written all the same, without adding a row.
        if (worldControl && text(*world, *worldControl, u"tribu").startsWith(QLatin1String("NODUPL"))
            && !notes(*world).contains(QLatin1String("Aggiornamento #Addwnew# ")))
            setNotes(*world, notes(*world) + kBreak + QString::fromLatin1(kAdditionsNote) + kBreak);
        // The caller passes a path that is not empty, so a checking pass ends here at the latest;
        // the code below runs only over the work copies.
        removeLater(changesPath);
        if (notes(*world).contains(QLatin1String("Aggiornamento #Addnew2# ")))
            return;

        QString log = logHead();
        Table& table = *world;
        const int selez = table.fieldIndex(u"selez");
        // A table without the selez column gives a negative index, and the loop then does not
        // start.
        for (int row = 0; selez >= 0 && row < table.rowCount(); ++row)
            if (!table.isDeleted(row) && table.value(row, selez).toBool())
                write(table, row, {{QStringLiteral("selez"), false}});
        show(QStringLiteral("Aggiornamento della checklist mondiale in corso..."));

        std::unique_ptr<Table> changes = Table::open(changesPath, dbf::OpenMode::ReadOnly);
        const auto instruction = [&](int row, QStringView name) { return text(*changes, row, name); };
        const std::optional<release::NameReplacement>& respelt = owner.release_.misspeltGenus;

        for (int row = 0; row < changes->rowCount(); ++row) {
            if (changes->isDeleted(row) || instruction(row, u"specie").isEmpty()
                || !(instruction(row, u"autore").contains(QLatin1String("da eliminare"))
                     || instruction(row, u"todo").contains(QLatin1String("da eliminare"))))
                continue;
            for (int target = 0; target < table.rowCount(); ++target) {
                if (table.isDeleted(target) || text(table, target, u"genere") != instruction(row, u"genere")
                    || text(table, target, u"specie") != instruction(row, u"specie")
                    || text(table, target, u"subsp") != instruction(row, u"subsp"))
                    continue;
                log += QStringLiteral("Eliminato ") + text(table, target, u"taxa") + u' ' + text(table, target, u"taxon")
                       + kBreak;
                remove(table, target);
                // One instruction removes one live row at most; of two rows with the same name the
                // second stays for now.
                break;
            }
        }

        // Lines for the respelt genus are left out here, as the block for the misspelling further
        // down brings them in.
        for (int row = 0; row < changes->rowCount(); ++row) {
            if (changes->isDeleted(row) || instruction(row, u"specie").isEmpty()
                || !instruction(row, u"todo").contains(QLatin1String("inserire"))
                || (respelt && instruction(row, u"genere") == respelt->right))
                continue;
            const QString genus = instruction(row, u"genere"), subgenus = instruction(row, u"subgen");
            const QString species = instruction(row, u"specie"), subspecies = instruction(row, u"subsp");
            if (worldRowWith(genus, species, subspecies))
                continue;
            const QString author = instruction(row, u"autore");
            const QString taxa = subgenus.isEmpty() ? genus : genus + QStringLiteral(" (") + subgenus + u')';
            // The parts are joined with blanks whether filled or not: "alpha", an empty subspecies
            // and "Author" give "alpha  Author", and collapsed makes this "alpha Author".
            const QString taxon = collapsed(species + u' ' + subspecies + u' ' + author);
            append(table, {{QStringLiteral("famiglia"), QStringLiteral("Carabidae")},
                           {QStringLiteral("subfam"), instruction(row, u"subfam")},
                           {QStringLiteral("genere"), genus},
                           {QStringLiteral("subgen"), subgenus},
                           {QStringLiteral("specie"), species},
                           {QStringLiteral("subsp"), subspecies},
                           {QStringLiteral("autore"), author},
                           {QStringLiteral("area"), instruction(row, u"area")},
                           {QStringLiteral("taxa"), taxa},
                           {QStringLiteral("taxon"), taxon}});
            log += QStringLiteral("Aggiunto ") + taxa + u' ' + taxon + kBreak;
        }

        // Runs only while the misspelt genus still has live rows. They are all removed, and the
        // lines of the file under the right spelling replace them, unless the table already has
        // that genus.
        if (respelt && hasRowWhere(table, u"genere", respelt->wrong)) {
            int removed = 0;
            for (int row = 0; row < table.rowCount(); ++row)
                if (!table.isDeleted(row) && text(table, row, u"genere") == respelt->wrong) {
                    remove(table, row);
                    ++removed;
                }
            log += QStringLiteral("Eliminati ") + QString::number(removed) + u' ' + respelt->wrong + kBreak;
            if (!hasRowWhere(table, u"genere", respelt->right)) {
                int added = 0;
                for (int row = 0; row < changes->rowCount(); ++row) {
                    if (changes->isDeleted(row) || instruction(row, u"genere") != respelt->right)
                        continue;
                    // Area, taxa and taxon are not set here; the loop after this block fills them
                    // in, for these rows and for those already under the right spelling.
                    RowValues values;
                    for (const char* name : {"famiglia", "subfam", "genere", "subgen", "specie", "subsp", "autore"})
                        values.emplace_back(QString::fromLatin1(name), instruction(row, QString::fromLatin1(name)));
                    append(table, values);
                    ++added;
                }
                log += QStringLiteral("Aggiunti ") + QString::number(added) + u' ' + respelt->right + kBreak;
            }
            for (int row = 0; row < table.rowCount(); ++row) {
                if (table.isDeleted(row) || text(table, row, u"genere") != respelt->right)
                    continue;
                QStringList parts{text(table, row, u"specie"), text(table, row, u"subsp"), text(table, row, u"autore")};
                // Empty parts must go before the join, or a row without a subspecies would get two
                // blanks between species and author.
                parts.removeAll(QString());
                write(table, row, {{QStringLiteral("taxa"), composeTaxa(respelt->right, text(table, row, u"subgen"))},
                                   {QStringLiteral("taxon"), parts.join(u' ')},
                                   {QStringLiteral("area"), QStringLiteral("E")}});
            }
        }

        // These corrections follow the insertions and the respelling, so their keys can refer to
        // rows that have just been added.
        for (const release::RowCorrection& correction : owner.release_.changesCorrections)
            correct(correction, &log);

        // Has to follow every addition and correction to this table, as a corrected name may make
        // two rows equal. Its report becomes part of the log written just below.
        log += duplicateCheck();
        log += logTail("Aggiornamento #Addnew2# completato");
        // The newest log goes in front of the older notes. This write also stores the marker, once
        // the changes to the world table are complete.
        setNotes(table, log + notes(table) + kBreak);

        QString italianLog = logHead();
        int corrected = 0;
        for (const release::RowCorrection& correction : owner.release_.changesItalian)
            corrected += correct(correction, &italianLog);
        // The count is of rows matched, so this line appears only when no correction found its
        // taxon.
        if (corrected == 0)
            italianLog += QStringLiteral("Nessuna variazione necessaria") + kBreak;
        italianLog += logTail("Aggiornamento #Addnew2# effettuato");
        setNotes(*italian, italianLog + notes(*italian) + kBreak);

        show(QStringLiteral("Lista mondiale aggiornata!"));
        if (owner.hooks_.showFor)
            owner.hooks_.showFor(QStringLiteral("Lista mondiale aggiornata!"), 3000);
    }

    // Rows with the same genus, species and subspecies, deleted ones too, in
    // that ordering (ties in table order): of each repeat, the repeat goes
    // unless it is held, in which case the row before it goes. What the row
    // that goes holds of the collection moves to the row that stays (the
    // other of the two, else the nearest of its run still there) when that
    // one holds nothing, so that no held specimen or note is lost.
    QString duplicateCheck()
    {
        show(QStringLiteral("Controllo ed eliminazione duplicati..."));
        Table& table = *world;
        const int selez = table.fieldIndex(u"selez");
        // Clears the flag on rows marked deleted too, unlike the loop in update202410.
        for (int row = 0; selez >= 0 && row < table.rowCount(); ++row)
            if (table.value(row, selez).toBool())
                write(table, row, {{QStringLiteral("selez"), false}});
        const int genere = table.requireField(u"genere"), specie = table.requireField(u"specie"),
                  subsp = table.requireField(u"subsp"), inColl = table.fieldIndex(u"in_coll");
        std::vector<std::pair<QByteArray, int>> order;
        for (int row = 0; row < table.rowCount(); ++row) {
            // The raw fields keep their padding, so each part has a fixed width in the key: "ab"
            // with "c" and "a" with "bc" stay different. Trimming them before joining would make
            // such names collide.
            const dbf::RecordView record = table.row(row);
            order.emplace_back(record.raw(genere).toByteArray() + record.raw(specie).toByteArray()
                                   + record.raw(subsp).toByteArray(),
                               row);
        }
        // The comparison looks at the key alone; stability is what keeps equal keys in table
        // order, on which the choice of the row that goes depends.
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        int count = 0;
        QString moves;
        // first marks the start of the current run of equal keys. Take a run of rows 4, 7 and 9.
        // With none held, 7 and then 9 go and 4 stays. With only 7 held, its turn removes 4, and
        // then 9 goes, so 7 stays. With 7 and 9 held, 4 goes, then 7, whose collection data is
        // offered to 9.
        for (size_t i = 1, first = 0; i < order.size(); ++i) {
            if (order[i].first != order[first].first) {
                first = i;
                continue;
            }
            ++count;
            const bool held = inColl >= 0 && table.value(order[i].second, inColl).toBool();
            const size_t goes = held ? i - 1 : i;
            const int row = order[goes].second;
            if (table.isDeleted(row))
                continue;
            remove(table, row);
            // The control row and other rows without a species carry no collection.
            if (trimRight(table.value(row, specie).toString()).isEmpty())
                continue;
            // The partner is the other row of the pair: the held repeat itself when the row before
            // it went, else the row before the repeat.
            const std::optional<int> stays = rowThatStays(order, first, goes, held ? i : i - 1);
            if (stays && dedup::handOverCollectionData(table, row, *stays) == dedup::HandOver::Moved) {
                // The hand-over writes to the table without passing through change, so the flag is
                // set by hand.
                touched = true;
                moves += QStringLiteral("Dati di collezione trasferiti a ") + text(table, *stays, u"taxa") + u' '
                         + text(table, *stays, u"taxon") + kBreak;
            }
        }
        return moves
               + (count == 0 ? QStringLiteral("Non sono stati rilevati duplicati nella checklist ")
                             : QStringLiteral("Sono stati eliminati ") + QString::number(count)
                                   + QStringLiteral(" duplicati."))
               + kBreak;
    }
    // Of the run of equal keys starting at first: the partner when it is still
    // there, else the nearest row before the one that went, else after it.
    std::optional<int> rowThatStays(const std::vector<std::pair<QByteArray, int>>& order, size_t first, size_t goes,
                                    size_t partner) const
    {
        const Table& table = *world;
        // The partner can already be marked, because the ordering includes deleted rows.
        if (!table.isDeleted(order[partner].second))
            return order[partner].second;
        // The test comes before the decrement, so first itself is visited and the unsigned index
        // cannot wrap: with goes 3 and first 1 the loop looks at 2 and 1.
        for (size_t j = goes; j-- > first;)
            if (!table.isDeleted(order[j].second))
                return order[j].second;
        for (size_t j = goes + 1; j < order.size() && order[j].first == order[first].first; ++j)
            if (!table.isDeleted(order[j].second))
                return order[j].second;
        // No live row is left in the run, so nothing is handed over and the data stays in the row
        // marked deleted.
        return std::nullopt;
    }

    // --- checklist_2024 -------------------------------------------------
    void checklist2024()
    {
        // With a control row the note makes this a single pass. Without one the note cannot be
        // kept and the step is tried in each run, relying on write and insert to alter only what
        // is still different or missing.
        const QString note = QString::fromLatin1(kItalianUpdateNote);
        if (notes(*italian).contains(note))
            return;
        show(QStringLiteral("Aggiornamento alla checklist italiana di dicembre 2024..."));
        for (const release::RowCorrection& correction : owner.release_.italian2024)
            correct(correction, nullptr);
        for (const release::TaxonInsertion& insertion : owner.release_.italian2024Insertions)
            insert(insertion, nullptr);
        setNotes(*italian, notes(*italian) + kBreak + note);
        clear();
    }

    // --- the driver -------------------------------------------------------
    void steps()
    {
        // Goes before the plain Cerambycidae package: once the replacement has supplied rows of
        // that family, the next step finds it present and only clears the older package away.
        replacementPackage();
        addIfMissing(QStringLiteral("Cerambycidae"), u"famiglia", QStringLiteral("Cerambycidae"),
                     QStringLiteral("Aggiungo Cerambycidae"), true);
        addIfMissing(QStringLiteral("Anthicidae"), u"famiglia", QStringLiteral("Anthicidae"),
                     QStringLiteral("Aggiungo Anthicidae"), false);
        addIfMissing(QStringLiteral("odonata"), u"ordine", QStringLiteral("Odonata"), QStringLiteral("Aggiungo Odonata "),
                     false);
        // Follows the packages so that rows just added are corrected too, and precedes the copies
        // to the world list so that these start from corrected rows.
        correctItalian();
        copyFamilyToWorld(QStringLiteral("Anthicidae"), QStringLiteral("Aggiungo Anthicidae alla checklist mondiale..."),
                          owner.release_.anthicidaeTribes);
        copyFamilyToWorld(QStringLiteral("Cerambycidae"),
                          QStringLiteral("Aggiungo Cerambycidae alla checklist mondiale..."), {});
        // Placed after the copies, so names are also composed for the rows that have just come
        // into the world list.
        composeWorldNames();
        subfamilyNames();
        fixedWorldCorrections();

        const QString worldNote = QString::fromLatin1(kWorldUpdateNote);
        if (const std::optional<int> worldControl = control(*world);
            worldControl && !notes(*world).contains(worldNote)
            && text(*world, *worldControl, u"tribu").contains(QLatin1String("NODUPL"))) {
            const QString changes = dataFile(QStringLiteral("Addnew2.dbf"));
            if (!changes.isEmpty())
                update202410(changes);
            // Written even when there was no Addnew2 file. The note closes the block for good, so
            // a changes file placed in Data later is not picked up.
            setNotes(*world, worldNote + kBreak + notes(*world));
        }
        checklist2024();
    }
};

DataUpdate::DataUpdate(QString appDir, QDate today, DataUpdateHooks hooks, const release::Release& release)
    : appDir_(std::move(appDir)), today_(today), hooks_(std::move(hooks)), release_(release)
{
}

void DataUpdate::run(OpenTables* given)
{
    shown_.clear();
    changed_ = false;
    // Opened here only when the caller gives no tables, and kept to the end of run because the
    // table references below depend on it.
    std::optional<OpenTables> own;
    OpenTables& tables = given ? *given : own.emplace(appDir_);
    // The values are matched to the members of Run by position, so members added or moved there
    // must be followed here; checking keeps its default.
    Run run{*this, folders::path(appDir_, folders::kData), folders::path(appDir_, folders::kTemp), nullptr, nullptr,
            {}, false, today_.toString(QStringLiteral("dd/MM/yy"))};
    const QDir data(run.dataDir);
    const QString italianPath = data.filePath(QStringLiteral("carabidae.dbf"));
    const QString worldPath = data.filePath(QStringLiteral("wcarabidae.dbf"));
    const QString italianWork = QDir(run.tempDir).filePath(QStringLiteral("agg_carabidae.dbf"));
    const QString worldWork = QDir(run.tempDir).filePath(QStringLiteral("agg_wcarabidae.dbf"));
    const QString italianNew = data.filePath(QStringLiteral("carabidae_agg.dbf"));
    const QString worldNew = data.filePath(QStringLiteral("wcarabidae_agg.dbf"));
    const QStringList workFiles{italianWork, worldWork, italianNew, worldNew};

    // Opening carabidae first finishes a commit that an interruption left half done.
    Table& italianTable = tables.get(QStringLiteral("carabidae"));
    Table& worldTable = tables.get(QStringLiteral("wcarabidae"));
    run.italian = &italianTable;
    run.world = &worldTable;
    // A dry pass over the live tables. It alters nothing, because the first change throws instead;
    // reaching the end of the steps means there is no work.
    run.checking = true;
    try {
        run.steps();
    } catch (const WorkFound&) {
        changed_ = true;
    }
    if (!changed_) {
        for (const QString& path : workFiles)
            if (QFileInfo::exists(path) || QFileInfo::exists(dbf::journal::newPath(path)))
                dbf::removeTableFiles(path); // left by a run cut off
        return;
    }

    folders::ensure(appDir_, folders::kTemp);
    for (const QString& path : workFiles)
        dbf::removeTableFiles(path);
    // The steps now work on copies, so an exception from any of them leaves the tables in Data as
    // they were.
    const std::unique_ptr<Table> italianCopy = italianTable.copyOpen(italianWork);
    const std::unique_ptr<Table> worldCopy = worldTable.copyOpen(worldWork);
    run.italian = italianCopy.get();
    run.world = worldCopy.get();
    run.checking = false;
    // Starts over from the first step. packagesDone is still empty, as removeLater calls change
    // before it lists a path and the dry pass was thrown out at that point at the latest.
    run.steps();

    // Pending writes must be in the files before these are linked or copied under their new names.
    run.italian->flush();
    run.world->flush();
    if (run.touched || !run.packagesDone.isEmpty()) {
        // The work copies become the new tables under a second name; rows marked
        // deleted stay behind in a copy of them instead: that is their physical removal.
        for (const auto& [work, target] : {std::pair{run.italian, italianNew}, std::pair{run.world, worldNew}})
            if (hasDeletedRows(*work) || !dbf::linkTableFiles(work->path(), target))
                work->copyTo(target);
        // The tables held open are replaced: whoever needs them next opens the new ones.
        tables.close(QStringLiteral("carabidae"));
        // From here on italianTable and worldTable must not be used, as their tables have been
        // closed.
        tables.close(QStringLiteral("wcarabidae"));
        std::vector<dbf::journal::Step> steps;
        for (const auto& [from, to] : {std::pair{italianNew, italianPath}, std::pair{worldNew, worldPath}}) {
            steps.push_back({from, to});
            // The memo file shares the base name of its table: carabidae_agg.dbf goes with
            // carabidae_agg.fpt. It is a step of the same commit, so that table and memo are
            // replaced together.
            const QString memoFrom = QFileInfo(from).path() + u'/' + QFileInfo(from).completeBaseName()
                                     + QStringLiteral(".fpt");
            const QString memoTo = QFileInfo(to).path() + u'/' + QFileInfo(to).completeBaseName() + QStringLiteral(".fpt");
            if (QFileInfo::exists(memoFrom))
                steps.push_back({memoFrom, memoTo});
        }
        // An empty target asks the commit to remove the file, which ties the packages' removal to
        // the arrival of the new tables.
        for (const QString& path : run.packagesDone)
            steps.push_back({path, QString()});
        QString why;
        // The journal is tied to the path of carabidae, which is why opening that table first can
        // finish a commit cut short.
        const dbf::journal::Outcome outcome = dbf::journal::commit(italianPath, steps, &why);
        if (outcome == dbf::journal::Outcome::Undone || outcome == dbf::journal::Outcome::Pending)
            throw dbf::TableError(dbf::ErrorCode::WriteFailed, QStringLiteral("carabidae"),
                                  QStringLiteral("L'aggiornamento dei dati non è stato completato: %1.").arg(why));
    }
    // Closed before removal, since Windows does not normally let an open file be deleted.
    run.italian->close();
    run.world->close();
    for (const QString& path : {italianWork, worldWork})
        dbf::removeTableFiles(path);
    run.clear();
}

} // namespace data
