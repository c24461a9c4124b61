/*
 * Puts the app together from the inside out: databases, then preferences and the provider
 * container, then the window with the root view in it. Tests move with go, which also lets pending
 * events run, and then look up the page or sheet they need. Work that finishes later, such as a
 * database read, needs waitFor. Teardown runs in the opposite order, since the view reads from the
 * container and the container points into the databases.
 */
#pragma once

// The memorisation screen as a user meets it: the real root view over a container with the
// memorisation test databases (a user database on a manual clock, and either the small two-surah
// content fixture or the complete built content), onboarding done, shown offscreen.

#include "app.h"
#include "core/router/location.h"
#include "core/router/router_providers.h"
#include "core/settings/settings_controller.h"
#include "core/theme/theme_registry.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/kit/bottom_sheet.h"
#include "features/hifz/hifz_test_support.h"
#include "features/hifz/presentation/hifz_screen.h"
#include "features/hifz/presentation/hifz_screen_providers.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/onboarding/onboarding_test_support.h"
#include "fixtures/db/real_content.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <memory>
#include <optional>
#include <vector>

namespace norvex::testing {

// Tests fill this with designated initializers, which must follow the order of these fields.
struct HifzScreenOptions {
    LanguageSetting language = LanguageSetting::en;
    QSize window{1280, 820};
    bool realContent = false;  // the complete built content instead of the two-surah fixture
    // Left unset, the edition provider isn't overridden.
    std::optional<MushafEdition> edition{};
    std::shared_ptr<ContentDatabase> content{};  // a content database of the test's own
};

class HifzScreenHarness {
public:
    explicit HifzScreenHarness(HifzScreenOptions options = {}) {
        // A static local runs once per process, so the fonts are registered a single time however
        // many harnesses a test makes.
        static const bool fonts = [] {
            registerBundledFonts(onboardingAssets());
            return true;
        }();
        (void)fonts;
        prefs = std::make_shared<PreferenceStore>();
        (void)prefs->setBool(QStringLiteral("settings.onboardingDone"), true);
        // A content database handed in wins over realContent, and the two-surah fixture is the
        // fallback.
        content = options.content ? options.content : options.realContent ? openBuiltContentDatabase() : dbs.content();
        // The clock goes in as a bare pointer into dbs, so dbs must outlive the container.
        std::vector<ProviderOverride> overrides{
            overrideValue(themeRegistryProvider, loadThemeRegistry(onboardingAssets()).result()),
            overrideValue(sharedPreferencesProvider, prefs),
            overrideValue(userDatabaseProvider, dbs.userShared()),
            overrideValue(packRootProvider, dbs.folder() + QStringLiteral("/packs-root")),
            overrideValue(contentDatabaseProvider, content),
            overrideValue(hifzClockProvider, static_cast<Clock*>(&dbs.clock()))};
        if (options.edition) overrides.push_back(overrideValue(editionProvider, *options.edition));
        container = std::make_unique<ProviderContainer>(std::move(overrides));
        (void)container->read(settingsProvider).setLanguage(options.language);
        (void)container->read(settingsProvider).setForceReduceMotion(true);
        window = std::make_unique<QWidget>();
        window->resize(options.window);
        // The window owns the root view as its child; root is a plain pointer to it. Language and
        // reduced motion are already set, so the first page is built with them.
        root = new NorvexApp(*container, window.get());
        root->resize(options.window);
        window->show();
    }
    ~HifzScreenHarness() {
        // The view goes first, while the container it refers to still exists. Settling then runs
        // what its removal queued, before the members are destroyed.
        window.reset();
        settle();
    }

    AppRouter& router() { return *container->read(appRouterProvider); }
    void go(const QString& location) {
        router().go(location);
        settle();
    }
    template <typename Screen = HifzScreen>
    Screen* screen() const {
        // The current page may be the wanted screen or a wrapper around it. The result is null
        // when neither holds.
        QWidget* page = root->currentPage();
        if (auto* s = qobject_cast<Screen*>(page)) return s;
        return page ? page->findChild<Screen*>() : nullptr;
    }
    // The open sheet of that key, if any.
    BottomSheet* sheet(const QString& key) const {
        // A closed sheet can still be in the widget tree, so finding one by name isn't enough.
        for (BottomSheet* s : window->findChildren<BottomSheet*>(key))
            if (!s->isClosed()) return s;
        return nullptr;
    }
    Location location() { return Location::parse(router().location()); }
    static void settle() {
        // One event may post another, so a single pass could stop too early. This doesn't wait for
        // work still running elsewhere.
        for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
    }
    template <typename F>
    static bool waitFor(F done) {
        QDeadlineTimer deadline(5000);
        while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Gives up after five seconds. The condition is asked once more here, so it must not have
        // side effects.
        return done();
    }

    // Members are destroyed from the last to the first, so the databases outlive the container and
    // the window.
    HifzDatabases dbs;
    std::shared_ptr<ContentDatabase> content;
    std::shared_ptr<PreferenceStore> prefs;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    NorvexApp* root = nullptr;
};

}  // namespace norvex::testing
