/*
 * Sets up one complete app per harness: the constructor overrides the providers, applies the
 * settings and then builds and shows the root view. Tests move with go(), which navigates and
 * drains the event loop, and then ask screen() and frame(), which look up the current page on each
 * call. Results that take longer than a few event rounds need spinUntil on top. Each harness has
 * its own temporary folder, so tests share no stored data through it.
 */
#pragma once

// The first-run steps as a user meets them: the real root view over a fresh container (an
// in-memory or file-backed store, a temporary pack root and user database), shown offscreen at
// a window size, with helpers to reach the current step screen and its frame.

#include "app.h"
#include "core/assets/asset_bundle.h"
#include "core/db/content/content_database.h"
#include "core/db/user/user_database.h"
#include "core/prefs/preference_store.h"
#include "core/router/router_providers.h"
#include "core/settings/settings_controller.h"
#include "core/theme/theme_registry.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/onboarding/presentation/onboarding_frame.h"
#include "features/onboarding/presentation/onboarding_step_screen.h"
#include "fixtures/db/real_content.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/await_future.h"

#include <memory>
#include <vector>
#include "norvex_test_paths.h"

namespace norvex::testing {

// Prefers the assets beside the test program, recognised by their theme index, and falls back to
// the source tree when that file is not there.
inline AssetBundle onboardingAssets() {
    const QString built = QCoreApplication::applicationDirPath();
    if (QFileInfo::exists(built + "/assets/themes/index.json")) return AssetBundle(built);
    return AssetBundle(QStringLiteral(NORVEX_SOURCE_DIR));
}

struct OnboardingOptions {
    LanguageSetting language = LanguageSetting::en;
    bool reduceMotion = true;
    QSize window{1280, 820};
    std::shared_ptr<PreferenceStore> prefs{};  // none: an in-memory store
    std::vector<ProviderOverride> overrides{};
};

class OnboardingHarness {
public:
    explicit OnboardingHarness(OnboardingOptions options = {}) {
        // A static local, so the fonts are registered once per process however many harnesses are
        // made.
        static const bool fonts = [] {
            registerBundledFonts(onboardingAssets());
            return true;
        }();
        (void)fonts;
        prefs = options.prefs ? options.prefs : std::make_shared<PreferenceStore>();
        user = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir.path()));
        std::vector<ProviderOverride> overrides{
            overrideValue(themeRegistryProvider, loadThemeRegistry(onboardingAssets()).result()),
            overrideValue(sharedPreferencesProvider, prefs), overrideValue(userDatabaseProvider, user),
            overrideValue(packRootProvider, dir.filePath(QStringLiteral("packs-root"))),
            // The screens a step or a tile leads to (the reader, the index, the download screen)
            // read the content database, as in the program.
            overrideValue(contentDatabaseProvider, openBuiltContentDatabase())};
        // The test's own overrides are added after the defaults.
        for (ProviderOverride& o : options.overrides) overrides.push_back(std::move(o));
        container = std::make_unique<ProviderContainer>(std::move(overrides));
        // Language and motion are set before the root view exists, so its first build already uses
        // them.
        SettingsController& s = settings();
        (void)s.setLanguage(options.language);
        if (options.reduceMotion) (void)s.setForceReduceMotion(true);
        window = std::make_unique<QWidget>();
        window->resize(options.window);
        // Owned by the window as its Qt parent, so root is a plain pointer and must not be deleted
        // or used once the window is gone.
        root = new NorvexApp(*container, window.get());
        root->resize(options.window);
        window->show();
    }
    ~OnboardingHarness() {
        // The window goes first because the root view in it was built on the container, which must
        // still be alive then. Events left over are run next, and the store is flushed while its
        // folder still exists.
        window.reset();
        settle();
        prefs->flush();
    }

    SettingsController& settings() { return container->read(settingsProvider); }
    AppRouter& router() { return *container->read(appRouterProvider); }
    void go(const QString& location) {
        router().go(location);
        settle();
    }
    OnboardingStepScreen* screen() const {
        QWidget* page = root->currentPage();
        // The page may be the step screen itself or just contain it, so both are tried; null means
        // no step is showing.
        if (!page) return nullptr;
        if (auto* s = qobject_cast<OnboardingStepScreen*>(page)) return s;
        return page->findChild<OnboardingStepScreen*>();
    }
    OnboardingFrame* frame() const {
        OnboardingStepScreen* s = screen();
        return s ? s->frame() : nullptr;
    }
    QString location() { return router().location(); }
    static void settle() {
        // Handling one event may post others, so several rounds are run. This does not wait for
        // timers or for work on other threads.
        for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the folder is removed last, after the database
    // and the store that use files in it. Keep it first.
    QTemporaryDir dir;
    std::shared_ptr<PreferenceStore> prefs;
    std::shared_ptr<UserDatabase> user;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    NorvexApp* root = nullptr;
};

}  // namespace norvex::testing
