// The list rebuilds of the checklist browser on generated world checklists of
// 50,000 and 500,000 rows of beetles at large, side by side with SQLite
// running the same query over the same rows held in memory, kept as an expert
// keeps them (the table in list order, flags as columns, partial indexes),
// each statement prepared once outside the timing, only the row numbers
// fetched; ours on all its threads and on one. Both sides must give the same
// rows in the same order, or the program fails. Also the load of the tables
// and lists, and the closing steps.
#include "appfolder.h"
#include "common.h"

#include "data/rules.h"
#include "model/session.h"
#include "platform/parallel.h"
#include "platform/services/scriptedservices.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <chrono>
#include <optional>
#include <sqlite3.h>

namespace {

constexpr int kItalianRows = 5000;

// One rebuild case, as the user sets the world panel.
struct Query {
    const char* name;
    QString family;
    QString text;
    model::CollectionState state = model::CollectionState::All;
};

void check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

// The world table in SQLite, as an expert user of it would keep it for these
// lists: the table itself in list order (WITHOUT ROWID, keyed by the taxa1
// ordering with the table row last), the ordering columns as their stored
// bytes (so that both sides sort alike), the deleted-taxon marker and in_coll
// as flag columns, the family as trimmed text, the taxon in upper case for the
// search (as our digest reads it); a partial index for each case that filters
// on a flag (the family among the rows shown, the held rows), each in list
// order, so that no case sorts.
class SqlitePeer {
public:
    explicit SqlitePeer(const dbf::Table& table)
    {
        check(sqlite3_open(":memory:", &db_), nullptr, "open");
        exec("CREATE TABLE w (taxa BLOB, specie BLOB, famiglia BLOB, subfam BLOB, taxon BLOB, r INTEGER, "
             "family TEXT, utaxon BLOB, held INTEGER, gone INTEGER, "
             "PRIMARY KEY (taxa, specie, famiglia, subfam, taxon, r)) WITHOUT ROWID");
        exec("BEGIN");
        sqlite3_stmt* insert = prepare("INSERT INTO w VALUES (?,?,?,?,?,?,?,?,?,?)");
        const char16_t* stored[] = {u"taxa", u"specie", u"famiglia", u"subfam", u"taxon"};
        const int familyField = table.requireField(u"famiglia");
        const int taxonField = table.requireField(u"taxon");
        const int inColl = table.requireField(u"in_coll");
        const QByteArray deletedMarker = data::deletedMarkerBytes();
        QSet<QString> families;
        for (int r = 0; r < table.rowCount(); ++r) {
            const dbf::RecordView row = table.row(r);
            if (row.isDeleted())
                continue;
            int column = 1;
            for (const char16_t* name : stored) {
                const QByteArrayView raw = row.raw(table.requireField(name));
                sqlite3_bind_blob(insert, column++, raw.data(), int(raw.size()), SQLITE_TRANSIENT);
            }
            sqlite3_bind_int64(insert, column++, r);
            const QString family = row.trimmed(familyField);
            families.insert(family);
            const QByteArray familyText = family.toUtf8();
            sqlite3_bind_text(insert, column++, familyText.constData(), int(familyText.size()), SQLITE_TRANSIENT);
            QByteArray upper = data::trimmedBytes(row.raw(taxonField)).toByteArray();
            for (char& c : upper)
                c = char(table.codePage().upper(quint8(c)));
            sqlite3_bind_blob(insert, column++, upper.constData(), int(upper.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, column++, row.logical(inColl));
            sqlite3_bind_int(insert, column, row.raw(taxonField).contains(deletedMarker));
            check(sqlite3_step(insert), db_, "insert");
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        exec("COMMIT");
        families_ = QStringList(families.begin(), families.end());
        // Each holds what its query reads, so that no row of the table is visited.
        exec("CREATE INDEX w_family ON w (family, taxa, specie, famiglia, subfam, taxon, r, gone) WHERE gone = 0");
        exec("CREATE INDEX w_held ON w (taxa, specie, famiglia, subfam, taxon, r, held, gone) "
             "WHERE held = 1 AND gone = 0");
        exec("ANALYZE");
    }
    ~SqlitePeer()
    {
        for (auto& [name, statement] : statements_)
            sqlite3_finalize(statement);
        sqlite3_close(db_);
    }
    SqlitePeer(const SqlitePeer&) = delete;
    SqlitePeer& operator=(const SqlitePeer&) = delete;

    // The world rebuild as a query, prepared once per case: the rows shown
    // (no "XXXX" in the taxon), the families that the family filter matches
    // (query match, equal up to the shorter text: the few distinct values are
    // matched once, here), the upper-case text in the taxon, the collection
    // state; in the taxa1 ordering (ties by taxon, then by row). The plans the
    // planner may choose and the one each index gives are tried; the fastest
    // is kept for the benchmark.
    void prepareCase(const Query& query)
    {
        sqlite3_stmt* best = nullptr;
        double bestSeconds = 0;
        std::string bestPlan;
        for (const char* source : {"w", "w INDEXED BY w_family", "w INDEXED BY w_held"}) {
            const std::string sql = selectFor(query, source);
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
                sqlite3_finalize(statement); // an index the query cannot use
                continue;
            }
            statements_[query.name] = statement;
            std::vector<int> rows;
            run(query, rows); // warm
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < 3; ++i)
                run(query, rows);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!best || seconds < bestSeconds) {
                if (best)
                    sqlite3_finalize(best);
                best = statement;
                bestSeconds = seconds;
                bestPlan = planOf(sql);
            } else {
                sqlite3_finalize(statement);
            }
        }
        statements_[query.name] = best;
        std::printf("peer plan %s:%s\n", query.name, bestPlan.c_str());
    }

