// Speed of the reading tracker on the continuous list's path, which runs on the UI thread at every
// scroll update: 10,000 `showVerses` calls of 20 verse ids each over a dwell map grown to 500
// verses, the clock moved 16 ms between calls as a scroll's frames do. Beside it, the two choices
// the reader's plan prompts make at every draw: the ask-to-count line's credit among 500 pending
// ones, and today's portion in pages for a portion of one juz.
//
//   norvex_bench --benchmark_filter='ReadingTracker|ReaderPrompt'

#include "bench_content.h"
#include "core/async/clock.h"
#include "features/khatma/domain/reader_prompts.h"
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

// 500 pending credits of 100 sessions for five plans, two of them handled and the latest one
// the running session's.
void ReaderPromptAskCredit(benchmark::State& state) {
    QList<PendingCredit> pending;
    const QDateTime start(QDate(2026, 1, 1), QTime(6, 0), Qt::UTC);
    for (int plan = 0; plan < 5; ++plan)
        for (int session = 0; session < 100; ++session)
            pending.append({.sessionUuid = QStringLiteral("session-%1").arg(session),
                            .khatmaUuid = QStringLiteral("plan-%1").arg(plan),
                            .ranges = IntervalSet::range(session * 10 + 1, session * 10 + 9),
                            .day = Day::fromDateTime(start),
                            .at = start.addSecs(session * 60)});
    const QSet<CreditPair> handled{{QStringLiteral("session-98"), QStringLiteral("plan-0")},
                                   {QStringLiteral("session-98"), QStringLiteral("plan-1")}};
    const QString running = QStringLiteral("session-99");
    for (auto _ : state) benchmark::DoNotOptimize(askCreditOf(pending, running, handled));
}
BENCHMARK(ReaderPromptAskCredit)->Unit(benchmark::kMicrosecond);

// A whole-mushaf plan whose portion today is juz 2 (pages 22..41), half of it read, its status
// made anew each time so the read pages are worked out afresh as the provider's are.
void ReaderPromptWirdOneJuz(benchmark::State& state) {
    const QuranIndex* index = benchQuranIndex();
    if (!index) return state.SkipWithError("no content database");
    const EditionPageMap& pages = index->madina1441();
    const auto span = [&pages](int first, int last) {
        return IntervalSet::range(pages.pageVerseSpan(first)->from, pages.pageVerseSpan(last)->to);
    };
    const Day today{2026, 1, 10};
    Khatmah plan;
    plan.uuid = QStringLiteral("plan");
    plan.edition = QStringLiteral("madina1441");
    plan.startDate = today.add(-30);
    QList<Credit> credits{Credit{.sessionUuid = QStringLiteral("s"),
                                 .khatmaUuid = plan.uuid,
                                 .ranges = span(1, 21),
                                 .day = today.add(-1),
                                 .at = today.add(-1).toDateTime()}};
    for (int page = 22; page <= 41; page += 2)
        credits.append(Credit{.sessionUuid = QStringLiteral("t"),
                              .khatmaUuid = plan.uuid,
                              .ranges = span(page, page),
                              .day = today,
                              .at = today.toDateTime()});
    const Ledger ledger = Ledger::build(plan, credits, *index);
    const IntervalSet portion = span(22, 41);
    const Wird wird{.day = today,
                    .from = portion.ranges().front().from,
                    .to = portion.ranges().back().to,
                    .ranges = portion,
                    .weight = 20,
                    .doneToday = 10,
                    .remaining = 10};
    for (auto _ : state) {
        const KhatmaStatus status(KhatmaRow{}, plan, ledger, MushafEdition::madina1441, pages, today, wird,
                                  RecoveryState{}, 0.0, std::nullopt);
        const auto value = readerWirdOf(status);
        if (!value || value->total != 20) state.SkipWithError("not the juz's 20 pages");
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(ReaderPromptWirdOneJuz)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex
