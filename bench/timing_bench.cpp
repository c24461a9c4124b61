// Speed of the word-timing packs: parsing a generated pack the size of the catalogue's (about
// 0.65 MB compressed, about 80,000 word entries) on a worker while the calling thread waits in its
// event loop (and, for comparison, on the calling thread), and the word rows of the surah with the most words.
//
//   norvex_bench --benchmark_filter=TimingPack
// The verse counts come from the content database the build makes (or NORVEX_CONTENT_DB); the
// times and word counts are generated.

#include "../tests/features/audio/support/timing_pack_files.h"
#include "bench_content.h"
#include "core/async/future_utils.h"
#include "features/audio/data/timing_pack_parser.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>

#include <benchmark/benchmark.h>

#include <tuple>

namespace norvex {
namespace {

// Every verse of the content database with 10 to 16 words (12.8 on average, as recited text
// runs), each word a few hundred milliseconds with gaps that vary, so the file compresses
// like real timings rather than like a repeated pattern.
const TimingPack* generatedPack() {
    static const TimingPack* pack = []() -> const TimingPack* {
        const QuranIndex* index = benchQuranIndex();
        if (!index) return nullptr;
        auto* made = new TimingPack{QStringLiteral("bench-main"), 1, 1, QStringLiteral("http://127.0.0.1:9/r/"), {}};
        quint32 noise = 12345;
        const auto next = [&noise](int spread) {
            noise = noise * 1103515245u + 12345u;
            return qint64((noise >> 16) % quint32(spread));
        };
        for (int surah = 1; surah <= index->surahCount(); ++surah) {
            QList<TimedVerse> verses;
            qint64 t = 0;
            for (int ayah = 1; ayah <= index->ayahCount(surah); ++ayah) {
                TimedVerse verse{ayah, t, 0, {}};
                const qint64 words = 10 + next(7) + (ayah % 5 == 0 ? 1 : 0);
                for (qint64 w = 1; w <= words; ++w) {
                    const qint64 start = t + next(40);
                    t = start + 180 + next(520);
                    verse.words.append(TimedWord{w, start, t});
                }
                t += 300 + next(900);
                verse.endMs = t;
                verses.append(verse);
            }
            made->surahs.insert(surah, verses);
        }
        return made;
    }();
    return pack;
}

const QByteArray& generatedFile() {
    static const QByteArray file = generatedPack() ? testing::timingPackFile(*generatedPack()) : QByteArray();
    return file;
}

qint64 wordCount(const TimingPack& pack) {
    qint64 words = 0;
    for (const QList<TimedVerse>& verses : pack.surahs)
        for (const TimedVerse& verse : verses) words += verse.words.size();
    return words;
}

void TimingPackParseInWorker(benchmark::State& state) {
    if (!generatedPack()) {
        state.SkipWithError("no content database");
        return;
    }
    const QByteArray file = generatedFile();
    for (auto _ : state) {
        // The calling thread waits in its event loop, as the UI thread does, not in a busy loop.
        QEventLoop loop;
        QFutureWatcher<TimingPack> watcher;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(runAsync(nullptr, [file] { return parseTimingPack(file); }));
        if (!watcher.isFinished()) loop.exec();
        benchmark::DoNotOptimize(watcher.result());
    }
    state.counters["compressed_mb"] = double(file.size()) / 1e6;
    state.counters["words"] = double(wordCount(*generatedPack()));
}
BENCHMARK(TimingPackParseInWorker)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same parse on the calling thread: its CPU time, apart from the wait for a worker.
void TimingPackParseOnThisThread(benchmark::State& state) {
    if (!generatedPack()) {
        state.SkipWithError("no content database");
        return;
    }
    const QByteArray file = generatedFile();
    for (auto _ : state) benchmark::DoNotOptimize(parseTimingPack(file));
}
BENCHMARK(TimingPackParseOnThisThread)->Unit(benchmark::kMillisecond)->Iterations(10);

void TimingPackWordRowsLongestSurah(benchmark::State& state) {
    if (!generatedPack()) {
        state.SkipWithError("no content database");
        return;
    }
    const TimingPack pack = parseTimingPack(generatedFile());
    qint64 longest = 1;
    qint64 most = 0;
    for (auto it = pack.surahs.begin(); it != pack.surahs.end(); ++it) {
        qint64 words = 0;
        for (const TimedVerse& verse : it.value()) words += verse.words.size();
        if (words > most) std::tie(longest, most) = std::pair(it.key(), words);
    }
    for (auto _ : state) benchmark::DoNotOptimize(pack.wordRows(longest));
    state.counters["rows"] = double(most);
}
BENCHMARK(TimingPackWordRowsLongestSurah)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