    std::string planOf(const std::string& sql)
    {
        std::string plan;
        sqlite3_stmt* explain = prepare(("EXPLAIN QUERY PLAN " + sql).c_str());
        while (sqlite3_step(explain) == SQLITE_ROW)
            plan += std::string(" ") + reinterpret_cast<const char*>(sqlite3_column_text(explain, 3));
        sqlite3_finalize(explain);
        return plan;
    }

    std::string selectFor(const Query& query, const char* source) const
    {
        std::string sql = std::string("SELECT r FROM ") + source + " WHERE gone = 0";
        if (!query.family.isEmpty()) {
            const QByteArray wanted = query.family.trimmed().toUtf8();
            QStringList matching;
            for (const QString& family : families_)
                if (data::queryMatch(QByteArrayView(family.toUtf8()), QByteArrayView(wanted)))
                    matching << QStringLiteral("'") + QString(family).replace(u'\'', QStringLiteral("''")) + u'\'';
            sql += matching.size() == 1 ? " AND family = " + matching.front().toStdString()
                                        : " AND family IN (" + matching.join(u',').toStdString() + ")";
        }
        if (!query.text.isEmpty())
            sql += " AND instr(utaxon, ?1) > 0";
        if (query.state == model::CollectionState::Held)
            sql += " AND held = 1";
        else if (query.state == model::CollectionState::Missing)
            sql += " AND held = 0";
        sql += " ORDER BY taxa, specie, famiglia, subfam, taxon, r";
        return sql;
    }

    // The table rows the query gives, in its order.
    void run(const Query& query, std::vector<int>& rows)
    {
        sqlite3_stmt* statement = statements_.at(query.name);
        sqlite3_reset(statement);
        const QByteArray text = query.text.toUpper().toLatin1();
        if (!query.text.isEmpty())
            sqlite3_bind_blob(statement, 1, text.constData(), int(text.size()), SQLITE_STATIC);
        rows.clear();
        while (sqlite3_step(statement) == SQLITE_ROW)
            rows.push_back(int(sqlite3_column_int64(statement, 0)));
    }

private:
    void exec(const char* sql) { check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), db_, sql); }
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        check(sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr), db_, sql);
        return statement;
    }

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
    QStringList families_;
};

// One size of world checklist: its application folder, the session over it, the peer.
struct Scale {
    std::string label; // "50k", "500k"
    int worldRows;
    QTemporaryDir folder;
    QTemporaryDir scratch; // copies that the closing steps may change
    std::unique_ptr<model::ChecklistSession> session;
    std::unique_ptr<SqlitePeer> peer;
    std::vector<Query> queries;
};

platform::ScriptedServices* services = nullptr;
std::vector<std::unique_ptr<Scale>> scales;

void applyQuery(model::WorldChecklist& world, const Query& query)
{
    world.setFamily(query.family);
    world.setText(query.text);
    world.setCollectionState(query.state);
}

std::vector<int> oursInOrder(const model::WorldChecklist& world)
{
    std::vector<int> rows;
    rows.reserve(world.list().order().size());
    for (int row : world.list().order())
        rows.push_back(world.list().tableRow(row));
    return rows;
}

// ---- the benchmarks ----

void rebuildOurs(benchmark::State& state, Scale* scale, const Query* query, bool oneThread)
{
    std::optional<platform::ScopedOneThread> one;
    if (oneThread)
        one.emplace();
    model::WorldChecklist& world = scale->session->world();
    applyQuery(world, *query);
    for (auto _ : state) {
        world.rebuild();
        benchmark::DoNotOptimize(world.list().order().data());
    }
    state.counters["rows"] = double(world.list().order().size());
}

void rebuildPeer(benchmark::State& state, Scale* scale, const Query* query)
{
    std::vector<int> rows;
    for (auto _ : state) {
        scale->peer->run(*query, rows);
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = double(rows.size());
}

// Tables, digest, lists and the choices of the world and Italian filter panels.
void loadAndChoices(model::ChecklistSession& session)
{
    session.load();
    for (model::Checklist* side : {static_cast<model::Checklist*>(&session.world()),
                                   static_cast<model::Checklist*>(&session.italian())})
        side->digest().refresh();
    benchmark::DoNotOptimize(session.world().families().size() + session.world().subfamilies().size()
                             + session.world().genera().size() + session.world().subgenera().size());
    benchmark::DoNotOptimize(session.italian().families().size() + session.italian().subfamilies().size()
                             + session.italian().genera().size() + session.italian().subgenera().size());
}

void dataLoad(benchmark::State& state, Scale* scale)
{
    for (auto _ : state) {
        scale->session.reset(); // a start opens the tables in a fresh process: the old session's end is not timed
        const auto start = std::chrono::steady_clock::now();
        scale->session = std::make_unique<model::ChecklistSession>(scale->folder.path());
        loadAndChoices(*scale->session);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
}

// The closing steps on a fresh copy of the folder each time (1 % of the
// world rows are deleted and go in the compaction).
void closing(benchmark::State& state, Scale* scale)
{
    const QString copy = QDir(scale->scratch.path()).filePath(QStringLiteral("app"));
    for (auto _ : state) {
        bench::copyFolder(scale->folder.path(), copy);
        auto session = std::make_unique<model::ChecklistSession>(copy);
        session->load();
        const auto start = std::chrono::steady_clock::now();
        session->runClosingSteps();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        if (session->tables().wcarabidae().rowCount() >= scale->worldRows)
            state.SkipWithError("the closing compaction kept the deleted rows");
    }
}

// ---- set-up ----

std::unique_ptr<Scale> makeScale(const char* label, int worldRows)
{
    auto scale = std::make_unique<Scale>();
    scale->label = label;
    scale->worldRows = worldRows;
    const QString appDir = scale->folder.path();
    bench::writeGeneratedAppFolder(appDir, worldRows, kItalianRows, services->today());
    scale->session = std::make_unique<model::ChecklistSession>(appDir);
    scale->session->load();
    model::WorldChecklist& world = scale->session->world();
    scale->peer = std::make_unique<SqlitePeer>(world.table());

    // A family that really narrows the list (about a sixth of the rows).
    scale->queries = {
        {"blank", {}, {}},
        {"family", QStringLiteral("Curculionidae"), {}},
        {"letter", {}, QStringLiteral("a")},
        {"two_letters", {}, QStringLiteral("ar")},
        {"held", {}, {}, model::CollectionState::Held},
    };
    // Both sides must find the same rows in the same order, or the comparison means nothing.
    std::vector<int> peerRows;
    for (const Query& query : scale->queries) {
        scale->peer->prepareCase(query);
        applyQuery(world, query);
        world.rebuild();
        const std::vector<int> ours = oursInOrder(world);
        scale->peer->run(query, peerRows);
        if (ours != peerRows)
            throw std::runtime_error(std::string("ours and peer give different rows for ") + query.name + " at "
                                     + label + ": " + std::to_string(ours.size()) + " vs "
                                     + std::to_string(peerRows.size()) + " rows");
        if (ours.size() < 2 || (query.name != std::string("blank") && ours.size() * 10 > size_t(worldRows) * 9))
            throw std::runtime_error(std::string("the case ") + query.name + " does not narrow the list at " + label);
    }
    applyQuery(world, scale->queries.front());
    return scale;
}

void registerScale(Scale* scale)
{
    const auto name = [&](const std::string& stem, const char* side) {
        return stem + "_" + scale->label + "/" + side;
    };
    // Each case with ours on all its threads, then on one as the peer runs ("_1t").
    for (const Query& query : scale->queries)
        for (const bool oneThread : {false, true}) {
            const std::string stem = std::string("rebuild_world_") + scale->label + "_" + query.name + (oneThread ? "_1t" : "");
            const Query* q = &query;
            benchmark::RegisterBenchmark((stem + "/ours").c_str(), rebuildOurs, scale, q, oneThread)
                ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
            if (!oneThread)
                benchmark::RegisterBenchmark((stem + "/peer").c_str(), rebuildPeer, scale, q)
                    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
        }
    benchmark::RegisterBenchmark(name("data_load", "ours").c_str(), dataLoad, scale)
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(name("closing", "ours").c_str(), closing, scale)
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        platform::ScriptedServices scripted;
        scripted.setNow(QDateTime::currentDateTime());
        platform::ScopedServices installed(scripted);
        services = &scripted;
        scales.push_back(makeScale("50k", 50000));
        scales.push_back(makeScale("500k", 500000));
        for (const auto& scale : scales)
            registerScale(scale.get());
        bench::MedianCollector collector;
        benchmark::RunSpecifiedBenchmarks(&collector);
        // The console reporter ends on a colour reset without a line break:
        // the result lines start on a line of their own.
        std::printf("\n");
        collector.printLines();
        benchmark::Shutdown();
        scales.clear();
        return collector.failed() ? 1 : 0;
    } catch (const dbf::TableError& error) {
        std::fprintf(stderr, "bench_browser: %s: %s\n", qPrintable(error.table()), qPrintable(error.message()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_browser: %s\n", error.what());
    }
    return 1;
}
