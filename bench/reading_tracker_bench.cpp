// Speed of the reading tracker on the continuous list's path, which runs on the UI thread at every
// scroll update: 10,000 `showVerses` calls of 20 verse ids each over a dwell map grown to 500
// verses, the clock moved 16 ms between calls as a scroll's frames do.
//
//   norvex_bench --benchmark_filter=ReadingTracker

#include "core/async/clock.h"
#include "features/khatma/domain/reading_tracker.h"

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

void ReadingTrackerShowVerses(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ManualClock clock(QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
        qint64 credited = 0;
        ReadingTracker tracker(
            std::chrono::seconds(20), [](const PageCredit&) {}, [](const TrackedSession&) {},
            {.mode = QStringLiteral("continuous"),
             .onVersesRead = [&](const VerseCredit& c) { credited += c.verses.ranges().size(); },
             .clock = &clock});
        QList<QList<int>> windows;
        windows.reserve(10'000);
        // The window of 20 verses slides over 500 verses and back, one verse every few frames.
        for (int call = 0; call < 10'000; ++call) {
            const int first = 1 + (call / 4) % 480;
            QList<int> ids;
            for (int v = first; v < first + 20; ++v) ids.append(v);
            windows.append(ids);
        }
        state.ResumeTiming();
        for (const QList<int>& ids : windows) {
            clock.advance(16);
            tracker.showVerses(ids, QString());
        }
        benchmark::DoNotOptimize(credited);
    }
}
BENCHMARK(ReadingTrackerShowVerses)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
