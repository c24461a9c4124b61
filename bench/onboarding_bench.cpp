// Building and first painting the first-run steps offscreen at 1280 × 820, in the real root
// view (the step screen, its frame, the scaffold and the body, then one grab); and one read of
// the whole-mushaf download's state (a folder listing and the 114 task records).
//
//   QT_QPA_PLATFORM=offscreen norvex_bench --benchmark_filter=Onboarding

#include "app.h"
#include "bench_content.h"
#include "core/assets/asset_bundle.h"
#include "core/db/user/user_database.h"
#include "core/router/router_providers.h"
#include "core/settings/settings_controller.h"
#include "core/theme/theme_registry.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "features/audio/data/audio_files.h"
#include "features/audio/data/reciter_providers.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/onboarding/presentation/onboarding_step_screen.h"
#include "features/onboarding/recording_recitation_service.h"
#include "features/onboarding/services/full_mushaf_audio.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

// The assets the build copies beside the executables.
AssetBundle benchAssets() {
    return AssetBundle(QCoreApplication::applicationDirPath());
}

// Runs four rounds of the event loop, because handling one round's events can post new ones
// (layout, show, deferred work) that a later round has to deliver.
void settle() {
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

// Shared body of the step benchmarks. It builds one container and one root view, both untimed,
// then each iteration navigates to `route` and grabs the result. `extra` holds the overrides that
// a single step needs on top of the common ones.
void buildStep(benchmark::State& state, const QString& route, LanguageSetting language,
               std::vector<ProviderOverride> extra = {}) {
    // Widgets need a QApplication. The cast gives null both when there is no application object
    // and when it is a plain QCoreApplication, so either case ends as a skipped benchmark.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    // The static initialiser runs once per process, although buildStep is called again for each
    // step and language.
    static const bool fonts = [] {
        registerBundledFonts(benchAssets());
        return true;
    }();
    (void)fonts;
    // Declared before the database, the container and the widgets, so it is destroyed after them
    // and the folder stays in place while they are still in use.
    QTemporaryDir dir;
    auto prefs = std::make_shared<PreferenceStore>();
    // The user database lives in the temporary folder, so each call starts from a new one and
    // leaves the user's own data alone.
    auto user = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir.path()));
    std::vector<ProviderOverride> overrides(
        {overrideValue(themeRegistryProvider, loadThemeRegistry(benchAssets()).result()),
         overrideValue(sharedPreferencesProvider, prefs), overrideValue(userDatabaseProvider, user),
         overrideValue(packRootProvider, dir.filePath(QStringLiteral("root")))});
    // The root view reads the content database, as in the program.
    if (!QFileInfo::exists(benchContentDatabasePath())) {
        state.SkipWithError("no content database (build norvex_content)");
        return;
    }
    // Opened after the existence check above, so a missing file leads to the skip message and not
    // to an attempt to open it.
    overrides.push_back(overrideValue(contentDatabaseProvider, ContentDatabase::forFile(benchContentDatabasePath())));
    // `extra` was taken by value, so its entries can be moved out; it is not used again below.
    for (ProviderOverride& o : extra) overrides.push_back(std::move(o));
    ProviderContainer container(std::move(overrides));
    (void)container.read(settingsProvider).setLanguage(language);
    (void)container.read(settingsProvider).setForceReduceMotion(true);
    // Locals are destroyed in reverse order: `root` goes first and detaches itself from `window`,
    // so the window does not try to delete a child that lives on the stack. The container was made
    // earlier and outlives both widgets.
    QWidget window;
    window.resize(1280, 820);
    NorvexApp root(container, &window);
    root.resize(1280, 820);
    window.show();
    AppRouter& router = *container.read(appRouterProvider);
    router.go(QStringLiteral("/onboarding/pageTurn"));  // somewhere else to come from
    settle();
    for (auto _ : state) {
        // A step replaced by itself is kept; leave it first, untimed.
        state.PauseTiming();
        router.go(QStringLiteral("/onboarding/pageTurn"));
        settle();
        // Timing covers the navigation, the lookup of the step screen, any posted events delivered
        // below and the grab. Leaving the previous step and settling stay outside it.
        state.ResumeTiming();
        router.go(route);
        QWidget* page = root.currentPage();
        // The page can be null, and it need not contain a step screen; in both cases the grab
        // still runs and paints whatever the root shows.
        auto* screen = page ? page->findChild<OnboardingStepScreen*>() : nullptr;
        // A screen without a frame yet gets its posted events delivered now, so that work they
        // carry happens before the grab. This does not run a full event loop round, so timers and
        // window system events are left out of the measurement.
        if (screen && !screen->frame()) QCoreApplication::sendPostedEvents();
        // The grab paints the whole root into a pixmap at once, without waiting for a paint event.
        QPixmap picture = root.grab();
        benchmark::DoNotOptimize(picture);
    }
}

