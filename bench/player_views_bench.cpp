// Speed of the listening options list: building the full list (every section: 20 reciters in two
// readings, a playing passage with timings, translation audio and the prostration timer), and
// the refresh after a state change that changes no section (the verse moves on), offscreen, the
// data ready in memory. Then one paint of the player bar (a playing passage, its reciter's
// picture, both lines) into an image.
//
//   norvex_bench --benchmark_filter='PlayerOptions|PlayerBar'

#include "core/settings/settings_controller.h"
#include "core/theme/theme_registry.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "features/audio/data/reciter_providers.h"
#include "features/audio/presentation/player_bar.h"
#include "features/audio/presentation/player_options.h"
#include "features/audio/services/recitation_controller.h"
#include "features/audio/services/translation_audio_choice.h"
#include "features/mushaf/data/mushaf_providers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QLocale>
#include <QPromise>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

// A player that only publishes the states it is given.
class BenchPlayer : public RecitationController {
public:
    // Starts from a default state, which show() then changes step by step.
    BenchPlayer() : RecitationController(std::make_shared<RecitationState>()) {}
    // The changes are laid over the current state, so a call that names only `ayah` keeps the
    // passage and the playing flag set earlier.
    void show(const RecitationState::Changes& changes) { setState(state()->copyWith(changes)); }
};

// A finished future of one value (QtFuture::makeReadyFuture reads a list as many results).
template <typename T>
QFuture<T> ready(T value) {
    QPromise<T> promise;
    promise.start();
    promise.addResult(std::move(value));
    // Finished before the promise goes out of scope, because a QPromise destroyed unfinished
    // cancels its future.
    promise.finish();
    return promise.future();
}

QList<ReciterRow> benchReciters() {
    QList<ReciterRow> rows;
    for (qint64 id = 1; id <= 20; ++id) {
        ReciterRow row;
        row.id = id;
        row.nameAr = QStringLiteral("قارئ %1").arg(id);
        row.nameEn = QStringLiteral("Reciter %1").arg(id);
        row.style = QStringLiteral("murattal");
        row.sourceId = 1;
        // Ids 1 to 14 read Hafs and 15 to 20 Warsh, which gives the list its two readings. The
        // `sourceId` of 1 set above matches the one source that OptionsBench provides.
        row.riwaya = id <= 14 ? QStringLiteral("hafs") : QStringLiteral("warsh");
        rows.append(row);
    }
    return rows;
}

