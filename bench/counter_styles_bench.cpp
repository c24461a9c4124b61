// Speed of the dhikr counter's plain looks and its daily log, offscreen: one frame of the
// electronic counter and one of the big button with its ring, each at 300x300 into an image
// (the key shadows come from the blur cache after the first frame, as on screen), and the log's
// page built and laid out for 30 days of 20 adhkar each.
//
//   norvex_bench --benchmark_filter=CounterStyles

#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "features/tasbih/presentation/styles/counter_styles_button.h"
#include "features/tasbih/presentation/styles/counter_styles_lcd.h"
#include "features/tasbih/presentation/tasbih_log_screen_view.h"

#include <QCoreApplication>
#include <QImage>
#include <QLocale>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>

namespace norvex {
namespace {

std::unique_ptr<QWidget> benchWindow(QSize size) {
    NorvexStyle style;
    style.id = QStringLiteral("bench");
    for (const ThemeModeId mode : allValues<ThemeModeId>()) style.modes[mode] = ModeTokens{};
    auto window = std::make_unique<QWidget>();
    window->setLocale(QLocale(QLocale::English));
    ThemeScope::install(window.get(),
                        appTheme(false, InterfaceStyle::handasi, ThemeModeId::light, style, UiFont::plex));
    window->resize(size);
    return window;
}

// Renders `view` into an image of its size once per iteration, the count moving on each time.
template <typename View, typename Step>
void renderFrames(benchmark::State& state, View* view, QWidget& window, Step step) {
    window.show();
    QCoreApplication::processEvents();
    QImage frame(view->size(), QImage::Format_ARGB32_Premultiplied);
    qint64 n = 0;
    for (auto _ : state) {
        step(++n);
        frame.fill(Qt::transparent);
        view->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void CounterStylesSevenSegmentFrame(benchmark::State& state) {
    auto window = benchWindow({300, 300});
    auto* view = new LcdCounterView({.count = 0, .rounds = 3, .animate = false}, window.get());
    view->resize(300, 300);
    renderFrames(state, view, *window,
                 [view](qint64 n) { view->setInputs({.count = n % 10000, .rounds = n / 33, .animate = false}); });
}
BENCHMARK(CounterStylesSevenSegmentFrame)->Unit(benchmark::kMicrosecond);

void CounterStylesPressButtonFrame(benchmark::State& state) {
    auto window = benchWindow({300, 300});
    auto* view = new PressButtonView({.progress = 0, .animate = false}, window.get());
    view->resize(300, 300);
    renderFrames(state, view, *window,
                 [view](qint64 n) { view->setInputs({.progress = double(n % 33) / 33, .animate = false}); });
}
BENCHMARK(CounterStylesPressButtonFrame)->Unit(benchmark::kMicrosecond);

void CounterStylesLogPage(benchmark::State& state) {
    TasbihLogViewInputs inputs;
    for (int d = 0; d < 30; ++d) {
        TasbihLogDay day{QStringLiteral("2026-03-%1").arg(30 - d, 2, 10, QLatin1Char('0')), {}};
        for (int k = 0; k < 20; ++k) {
            const QString id = QStringLiteral("app:%1").arg(k);
            day.entries.append({id, 1000 - 10 * k, k % 4});
            if (d == 0) inputs.names.insert(id, QStringLiteral("Sample dhikr number %1").arg(k));
        }
        inputs.log.append(day);
    }
    inputs.days = TasbihLogDays{QStringLiteral("2026-03-30"), QStringLiteral("2026-03-29")};
    auto window = benchWindow({760, 900});
    auto* column = new QVBoxLayout(window.get());
    window->show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        auto* view = new TasbihLogView(inputs);
        column->addWidget(view);
        // Laid out as the scroll area lays out its body: at the page's width, its height for it.
        view->resize(760, view->heightForWidth(760) > 0 ? view->heightForWidth(760) : view->sizeHint().height());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        benchmark::DoNotOptimize(view->height());
        state.PauseTiming();
        delete view;
        state.ResumeTiming();
    }
}
BENCHMARK(CounterStylesLogPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
