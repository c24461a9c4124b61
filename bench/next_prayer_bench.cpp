// Speed of the home screen's next-prayer card: one tick (the countdown face set anew for the next
// second and drawn at 560 x 150) and one frame of the night sky with its stars.
//
//   norvex_bench --benchmark_filter=NextPrayer

#include "bench_window.h"
#include "features/prayer/domain/prayer_settings.h"
#include "features/prayer/presentation/next_prayer_card.h"
#include "features/prayer/presentation/next_prayer_sky.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

// A city line of the shipped list.
const PrayerPlace kPlace{"Cairo", "القاهرة", "EG", 30.06263, 31.24967, "Africa/Cairo"};

void NextPrayerTick(benchmark::State& state) {
    auto window = benchWindow();
    auto* face = new NextPrayerFace(window.get());
    face->setGeometry(0, 0, 560, 150);
    face->show();
    const PrayerSettings settings;
    QDateTime now(QDate(2026, 3, 10), QTime(7, 30), Qt::UTC);
    QImage frame(560, 150, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        now = now.addSecs(1);
        face->showAt(kPlace, settings, now);
        frame.fill(Qt::transparent);
        face->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(NextPrayerTick)->Unit(benchmark::kMicrosecond);

void NextPrayerSkyFrame(benchmark::State& state) {
    QImage frame(560, 150, QImage::Format_ARGB32_Premultiplied);
    double twinkle = 0;
    for (auto _ : state) {
        twinkle = std::fmod(twinkle + 0.001, 1.0);
        QPainter p(&frame);
        NextPrayerSkyPainter{.kind = PrayerKind::isha, .twinkle = twinkle}.paint(p, frame.size());
        p.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(NextPrayerSkyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex
