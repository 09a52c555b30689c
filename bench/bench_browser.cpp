// The list rebuilds of the checklist browser on a generated world checklist
// of 50,000 rows, side by side with SQLite running the same query, with the
// same ordering, over the same rows held in memory.
#include "appfolder.h"
#include "common.h"

#include "model/session.h"
#include "data/generator/generator.h"
#include "data/layouts.h"
#include "data/handover.h"
#include "platform/services/scriptedservices.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstring>
#include <sqlite3.h>

namespace {

constexpr int kWorldRows = 50000;
constexpr int kItalianRows = 5000;

struct Query {
    QString family;
    QString text;
};

struct Setup {
    QTemporaryDir folder;
    platform::ScriptedServices services;
    std::unique_ptr<platform::ScopedServices> installed;
    std::unique_ptr<model::ChecklistSession> session;
    sqlite3* db = nullptr;
    Query filtered;
    ~Setup()
    {
        session.reset();
        if (db)
            sqlite3_close(db);
    }
};
Setup* setup = nullptr;

// ---- ours ----

void rebuildOurs(benchmark::State& state, const Query& query)
{
    model::WorldChecklist& world = setup->session->world();
    world.setFamily(query.family);
    world.setText(query.text);
    for (auto _ : state) {
        world.rebuild();
        benchmark::DoNotOptimize(world.list().order().data());
    }
    state.counters["rows"] = world.list().rowCount();
}

void filteredOurs(benchmark::State& state) { rebuildOurs(state, setup->filtered); }
void blankOurs(benchmark::State& state) { rebuildOurs(state, Query{}); }

void loadOurs(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        setup->session.reset();
        setup->session = std::make_unique<model::ChecklistSession>(setup->folder.path());
        setup->session->load();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
}

// ---- peer: SQLite in memory ----

const char* const kColumns[] = {"famiglia", "subfam", "genere", "subgen", "specie", "subsp", "autore", "taxa",
                                "taxon", "in_coll", "numero", "in_collm", "in_collf", "offer", "posiz",
                                "collnote", "area", "selez", "idwcarab", "synonim"};

void check(int rc, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errstr(rc));
}

// The same rows as text columns (trimmed, as a program would store them),
// logicals and the key as integers, notes as text.
void loadPeer(const dbf::Table& table)
{
    check(sqlite3_open(":memory:", &setup->db), "open");
    std::string create = "CREATE TABLE w (";
    std::string insert = "INSERT INTO w VALUES (";
    for (size_t i = 0; i < std::size(kColumns); ++i) {
        create += std::string(i ? "," : "") + kColumns[i];
        insert += i ? ",?" : "?";
    }
    check(sqlite3_exec(setup->db, (create + ")").c_str(), nullptr, nullptr, nullptr), "create");
    check(sqlite3_exec(setup->db, "BEGIN", nullptr, nullptr, nullptr), "begin");
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(setup->db, (insert + ")").c_str(), -1, &statement, nullptr), "prepare insert");
    for (int r = 0; r < table.rowCount(); ++r) {
        const dbf::RecordView row = table.row(r);
        if (row.isDeleted())
            continue;
        for (size_t i = 0; i < std::size(kColumns); ++i) {
            const int field = table.requireField(QString::fromLatin1(kColumns[i]));
            const dbf::Field& f = table.schema().field(field);
            if (f.type == dbf::FieldType::Logical)
                sqlite3_bind_int(statement, int(i) + 1, row.logical(field));
            else if (f.type == dbf::FieldType::Integer)
                sqlite3_bind_int(statement, int(i) + 1, row.value(field).toInt());
            else
                sqlite3_bind_text(statement, int(i) + 1, row.value(field).toString().trimmed().toUtf8().constData(),
                                  -1, SQLITE_TRANSIENT);
        }
        check(sqlite3_step(statement), "insert");
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    check(sqlite3_exec(setup->db, "COMMIT", nullptr, nullptr, nullptr), "commit");
}

// The world rebuild as a query: query match on the family (equal up to the
// shorter text), the upper-case text in taxon, no "XXXX"; ordering of taxa1.
int runPeer(const Query& query)
{
    std::string sql = "SELECT ";
    for (size_t i = 0; i < std::size(kColumns); ++i)
        sql += std::string(i ? "," : "") + kColumns[i];
    sql += " FROM w WHERE instr(taxon, 'XXXX') = 0";
    if (!query.family.isEmpty())
        sql += " AND substr(famiglia, 1, length(?1)) = substr(?1, 1, length(famiglia))";
    if (!query.text.isEmpty())
        sql += " AND instr(upper(taxon), ?2) > 0";
    sql += " ORDER BY taxa, specie, famiglia, subfam";
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(setup->db, sql.c_str(), -1, &statement, nullptr), "prepare select");
    const QByteArray family = query.family.toUtf8();
    const QByteArray text = query.text.toUpper().toUtf8();
    if (!query.family.isEmpty())
        sqlite3_bind_text(statement, 1, family.constData(), -1, SQLITE_STATIC);
    if (!query.text.isEmpty())
        sqlite3_bind_text(statement, 2, text.constData(), -1, SQLITE_STATIC);
    int rows = 0;
    const int columns = int(std::size(kColumns));
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

void filteredPeer(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state)
        rows = runPeer(setup->filtered);
    state.counters["rows"] = rows;
}

void blankPeer(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state)
        rows = runPeer(Query{});
    state.counters["rows"] = rows;
}

// ---- set-up ----

void prepare()
{
    setup = new Setup;
    setup->services.setNow(QDateTime::currentDateTime());
    setup->installed = std::make_unique<platform::ScopedServices>(setup->services);
    const QString appDir = setup->folder.path();
    bench::writeGeneratedAppFolder(appDir, kWorldRows, kItalianRows, setup->services.today());

    setup->session = std::make_unique<model::ChecklistSession>(appDir);
    setup->session->load();
    loadPeer(setup->session->tables().wcarabidae());

    // A family choice and a typed text, as the user narrows the list: the
    // family of the first listed row, the first letters of a species.
    model::WorldChecklist& world = setup->session->world();
    const QStringList families = world.families();
    setup->filtered.family = families.value(1);
    setup->filtered.text = QStringLiteral("ar");

    // Both sides must find the same rows, or the comparison means nothing.
    for (const Query& query : {setup->filtered, Query{}}) {
        world.setFamily(query.family);
        world.setText(query.text);
        world.rebuild();
        const int ours = world.list().rowCount();
        const int peer = runPeer(query);
        if (ours != peer)
            throw std::runtime_error("ours and peer found different rows: " + std::to_string(ours) + " vs "
                                     + std::to_string(peer));
    }
}

void registerAll()
{
    const auto timed = [](const char* name, void (*fn)(benchmark::State&)) {
        return benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Repetitions(5)
            ->ReportAggregatesOnly(true);
    };
    timed("rebuild_world_50k_filtered/ours", filteredOurs);
    timed("rebuild_world_50k_filtered/peer", filteredPeer);
    timed("rebuild_world_50k_blank/ours", blankOurs);
    timed("rebuild_world_50k_blank/peer", blankPeer);
    timed("load_lists_50k/ours", loadOurs)->UseManualTime()->Iterations(3);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        prepare();
        registerAll();
        bench::MedianCollector collector;
        benchmark::RunSpecifiedBenchmarks(&collector);
        // The console reporter ends on a colour reset without a line break:
        // the result lines start on a line of their own.
        std::printf("\n");
        collector.printLines();
        benchmark::Shutdown();
        delete setup;
        return collector.failed() ? 1 : 0;
    } catch (const dbf::TableError& error) {
        std::fprintf(stderr, "bench_browser: %s: %s\n", qPrintable(error.table()), qPrintable(error.message()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_browser: %s\n", error.what());
    }
    return 1;
}