void OnboardingLanguageStep(benchmark::State& state) {
    // The benchmark argument is the enum's integer value, cast back here; the registration below
    // passes Arabic and English.
    buildStep(state, QStringLiteral("/onboarding/language"), LanguageSetting(state.range(0)));
}
BENCHMARK(OnboardingLanguageStep)
    ->Arg(int(LanguageSetting::ar))
    ->Arg(int(LanguageSetting::en))
    ->Unit(benchmark::kMillisecond);

void OnboardingStyleStep(benchmark::State& state) {
    buildStep(state, QStringLiteral("/onboarding/style"), LanguageSetting(state.range(0)));
}
BENCHMARK(OnboardingStyleStep)
    ->Arg(int(LanguageSetting::ar))
    ->Arg(int(LanguageSetting::en))
    ->Unit(benchmark::kMillisecond);

void OnboardingEditionStep(benchmark::State& state) {
    buildStep(state, QStringLiteral("/onboarding/edition"), LanguageSetting(state.range(0)));
}
BENCHMARK(OnboardingEditionStep)
    ->Arg(int(LanguageSetting::ar))
    ->Arg(int(LanguageSetting::en))
    ->Unit(benchmark::kMillisecond);

// Made-up reciters: the card, and the offer of the first one's download.
QList<ReciterRow> benchReciters() {
    // Three rows with ids 1 to 3; the id also goes into both names and the folder address, so each
    // row is distinct.
    QList<ReciterRow> rows;
    for (qint64 id = 1; id <= 3; ++id) {
        ReciterRow row;
        row.id = id;
        row.nameAr = QStringLiteral("قارئ %1").arg(id);
        row.nameEn = QStringLiteral("Reciter %1").arg(id);
        // The host is the local machine, so the rows point to no outside server.
        row.folderUrl = QStringLiteral("http://127.0.0.1:9/reciters/%1/").arg(id);
        rows.append(row);
    }
    return rows;
}

void OnboardingReciterStep(benchmark::State& state) {
    std::vector<ProviderOverride> extra;
    // The shared pointer is converted to the service's base type explicitly, so the override is
    // created with that type and not with the recording subclass.
    extra.push_back(overrideValue(
        recitationDownloadServiceProvider,
        std::shared_ptr<RecitationDownloadService>(std::make_shared<testing::RecordingRecitationService>())));
    // The future is already finished, so the reciter list is there without a database read or a
    // wait.
    extra.push_back(overrideValue(recitersProvider, QtFuture::makeReadyFuture(benchReciters())));
    buildStep(state, QStringLiteral("/onboarding/reciter"), LanguageSetting(state.range(0)), std::move(extra));
}
BENCHMARK(OnboardingReciterStep)
    ->Arg(int(LanguageSetting::ar))
    ->Arg(int(LanguageSetting::en))
    ->Unit(benchmark::kMillisecond);

// The worst case of one read: 100 surah files (and their partial neighbours) to list, and no live
// task, so all 114 records are looked at.
void FullMushafAudioRefresh(benchmark::State& state) {
    QTemporaryDir dir;
    AudioFiles files(dir.path());
    // Opening a file for writing does not create missing folders, so the reciter's folder has to
    // exist before the loop.
    QDir().mkpath(files.folderOf(7));
    for (int surah = 1; surah <= 114; ++surah) {
        // Surahs 1 to 100 get their final name, and 101 to 114 get the name with the partial
        // suffix, which makes 14 partial files. Nothing is written to them, so they are all empty.
        QFile file(surah <= 100 ? files.fileFor(7, surah) : files.fileFor(7, surah) + QStringLiteral(".part"));
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the audio folder");
            return;
        }
    }
    auto service = std::make_shared<testing::RecordingRecitationService>();
    // Odd surahs are recorded as failed and even ones as not found, 57 of each.
    for (int surah = 1; surah <= 114; ++surah)
        service->setRecord(7, surah, surah % 2 ? TaskStatus::failed : TaskStatus::notFound);
    // The address callback returns an empty list, so it offers nothing to fetch.
    FullMushafAudioDownload download(service, files, [](const ReciterRow&, qint64) { return QList<QUrl>{}; });
    ReciterRow reciter;
    // The id must match the 7 used for the folder and the records above, or the files and records
    // would belong to a different reciter.
    reciter.id = 7;
    download.start(reciter, QStringLiteral("Reciter 7 – Murattal"));
    for (auto _ : state) {
        download.refresh();
        benchmark::DoNotOptimize(download.state());
    }
}
BENCHMARK(FullMushafAudioRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex
