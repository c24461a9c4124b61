// Speed of memorisation's data layer: the progress report over the whole mushaf, saving a long
// voice recitation with its strengths and review units, and the latest-result query over a large
// history. Needs the content database the build makes (tools/content_builder/content.db).
//
//   norvex_bench --benchmark_filter=Hifz

#include "core/db/content/content_database.h"
#include "core/db/user/user_database.h"
#include "features/hifz/data/memorization_store.h"
#include "features/hifz/data/recitation_store.h"
#include "features/hifz/domain/hifz_progress.h"
#include "features/hifz/services/recitation_service.h"
#include "features/khatma/domain/quran_index_loader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace norvex {
namespace {

std::shared_ptr<ContentDatabase> builtContent() {
    static std::shared_ptr<ContentDatabase> db = []() -> std::shared_ptr<ContentDatabase> {
        const QString path =
            QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/content_builder/content.db");
        if (!QFileInfo::exists(path)) return nullptr;
        return ContentDatabase::forFile(path);
    }();
    return db;
}

const QuranIndex* realIndex() {
    static const std::optional<QuranIndex> index = []() -> std::optional<QuranIndex> {
        const auto db = builtContent();
        if (!db) return std::nullopt;
        return loadQuranIndex(*db).result();
    }();
    return index ? &*index : nullptr;
}

void HifzProgressOfWholeMushaf(benchmark::State& state) {
    const QuranIndex* index = realIndex();
    if (!index) return state.SkipWithError("the built content database is missing");
    VerseStrengthMap strengths;
    VerseLatestMap latest;
    const QDateTime at = QDateTime::currentDateTime();
    for (const AyahFacts& verse : index->verses()) {
        strengths.insert(QString::number(verse.surah) + QLatin1Char(':') + QString::number(verse.ayah), verse.id % 5);
        latest.insert(verse.id, VerseLatest{(verse.id % 10) / 10.0, at.addSecs(verse.id)});
    }
    const QList<double> recent(40, 0.9);
    for (auto _ : state) {
        HifzProgress progress = hifzProgressOf(*index, strengths, latest, recent);
        benchmark::DoNotOptimize(progress);
    }
}
BENCHMARK(HifzProgressOfWholeMushaf)->Unit(benchmark::kMillisecond);

struct UserFile {
    QTemporaryDir dir;
    std::unique_ptr<UserDatabase> db{std::make_unique<UserDatabase>(UserDatabase::connectionFor(dir.path()))};
    ~UserFile() { db->close().waitForFinished(); }
};

// Argument 0: the file as the program opens it (WAL, synchronous NORMAL); 1: the rollback
// journal with full syncs, SQLite's default and the user database's mode before WAL, for the
// comparison in one sitting. The folder is the system temporary folder: run it on a disk, not a
// tmpfs, for figures that mean anything.
void HifzApplyLongRecitation(benchmark::State& state) {
    const QuranIndex* index = realIndex();
    if (!index) return state.SkipWithError("the built content database is missing");
    UserFile file;
    if (state.range(0) == 1)
        file.db
            ->run([](sql::SqliteConnection& connection) {
                connection.executeScript(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"));
            })
            .waitForFinished();
    state.SetLabel(state.range(0) == 1 ? "rollback journal, synchronous FULL" : "WAL, synchronous NORMAL");
    const QDateTime start = QDateTime::currentDateTime().addDays(-10);
    // 200 page units of the first 200 pages, each reviewed once ten days ago.
    for (int page = 1; page <= 200; ++page) {
        const IdRange span = *index->madina1441().pageVerseSpan(page);
        const auto first = index->surahAyah(span.from);
        const auto last = index->surahAyah(span.to);
        saveSrsReview(*file.db, start.addDays(3), QStringLiteral("%1:%2").arg(first.first).arg(first.second), false,
                      start, QStringLiteral("%1:%2").arg(last.first).arg(last.second), 5.1618, 3.7145, "page")
            .waitForFinished();
    }
    RecitationRecord record;
    record.kind = RecitationKind::voice;
    record.startedAt = QDateTime::currentDateTime().addSecs(-3600);
    record.endedAt = QDateTime::currentDateTime();
    for (qint64 verse = 8; verse < 8 + 286; ++verse)
        record.verses.append(VerseResultRecord{.verse = verse, .accuracy = (verse % 7) / 6.0, .words = 12});
    for (auto _ : state) {
        MasteryChange change = applyRecitationRecord(*file.db, *index, record).result();
        benchmark::DoNotOptimize(change);
    }
}
BENCHMARK(HifzApplyLongRecitation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void HifzVerseLatestOverLargeHistory(benchmark::State& state) {
    UserFile file;
    const QDateTime start = QDateTime::currentDateTime().addDays(-400);
    // 500 sessions of 100 verses: 50,000 verse rows.
    file.db
        ->run([start](sql::SqliteConnection& connection) {
            connection.transaction([&] {
                for (int s = 0; s < 500; ++s) {
                    RecitationRecord record;
                    record.startedAt = start.addSecs(s * 3600);
                    record.endedAt = record.startedAt.addSecs(600);
                    for (qint64 v = 0; v < 100; ++v)
                        record.verses.append(VerseResultRecord{
                            .verse = (s * 37 + v) % 6236 + 1, .accuracy = double((s + v) % 10) / 10.0, .words = 10});
                    recitation_store::saveRecitationRecordOn(connection, record);
                }
            });
        })
        .waitForFinished();
    for (auto _ : state) {
        VerseLatestMap latest = verseLatest(*file.db).result();
        benchmark::DoNotOptimize(latest);
    }
}
BENCHMARK(HifzVerseLatestOverLargeHistory)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
