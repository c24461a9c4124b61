// The recitation controller's work per playback position, over the longest surah: 286 verse
// timings and 6,000 word rows. Positions reach the controller as the engine delivers them (the
// adapter's signal), so this is what a position costs on the UI thread.
//   norvex_bench --benchmark_filter=RecitationController

#include "core/db/content/content_database.h"
#include "core/db/content/content_schema.h"
#include "core/db/sql/row_ops.h"
#include "core/prefs/preference_store.h"
#include "core/settings/settings_controller.h"
#include "core/theme/theme_registry.h"
#include "features/audio/data/audio_providers.h"
#include "features/audio/services/plan_listening.h"
#include "features/audio/services/recitation_controller.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/packs/pack_providers.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

constexpr qint64 kVerses = 286;
constexpr qint64 kWords = 6000;
constexpr qint64 kVerseMs = 20000;

// A player that opens everything at once and only reports what the benchmark pushes.
class QuietAudio final : public RecitationAudio {
public:
    QFuture<void> setUrl(const QUrl&, const MediaItem&, Duration) override { return readyFuture(); }
    void play() override { state_.playing = true; }
    QFuture<void> pause() override { return readyFuture(); }
    QFuture<void> seek(Duration) override { return readyFuture(); }
    void setSpeed(double) override {}
    QFuture<void> stop() override { return readyFuture(); }
    void dispose() override {}
    PlayerState playerState() const override { return state_; }
    void position(qint64 ms) { Q_EMIT positionChanged(std::chrono::milliseconds(ms)); }

private:
    PlayerState state_{true, ProcessingState::ready};
};

void BM_RecitationControllerOnPosition(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("content.db"));
    {
        auto connection = createContentDatabaseFile(path);
        SurahRow surah;
        surah.id = 2;
        surah.nameAr = QStringLiteral("سورة");
        surah.ayahCount = kVerses;
        sql::insertRow(*connection, surah);
        ReciterRow reciter;
        reciter.id = 1;
        reciter.folderUrl = QStringLiteral("http://127.0.0.1:9/r/");
        sql::insertRow(*connection, reciter);
        QList<AyahTimingRow> verses;
        QList<AyahSpeechRow> speech;
        for (qint64 k = 1; k <= kVerses; ++k) {
            verses.append({1, 2, k, k * kVerseMs, k * kVerseMs + kVerseMs - 500});
            speech.append({1, 2, k, k * kVerseMs + 300, k * kVerseMs + kVerseMs - 900});
        }
        QList<WordTimingRow> words;
        const qint64 perVerse = (kWords + kVerses - 1) / kVerses;
        for (qint64 w = 0; w < kWords; ++w) {
            const qint64 verse = w / perVerse + 1;
            const qint64 n = w % perVerse;
            const qint64 start = verse * kVerseMs + 300 + n * (kVerseMs / perVerse - 20);
            words.append({1, 2, verse, n + 1, start, start + 500});
        }
        sql::insertRows(*connection, verses);
        sql::insertRows(*connection, speech);
        sql::insertRows(*connection, words);
    }
    QDir(dir.path()).mkpath(QStringLiteral("audio/1"));
    QFile(dir.filePath(QStringLiteral("audio/1/002.mp3"))).open(QIODevice::WriteOnly);

    auto audio = std::make_shared<QuietAudio>();
    // The settings the controller watches need a theme registry; the plans' listening hook is
    // the do-nothing base, so no plan service or user database joins the measured work.
    NorvexStyle style;
    style.id = QStringLiteral("bench");
    for (const ThemeModeId mode : allValues<ThemeModeId>()) style.modes[mode] = ModeTokens{};
    ProviderContainer container({
        overrideValue(themeRegistryProvider, ThemeRegistry(style.id, {style})),
        overrideValue(planListeningProvider,
                      std::make_shared<std::shared_ptr<PlanListening>>(std::make_shared<PlanListening>())),
        overrideValue(contentDatabaseProvider, ContentDatabase::forFile(path)),
        overrideValue(sharedPreferencesProvider, std::make_shared<PreferenceStore>()),
        overrideValue(packRootProvider, dir.path()),
        overrideValue(recitationAudioProvider, std::make_shared<RecitationAudioFactory>([audio] { return audio; })),
    });
    RecitationController& player = container.read(recitationProvider);
    ReciterRow reciter;
    reciter.id = 1;
    reciter.folderUrl = QStringLiteral("http://127.0.0.1:9/r/");
    QFuture<void> loaded = player.play(2, {.from = 1, .reciter = reciter});
    QElapsedTimer waited;
    waited.start();
    while (!loaded.isFinished() && waited.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!player.state()->timed) {
        state.SkipWithError("the surah did not load");
        return;
    }
    // Positions walk the whole surah at the engine's fastest rate (every 60 ms), inside the
    // voice of each verse so no stop point or silence cut interrupts the walk.
    qint64 ms = kVerseMs + 400;
    const qint64 end = kVerses * kVerseMs + kVerseMs - 1000;
    for (auto _ : state) {
        audio->position(ms);
        ms += 60;
        if (ms % kVerseMs > kVerseMs - 1000) ms += 1400;
        if (ms > end) ms = kVerseMs + 400;
    }
    // The verse the walk ended on: a position the controller ignored would leave none.
    state.counters["last_ayah"] = double(player.state()->ayah.value_or(0));
    state.counters["last_word"] = double(player.state()->word.value_or(0));
}
BENCHMARK(BM_RecitationControllerOnPosition)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex
