// Speed of the backup on a real file with a long history: 100,000 recited words and 10,000 plan
// log rows. The export of the whole document, its restore into an empty database, and restoring
// the same document again, when every row is kept.
//
//   norvex_bench --benchmark_filter=Backup

#include "core/backup/backup.h"
#include "core/db/user/user_database.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace norvex {
namespace {

// Restoring into an empty database must add exactly the sum of these two, 110,000 rows.
constexpr int kWords = 100'000;
constexpr int kLogs = 10'000;

// The folder is declared first: it exists before the database opens in it, and it is removed only
// after this struct has let go of the database.
struct BenchDatabase {
    QTemporaryDir dir;
    std::shared_ptr<UserDatabase> db = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir.path()));
};

// Inserts every row in one transaction, which spares a commit for each, and waits for it to
// finish. The rows depend only on the loop counters, so two calls give equal content.
std::unique_ptr<BenchDatabase> filledDatabase() {
    auto bench = std::make_unique<BenchDatabase>();
    bench->db
        ->transaction([](sql::SqliteConnection& connection) {
            // Row 12,345 is word 5 of verse 1234 in session-24. No two rows share both verse and
            // word.
            for (int i = 0; i < kWords; ++i)
                connection.execute(
                    QStringLiteral("INSERT INTO \"recitation_word\" (\"session\", \"verse\", \"word\", "
                                   "\"kind\", \"at\") VALUES (?, ?, ?, ?, ?)"),
                    {sql::SqlValue(QStringLiteral("session-%1").arg(i / 500)), sql::SqlValue(i / 10),
                     sql::SqlValue(i % 10), sql::SqlValue(QStringLiteral("wrong")), sql::SqlValue(1767225600 + i)});
            // Row 1234 is log-1234 of plan-1, from page 35 to page 39. The remainder keeps the
            // pages between 1 and 604.
            for (int i = 0; i < kLogs; ++i)
                connection.execute(QStringLiteral("INSERT INTO \"khatma_log\" (\"uuid\", \"updated_at\", "
                                                  "\"khatma_uuid\", \"date\", \"from_page\", \"to_page\") VALUES (?, "
                                                  "?, ?, ?, ?, ?)"),
                                   {sql::SqlValue(QStringLiteral("log-%1").arg(i)), sql::SqlValue(1767225600 + i),
                                    sql::SqlValue(QStringLiteral("plan-%1").arg(i / 1000)),
                                    sql::SqlValue(QStringLiteral("2026-01-01")), sql::SqlValue(i % 600 + 1),
                                    sql::SqlValue(i % 600 + 5)});
        })
        .waitForFinished();
    return bench;
}

// Built on the first call and kept for the whole process, so the benchmarks that use it share one
// text. The database it came from is dropped at once.
const QString& benchDocument() {
    static const QString text = [] {
        auto bench = filledDatabase();
        return Backup(*bench->db, nullptr).exportDocument().result();
    }();
    return text;
}

void BackupExport(benchmark::State& state) {
    auto bench = filledDatabase();
    for (auto _ : state) benchmark::DoNotOptimize(Backup(*bench->db, nullptr).exportDocument().result());
    // Runs after the timed loop, so building the shared document costs the export figure nothing.
    // The size is taken in UTF-8, since a QString counts UTF-16 units.
    state.counters["MiB"] = double(benchDocument().toUtf8().size()) / (1024 * 1024);
}
BENCHMARK(BackupExport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BackupRestoreIntoAnEmptyDatabase(benchmark::State& state) {
    const QString& text = benchDocument();
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration needs a new database: in one already restored into, the rows would be
        // there and the count of added rows would fall short.
        auto empty = std::make_unique<BenchDatabase>();
        empty->db->customSelect(QStringLiteral("SELECT 1")).waitForFinished();  // opened and created
        state.ResumeTiming();
        const BackupResult result = Backup(*empty->db, nullptr).restore(text).result();
        if (result.added != kWords + kLogs) state.SkipWithError("not every row was added");
    }
}
BENCHMARK(BackupRestoreIntoAnEmptyDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);

void BackupRestoreTheSameDocumentAgain(benchmark::State& state) {
    // Filled by the same function as the document's source, so each row meets its equal. As
    // nothing may be written, one database serves all the iterations.
    auto bench = filledDatabase();
    const QString& text = benchDocument();
    for (auto _ : state) {
        const BackupResult result = Backup(*bench->db, nullptr).restore(text).result();
        if (result.added != 0 || result.updated != 0) state.SkipWithError("a row was written");
    }
}
BENCHMARK(BackupRestoreTheSameDocumentAgain)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace norvex