// The window, player and provider container that the three benchmarks work on. The providers
// overridden here answer from memory, with futures that are already finished. The constructor
// leaves a passage playing, verses 2 to 5 with verse 2 current, so that the views made afterwards
// find it in place.
struct OptionsBench {
    OptionsBench() {
        NorvexStyle style;
        style.id = QStringLiteral("bench");
        for (const ThemeModeId mode : allValues<ThemeModeId>()) style.modes[mode] = ModeTokens{};
        const QList<ReciterRow> reciters = benchReciters();
        // Made before the container, whose factory captures a copy of this pointer. The benchmark
        // and the container therefore share one player, and show() reaches whatever listens
        // through the provider.
        player = std::make_shared<BenchPlayer>();
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(sharedPreferencesProvider, std::make_shared<PreferenceStore>()),
            overrideValue(themeRegistryProvider, ThemeRegistry(style.id, {style})),
            overrideFactory(recitationProvider,
                            [p = player](Ref&) { return std::shared_ptr<RecitationController>(p); }),
            overrideFactory(currentReadingProvider, [](Ref&) { return Riwaya::hafs; }),
            overrideFactory(allRecitersProvider, [reciters](Ref&) { return ready(reciters); }),
            overrideFactory(currentReciterProvider,
                            [reciters](Ref&) { return QtFuture::makeReadyFuture(std::optional(reciters.first())); }),
            overrideFactory(translationAudioIndexProvider,
                            [](Ref&) {
                                // An optional is a single value, not a list, so makeReadyFuture
                                // gives one result here and ready() is not needed.
                                return QtFuture::makeReadyFuture(std::optional(VerseAudioIndex{
                                    .id = QStringLiteral("tr"), .kind = QStringLiteral("translation_audio")}));
                            }),
            overrideFactory(surahsProvider,
                            [](Ref&) {
                                SurahRow row;
                                row.id = 1;
                                row.nameAr = QStringLiteral("سورة");
                                row.nameEn = QStringLiteral("Surah");
                                // Seven verses, enough to hold the passage 2 to 5 set below.
                                row.ayahCount = 7;
                                return ready(QList<SurahRow>{row});
                            }),
            overrideFactory(sourcesProvider, [](Ref&) {
                SourceRow site;
                site.id = 1;
                site.title = QStringLiteral("Site");
                return ready(QList<SourceRow>{site});
            })});
        window.setLocale(QLocale(QLocale::English));
        // Installed before build() or a benchmark makes a child of this window.
        ThemeScope::install(&window, appTheme(false, InterfaceStyle::handasi, ThemeModeId::light, style, UiFont::plex));
        window.resize(640, 900);
        window.show();
        (void)container->read(settingsProvider).setSajdahTimer(true);
        player->show({.active = true,
                      .playing = true,
                      .ayah = [] { return std::optional<qint64>(2); },
                      .timed = true,
                      .rangeFrom = [] { return std::optional<qint64>(2); },
                      .rangeTo = [] { return std::optional<qint64>(5); }});
    }
    // Returns a new list owned by the window unless the caller deletes it first. Events are
    // processed until the list says it is ready, for at most 20 seconds, so the measured build
    // includes the event loop's turns and not the constructor alone.
    PlayerOptions* build() {
        auto* options = new PlayerOptions(*container, true, &window);
        QDeadlineTimer deadline(20000);
        while (!options->ready() && !deadline.hasExpired()) QCoreApplication::processEvents();
        return options;
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // window goes first and takes its child views with it while the container they were given
    // still exists.
    std::shared_ptr<BenchPlayer> player;
    std::unique_ptr<ProviderContainer> container;
    QWidget window;
};

void PlayerOptionsBuildFullList(benchmark::State& state) {
    OptionsBench bench;
    for (auto _ : state) {
        PlayerOptions* options = bench.build();
        benchmark::DoNotOptimize(options->builds());
        // Deleting the list and handling the events left over stay out of the timing. Removing it
        // each time also keeps finished lists from piling up in the window and slowing later
        // iterations.
        state.PauseTiming();
        delete options;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(PlayerOptionsBuildFullList)->Unit(benchmark::kMillisecond);

void PlayerOptionsRefreshWithoutChange(benchmark::State& state) {
    OptionsBench bench;
    PlayerOptions* options = bench.build();
    // Taken after the first build, as the reference for the check at the end.
    const int builds = options->builds();
    qint64 verse = 2;
    for (auto _ : state) {
        // Goes 3, 2, 3 and so on, starting from the 2 set by the constructor. Each state differs
        // from the one before, yet both verses lie within the passage 2 to 5.
        verse = verse == 2 ? 3 : 2;
        bench.player->show({.ayah = [verse] { return std::optional<qint64>(verse); }});
        // Called directly because the loop processes no events, so a refresh waiting in the event
        // queue would not run inside the measure.
        options->refreshNow();
    }
    // A rebuild during the loop would mean that the time is not that of a refresh without change,
    // so the result is reported as an error.
    if (options->builds() != builds) state.SkipWithError("the list was built again");
}
BENCHMARK(PlayerOptionsRefreshWithoutChange)->Unit(benchmark::kMicrosecond);

void PlayerBarPaint(benchmark::State& state) {
    OptionsBench bench;
    // Owned by the window, which deletes it before the container goes.
    auto* bar = new PlayerBar(*bench.container, {}, &bench.window);
    bar->setGeometry(0, 0, 620, bar->sizeHint().height());
    bar->show();
    // The surahs, the reciter and the lines settle first.
    QDeadlineTimer deadline(2000);
    while (!deadline.hasExpired()) QCoreApplication::processEvents();
    // Made after the settling, with the bar's size at that point, and reused by each iteration so
    // that its allocation is not timed.
    QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // render() draws over what the image already holds. Clearing it first keeps translucent
        // pixels from building up from one paint to the next, and the fill is part of the measured
        // time.
        image.fill(Qt::transparent);
        bar->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(PlayerBarPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex
