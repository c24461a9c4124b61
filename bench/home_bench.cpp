// Painting the home screen offscreen on fixture providers, in the real root view: the wide page
// at 1440 × 900 and the narrow one at 900 × 1000 (with the scaffold's rail), a frame after the
// first (the page settled, one full repaint into a pixmap).
//
//   QT_QPA_PLATFORM=offscreen norvex_bench --benchmark_filter=Home

#include "app.h"
#include "core/assets/asset_bundle.h"
#include "core/db/user/user_database.h"
#include "core/router/router_providers.h"
#include "core/settings/settings_controller.h"
#include "core/theme/theme_registry.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "features/hifz/data/hifz_providers.h"
#include "features/home/presentation/home_screen.h"
#include "features/home/presentation/whats_new.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/packs/pack_providers.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

AssetBundle benchAssets() {
    return AssetBundle(QCoreApplication::applicationDirPath());
}

void settle() {
    for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
}

void paintHome(benchmark::State& state, QSize size) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    static const bool fonts = [] {
        registerBundledFonts(benchAssets());
        return true;
    }();
    (void)fonts;
    QTemporaryDir dir;
    auto prefs = std::make_shared<PreferenceStore>();
    (void)prefs->setBool(QStringLiteral("settings.onboardingDone"), true);
    (void)prefs->setString(kWhatsNewSeenKey, kWhatsNewTag);
    (void)prefs->setBool(QStringLiteral("crash.consentAsked"), true);
    auto user = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir.path()));
    QList<SurahRow> surahs;
    for (int i = 1; i <= 114; ++i) {
        SurahRow row;
        row.id = i;
        row.nameAr = QStringLiteral("سورة %1").arg(i);
        row.nameEn = QStringLiteral("Surah %1").arg(i);
        surahs << row;
    }
    JuzLadder ladder;
    for (int j = 0; j < 30; ++j) {
        ladder.memorized[j] = (j % 7) / 7.0;
        ladder.mastered[j] = (j % 5) / 10.0;
    }
    ProviderContainer container(
        {overrideValue(themeRegistryProvider, loadThemeRegistry(benchAssets()).result()),
         overrideValue(sharedPreferencesProvider, prefs), overrideValue(userDatabaseProvider, user),
         overrideValue(packRootProvider, dir.filePath(QStringLiteral("root"))),
         overrideValue(surahsProvider, QtFuture::makeReadyFuture(surahs)),
         overrideValue(journeyProvider, Journey{120, 300}), overrideValue(juzLadderProvider, ladder)});
    (void)container.read(settingsProvider).setLanguage(LanguageSetting(state.range(0)));
    (void)container.read(settingsProvider).setForceReduceMotion(true);
    QWidget window;
    window.resize(size);
    NorvexApp root(container, &window);
    root.resize(size);
    window.show();
    container.read(appRouterProvider)->go(QStringLiteral("/"));
    settle();
    QPixmap first = root.grab();  // the first frame, untimed
    benchmark::DoNotOptimize(first);
    for (auto _ : state) {
        QPixmap picture = root.grab();
        benchmark::DoNotOptimize(picture);
    }
}

void HomeWide(benchmark::State& state) {
    paintHome(state, {1440, 900});
}
void HomeNarrow(benchmark::State& state) {
    paintHome(state, {900, 1000});
}
BENCHMARK(HomeWide)->Arg(int(LanguageSetting::ar))->Arg(int(LanguageSetting::en))->Unit(benchmark::kMillisecond);
BENCHMARK(HomeNarrow)->Arg(int(LanguageSetting::ar))->Arg(int(LanguageSetting::en))->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
