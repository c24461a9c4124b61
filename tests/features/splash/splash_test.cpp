/*
 * Covers the splash from its rules to the live screen. The rules decide from the onboarding state,
 * a waiting launch target and the stored day whether the splash is shown and whether today is
 * recorded. The screen tests run on a manual clock and check when the screen leaves, where the
 * router then stands and whether the router has been released. Preferences and container belong to
 * the fixture, so a second screen in the same test sees the day that the first one stored.
 */
#include "core/router/router_providers.h"
#include "core/settings/settings_controller.h"
#include "features/splash/splash_rules.h"
#include "features/splash/splash_screen.h"

#include <QCoreApplication>

#include "../../core/settings/settings_test_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

TEST(SplashRules, OnceADayAfterTheFirstRunAndAlwaysDuringIt) {
    const QDate today(2026, 5, 4);
    // Arguments are onboarding finished, launch target waiting, last day shown and today; the
    // result is show and record the day. Until onboarding is finished the splash shows even with a
    // target or today's key, and no day is recorded. Afterwards a target suppresses it, even on a
    // day when it has not been shown yet.
    EXPECT_EQ(decideSplashStart(false, false, std::nullopt, today), (SplashStart{true, false}));
    EXPECT_EQ(decideSplashStart(false, true, QStringLiteral("2026-05-04"), today), (SplashStart{true, false}));
    EXPECT_EQ(decideSplashStart(true, false, std::nullopt, today), (SplashStart{true, true}));
    EXPECT_EQ(decideSplashStart(true, false, QStringLiteral("2026-05-03"), today), (SplashStart{true, true}));
    EXPECT_EQ(decideSplashStart(true, false, QStringLiteral("2026-05-04"), today), (SplashStart{false, false}));
    EXPECT_EQ(decideSplashStart(true, true, QStringLiteral("2026-05-03"), today), (SplashStart{false, false}));
    EXPECT_EQ(dayKeyOf(QDate(2026, 1, 9)), QStringLiteral("2026-01-09"));
}

TEST(SplashRules, PhasesAndTheSweepFollowTheReadingDirection) {
    const SplashPhases start = splashPhasesAt(0), end = splashPhasesAt(1);
    EXPECT_EQ(start.reveal, 0);
    EXPECT_EQ(start.caption, 0);
    EXPECT_DOUBLE_EQ(end.reveal, 1);
    EXPECT_DOUBLE_EQ(end.shine, 1);
    EXPECT_DOUBLE_EQ(end.caption, 1);
    EXPECT_EQ(splashPhasesAt(0.45).caption, 0);
    EXPECT_DOUBLE_EQ(splashPhasesAt(0.7).reveal, 1);
    // The sweep starts and ends 0.2 outside the range from 0 to 1. With the second argument true
    // the same two ends are swapped.
    EXPECT_DOUBLE_EQ(shinePosition(0, false), -0.2);
    EXPECT_DOUBLE_EQ(shinePosition(1, false), 1.2);
    EXPECT_DOUBLE_EQ(shinePosition(0, true), 1.2);
    EXPECT_DOUBLE_EQ(shinePosition(1, true), -0.2);
}

class SplashScreenTest : public ::testing::Test {
protected:
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    ProviderContainer container{{overrideValue(sharedPreferencesProvider, prefs),
                                 overrideValue(themeRegistryProvider, norvex::testing::standardRegistry())}};
    // Time moves when a test calls advance(), so the limits below are exact and need no real
    // waiting.
    ManualClock clock{QDateTime(QDate(2026, 5, 4), QTime(8, 0))};

    void finishOnboarding() { (void)container.read(settingsProvider).completeOnboarding(); }
    AppRouter& router() { return *container.read(appRouterProvider); }
    std::unique_ptr<SplashScreen> show() {
        auto splash = std::make_unique<SplashScreen>(container, 900, clock);
        splash->resize(800, 600);
        splash->show();
        return splash;
    }
};

TEST_F(SplashScreenTest, FirstRunShowsLeavesAfter960MsAndKeepsTheRouterWaiting) {
    auto splash = show();
    EXPECT_TRUE(splash->shown());
    EXPECT_FALSE(prefs->containsKey(kSplashShownDayKey));
    // Stopping at 959 ms and then adding one pins the limit from both sides.
    clock.advance(959);
    EXPECT_FALSE(splash->left());
    clock.advance(1);
    EXPECT_TRUE(splash->left());
    EXPECT_EQ(router().stack().last().match.matchedPath, QStringLiteral("/onboarding/language"));
    EXPECT_FALSE(container.read(appRouterReadyProvider).isCompleted());
}

TEST_F(SplashScreenTest, ShownOnceADayThenLeavesAtOnceReleasingTheRouter) {
    finishOnboarding();
    {
        // The inner scope destroys the first screen, so the second one below meets just what was
        // left in the store and the container.
        auto splash = show();
        EXPECT_TRUE(splash->shown());
        EXPECT_EQ(prefs->getString(kSplashShownDayKey), QStringLiteral("2026-05-04"));
        clock.advance(960);
        EXPECT_TRUE(container.read(appRouterReadyProvider).isCompleted());
    }
    clock.advance(3 * 3600 * 1000);  // later the same day
    auto again = show();
    EXPECT_FALSE(again->shown());
    // The clock is not advanced here: processing events is enough for a screen that is not shown
    // to leave.
    QCoreApplication::processEvents();
    EXPECT_TRUE(again->left());
    EXPECT_EQ(router().location(), QStringLiteral("/"));
}

TEST_F(SplashScreenTest, ALinkArrivingDuringTheAnimationEndsItAtOnce) {
    finishOnboarding();
    auto splash = show();
    ASSERT_TRUE(splash->shown());
    container.read(launchTargetProvider).set(true);
    // Neither the clock nor the event loop has moved since the target was set, so the screen must
    // leave within that call.
    EXPECT_TRUE(splash->left());
    EXPECT_TRUE(container.read(appRouterReadyProvider).isCompleted());
}

TEST_F(SplashScreenTest, ALaunchTargetAlreadySetSkipsTheAnimation) {
    finishOnboarding();
    container.read(launchTargetProvider).set(true);
    auto splash = show();
    EXPECT_FALSE(splash->shown());
    // A skipped splash does not use up the day, so a later start without a target can still show
    // it.
    EXPECT_FALSE(prefs->containsKey(kSplashShownDayKey));
}

}  // namespace
}  // namespace norvex
