// Building and first painting the first two first-run steps offscreen at 1280 × 820, in the
// real root view (the step screen, its frame, the scaffold and the body, then one grab).
//
//   QT_QPA_PLATFORM=offscreen norvex_bench --benchmark_filter=Onboarding

#include "app.h"
#include "core/assets/asset_bundle.h"
#include "core/db/user/user_database.h"
#include "core/router/router_providers.h"
#include "core/settings/settings_controller.h"
#include "core/theme/theme_registry.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/onboarding/presentation/onboarding_step_screen.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

// The assets the build copies beside the executables.
AssetBundle benchAssets() {
    return AssetBundle(QCoreApplication::applicationDirPath());
}

void settle() {
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

void buildStep(benchmark::State& state, const QString& route, LanguageSetting language) {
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
    auto user = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir.path()));
    ProviderContainer container({overrideValue(themeRegistryProvider, loadThemeRegistry(benchAssets()).result()),
                                 overrideValue(sharedPreferencesProvider, prefs),
                                 overrideValue(userDatabaseProvider, user),
                                 overrideValue(packRootProvider, dir.filePath(QStringLiteral("root")))});
    (void)container.read(settingsProvider).setLanguage(language);
    (void)container.read(settingsProvider).setForceReduceMotion(true);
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
        state.ResumeTiming();
        router.go(route);
        QWidget* page = root.currentPage();
        auto* screen = page ? page->findChild<OnboardingStepScreen*>() : nullptr;
        if (screen && !screen->frame()) QCoreApplication::sendPostedEvents();
        QPixmap picture = root.grab();
        benchmark::DoNotOptimize(picture);
    }
}

void OnboardingLanguageStep(benchmark::State& state) {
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

}  // namespace
}  // namespace norvex
