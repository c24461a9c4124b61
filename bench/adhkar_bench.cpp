// Speed of the remembrances: reading a 500-item document (target under 5 ms), one counting tap
// with its state change and the queued save of the progress (under 100 µs) and the next moment
// of a daily reminder (under 5 µs).
//
//   norvex_bench --benchmark_filter=Adhkar

#include "core/prefs/preference_store.h"
#include "features/adhkar/data/adhkar_data.h"
#include "features/adhkar/data/adhkar_progress.h"
#include "features/adhkar/services/adhkar_reminders.h"

#include <QTimeZone>

#include <benchmark/benchmark.h>

namespace norvex::adhkar {
namespace {

// Placeholder items in the documents' form, as long as the shipped ones.
QByteArray document(int items) {
    QByteArray text = "[";
    for (int i = 1; i <= items; ++i) {
        if (i > 1) text += ",";
        text += "{\"order\":" + QByteArray::number(i) + ",\"content\":\"" + QByteArray(240, 'x') +
                "\",\"count\":3,\"count_description\":\"three times\",\"fadl\":\"" + QByteArray(120, 'y') +
                "\",\"source\":\"source " + QByteArray::number(i) + "\",\"type\":" + QByteArray::number(i % 3) +
                ",\"translation\":\"" + QByteArray(200, 'z') + "\"}";
    }
    return text + "]";
}

void BM_AdhkarReadDocument(benchmark::State& state) {
    const QByteArray text = document(500);
    for (auto _ : state) benchmark::DoNotOptimize(readAdhkarItems(text, QStringLiteral("bench")));
}
BENCHMARK(BM_AdhkarReadDocument)->Unit(benchmark::kMillisecond);

void BM_AdhkarTap(benchmark::State& state) {
    PreferenceStore prefs;  // in memory: the save is queued and completes at once
    AdhkarProgressController progress(prefs);
    QList<AdhkarItem> items;
    for (int i = 1; i <= 30; ++i) {
        AdhkarItem item;
        item.order = i;
        item.count = 1 << 30;
        items.append(item);
    }
    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(progress.tap(AdhkarTime::morning, items[next]));
        next = (next + 1) % items.size();
    }
}
BENCHMARK(BM_AdhkarTap)->Unit(benchmark::kMicrosecond);

void BM_AdhkarNextDailyTime(benchmark::State& state) {
    const QDateTime now(QDate(2025, 3, 29), QTime(7, 0), QTimeZone("Europe/Berlin"));
    int minutes = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(nextDailyTime(minutes, now));
        minutes = (minutes + 37) % 1440;
    }
}
BENCHMARK(BM_AdhkarNextDailyTime)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex::adhkar
