/*
 * Builds the entire app in one constructor and gives tests the means to navigate it, find widgets
 * and wait for results. A test usually makes a plan with makePlan(), goes to its location, and
 * then lets events run before it looks. Work finishes on the event loop of the test's own thread,
 * so nothing moves on unless settle(), waitFor() or another call processes events.
 */
#pragma once

// The plan screen as a user meets it: the real root view over the plan service's test container
// (a temporary user.sqlite on a manual clock at 10 March 2024, the built verse index, in-memory
// preferences), onboarding done, shown offscreen, with the group-reading flag as asked and the
// review prompt recorded.

#include "app.h"
#include "core/flags/feature_flags.h"
#include "core/router/router_providers.h"
#include "core/settings/settings_controller.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/kit/bottom_sheet.h"
#include "features/khatma/plan_service_support.h"
#include "features/khatma/presentation/khatma_screen.h"
#include "features/khatma/presentation/khatma_screen_providers.h"
#include "features/onboarding/onboarding_test_support.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <memory>
#include <vector>

namespace norvex::testing {

struct KhatmaScreenOptions {
    LanguageSetting language = LanguageSetting::en;
    bool groupReading = true;
    QSize window{1280, 820};
    std::vector<ProviderOverride> overrides{};  // more of the container's overrides
};

class KhatmaScreenHarness {
public:
    explicit KhatmaScreenHarness(KhatmaScreenOptions options = {})
        : reviews(std::make_shared<std::vector<ReviewPrompt::ReviewMoment>>()),
          world(overridesFor(options, reviews),
                [](PreferenceStore& prefs) { (void)prefs.setBool(QStringLiteral("settings.onboardingDone"), true); }) {
        // A function-local static runs its lambda once per process, so the fonts are registered by
        // the first harness and not again by later ones.
        static const bool fonts = [] {
            registerBundledFonts(onboardingAssets());
            return true;
        }();
        (void)fonts;
        (void)container().read(settingsProvider).setLanguage(options.language);
        (void)container().read(settingsProvider).setForceReduceMotion(true);
        window = std::make_unique<QWidget>();
        window->resize(options.window);
        root = new NorvexApp(container(), window.get());
        root->resize(options.window);
        window->show();
    }
    // The widgets go first, while the container they read from still exists, and the events left
    // in the queue are run before the members are destroyed.
    ~KhatmaScreenHarness() {
        window.reset();
        settle();
    }

    ProviderContainer& container() { return *world.container; }
    KhatmaService& service() { return world.service(); }
    AppRouter& router() { return *container().read(appRouterProvider); }
    void go(const QString& location) {
        router().go(location);
        settle();
    }
    // findChild() searches descendants only, so a page that is itself the screen needs the cast.
    // Null means that there is no page or that it holds no plan screen.
    KhatmaScreen* screen() const {
        QWidget* page = root->currentPage();
        if (auto* s = qobject_cast<KhatmaScreen*>(page)) return s;
        return page ? page->findChild<KhatmaScreen*>() : nullptr;
    }
    // Waits until the screen shows `kind`.
    bool waitForBody(KhatmaBody kind) {
        return waitFor([&] { return screen() && screen()->bodyKind() == kind; });
    }
    // The one visible widget of that type and name in the window (overlay included), or null.
    template <typename W = QWidget>
    W* find(const QString& name) const {
        for (W* w : window->findChildren<W*>(name))
            if (w->isVisible()) return w;
        return nullptr;
    }
    static void settle() {
        // Handling one event can post others, so a single pass is not enough. The fixed count
        // keeps the call short even when timers go on producing events.
        for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
    }
    template <typename F>
    static bool waitFor(F done, int ms = 8000) {
        QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Checked once more after the loop, so a condition met during the last pass counts
        // although the time has run out.
        return done();
    }

    // A plan made through the service: verses from..to, 1 March 2024 to `target` (open-ended
    // without one).
    struct TestPlan {
        QString title;
        int from = 1;
        int to = 6236;
        std::optional<int> reminder{};
        CountingMode counting = CountingMode::automatic;
        std::optional<Day> target = Day{2024, 4, 1};
    };
    Khatmah makePlan(const TestPlan& spec) {
        Khatmah k = wholePlan(Day{2024, 3, 1});
        // The plan is handed over without a uuid; tests take it from the plan that the service
        // returns.
        k.uuid.clear();
        k.title = spec.title;
        k.rangeStart = spec.from;
        k.rangeEnd = spec.to;
        k.startAt = spec.from;
        k.targetDate = spec.target;
        // Only a plan without a target changes its pacing; otherwise the one set by wholePlan()
        // stays.
        if (!spec.target) k.pacing = PacingMode::openEnded;
        k.reminderTime = spec.reminder;
        k.counting = spec.counting;
        return awaitFuture(service().createKhatmah(k));
    }

    // Declared before the world on purpose: members are initialised in declaration order, and the
    // world's overrides take a copy of this pointer.
    std::shared_ptr<std::vector<ReviewPrompt::ReviewMoment>> reviews;
    PlanServiceWorld world;
    std::unique_ptr<QWidget> window;
    // Owned by the window, its Qt parent, so it must not be deleted separately and is gone once
    // the window is reset.
    NorvexApp* root = nullptr;

private:
    // Static because it runs in the member initialiser list, before the world exists.
    static std::vector<ProviderOverride> overridesFor(
        const KhatmaScreenOptions& options, const std::shared_ptr<std::vector<ReviewPrompt::ReviewMoment>>& r) {
        std::vector<ProviderOverride> out;
        out.push_back(overrideValue(featureFlagsProvider,
                                    FeatureFlags({{featureKey(Feature::groupKhatma), options.groupReading}})));
        out.push_back(overrideValue(khatmaReviewPromptProvider, ReviewAsker([r](ReviewPrompt::ReviewMoment m) {
                                        // Records the moment and answers false at once. The lambda
                                        // holds its own shared pointer, so the list stays valid
                                        // for as long as the override does.
                                        r->push_back(m);
                                        return QtFuture::makeReadyFuture(false);
                                    })));
        for (const ProviderOverride& o : options.overrides) out.push_back(o);
        return out;
    }
};

}  // namespace norvex::testing
