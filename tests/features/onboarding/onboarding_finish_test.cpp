/*
 * Finishes the first run, mostly by clicking the real frame's buttons, and checks what is left
 * behind: the stored flags, the place the router ends at and the release of the router's ready
 * signal. The work goes on after the click, so the tests wait with finishedAt before they look at
 * results. One test calls finishOnboarding on a bare container instead, so that it can delete the
 * screen while the work is under way. The later tests cover the desktop shortcut, a store that
 * cannot save and step routes opened after the run.
 */
#include "core/async/future_utils.h"
#include "core/platform/desktop_shortcut.h"
#include "core/platform/method_channel.h"
#include "core/ui/kit/kit_button.h"
#include "features/onboarding/presentation/onboarding_frame.h"

#include <QFile>
#include <QPointer>

#include "../../core/settings/settings_test_support.h"
#include "onboarding_test_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::OnboardingHarness;
using testing::OnboardingOptions;

// Read straight from the store, so the tests see what was written there and not only the
// controller's state.
const QString kDone = QStringLiteral("settings.onboardingDone");
const QString kWhatsNew = QStringLiteral("app.whatsNewSeen");

// Runs the event loop until the router reports the location, for at most 5000 ms. False means the
// time ran out, so callers assert the result before they check anything that follows from
// arriving.
bool finishedAt(OnboardingHarness& h, const QString& location) {
    return testing::spinUntil([&] { return h.location() == location; }, 5000);
}

TEST(OnboardingFinish, SkipAllOnTheFirstStepMarksTheRunDoneAndGoesHome) {
    OnboardingHarness h;
    // Nothing is marked done in a fresh store, so asking for home lands on the first step.
    h.go(QStringLiteral("/"));
    ASSERT_EQ(h.location(), QStringLiteral("/onboarding/language"));
    ASSERT_NE(h.frame(), nullptr);
    h.frame()->skipAllButton()->click();
    ASSERT_TRUE(finishedAt(h, QStringLiteral("/")));
    EXPECT_TRUE(h.settings().state().onboardingDone);
    EXPECT_EQ(h.prefs->getBool(kDone), true);
    EXPECT_EQ(h.prefs->getString(kWhatsNew), QStringLiteral("build-42b"));
    EXPECT_TRUE(h.container->read(appRouterReadyProvider).isCompleted());
}

TEST(OnboardingFinish, AnEditionWhosePagesAreMissingLeadsToItsDownload) {
    // The harness puts its pack root in a fresh temporary folder, so the edition chosen next has
    // no pages there.
    OnboardingHarness h;
    (void)h.settings().setEdition(MushafEdition::shamarly);
    h.go(QStringLiteral("/onboarding/tasmee"));
    ASSERT_NE(h.frame(), nullptr);
    h.frame()->primaryButton()->click();
    ASSERT_TRUE(finishedAt(h, QStringLiteral("/mushaf/download")));
    EXPECT_TRUE(h.container->read(appRouterReadyProvider).isCompleted());
}

TEST(OnboardingFinish, AScreenGoneWhenTheSettingsAreStoredEndsThere) {
    // Declared first so that it is destroyed last, after the container and the store whose file
    // lies in it.
    QTemporaryDir dir;
    std::shared_ptr<PreferenceStore> prefs = PreferenceStore::open(dir.filePath(QStringLiteral("prefs.json")));
    ProviderContainer container({overrideValue(sharedPreferencesProvider, prefs),
                                 overrideValue(themeRegistryProvider, testing::standardRegistry()),
                                 overrideValue(packRootProvider, dir.filePath(QStringLiteral("root")))});
    auto* screen = new QWidget;
    QFuture<void> finished = finishOnboarding(screen, container);
    delete screen;  // before the write lands on disk
    // The future must finish even though the widget it was started for no longer exists.
    ASSERT_TRUE(testing::spinUntil([&] { return finished.isFinished(); }));
    prefs->flush();
    // Gives a late navigation or release time to show up; without the wait the two last checks
    // could pass too early.
    testing::spinFor(20);
    EXPECT_TRUE(container.read(settingsProvider).state().onboardingDone);
    EXPECT_EQ(prefs->getBool(kDone), true);
    // The settings are stored, but the router has not moved and was not released, since both
    // belong to a screen that is gone.
    EXPECT_EQ(container.read(appRouterProvider)->location(), QStringLiteral("/splash"));
    EXPECT_FALSE(container.read(appRouterReadyProvider).isCompleted());
}

TEST(OnboardingFinish, FinishingTwiceGoesToTheSamePlaceAndReleasesTheRouterOnce) {
    OnboardingHarness h;
    h.go(QStringLiteral("/onboarding/tasmee"));
    ASSERT_NE(h.frame(), nullptr);
    int releases = 0;
    QObject::connect(&h.container->read(appRouterReadyProvider), &RouterReady::changed, [&] { ++releases; });
    OnboardingFrame* frame = h.frame();
    frame->primaryButton()->click();
    frame->skipAllButton()->click();  // the frame is still there until the event loop runs
    ASSERT_TRUE(finishedAt(h, QStringLiteral("/")));
    // Leaves time for the second click's work to end, so that a second release would be counted.
    testing::spinFor(50);
    EXPECT_EQ(h.location(), QStringLiteral("/"));
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(h.prefs->getString(kWhatsNew), QStringLiteral("build-42b"));
}

TEST(OnboardingFinish, TheShortcutIsAskedForOnlyWhenOfferedAndWanted) {
    // The name passed on follows the language, and an empty list means the channel was not called.
    // In the last row the shortcut is offered, but the click on the box clears it, so nothing is
    // asked for.
    const struct {
        bool offered;
        bool cleared;
        LanguageSetting language;
        QStringList expected;
    } cases[] = {
        {false, false, LanguageSetting::en, {}},
        {true, false, LanguageSetting::en, {QStringLiteral("Norvex")}},
        {true, false, LanguageSetting::ar, {QStringLiteral("نورفكس")}},
        {true, true, LanguageSetting::en, {}},
    };
    for (const auto& c : cases) {
        // Declared before the harness, whose DesktopShortcut keeps a pointer to it, so it outlives
        // the harness.
        MethodChannelMessenger messenger;
        QStringList names;
        messenger.setHandler(kDesktopShortcutChannel, [&](const QString&, const QVariant& args) {
            names << args.toMap().value(QStringLiteral("name")).toString();
            return readyFuture(QVariant(true));
        });
        OnboardingHarness h({.language = c.language,
                             .overrides = {overrideValue(desktopShortcutAtFirstRunProvider, c.offered),
                                           overrideValue(desktopShortcutProvider, DesktopShortcut(&messenger))}});
        h.go(QStringLiteral("/onboarding/tasmee"));
        ASSERT_NE(h.frame(), nullptr);
        if (c.cleared) h.frame()->shortcutBox()->click();
        h.frame()->primaryButton()->click();
        ASSERT_TRUE(finishedAt(h, QStringLiteral("/")));
        // Comparing whole lists also proves the count: one name means exactly one request.
        EXPECT_EQ(names, c.expected) << c.offered << c.cleared;
    }
}

// At namespace scope because a Qt message handler is a plain function pointer and cannot capture a
// local list.
QStringList warnings;
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) warnings << message;
}

TEST(OnboardingFinish, AStoreThatCannotSaveStillLeadsHome) {
    QTemporaryDir dir;
    // The store's folder would have to be inside a regular file: every save fails.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    OnboardingHarness h({.prefs = PreferenceStore::open(blocker + QStringLiteral("/prefs.json"))});
    h.go(QStringLiteral("/onboarding/language"));
    ASSERT_NE(h.frame(), nullptr);
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    h.frame()->skipAllButton()->click();
    const bool home = finishedAt(h, QStringLiteral("/"));
    // Put back before the next ASSERT, which leaves the test at once when it fails and would keep
    // the recorder installed for later tests. That is why the result is held in a variable first.
    qInstallMessageHandler(previous);
    ASSERT_TRUE(home);
    // The state in memory counts as done although nothing could be saved, so the user is not held
    // in the first run.
    EXPECT_TRUE(h.settings().state().onboardingDone);
    EXPECT_TRUE(h.container->read(appRouterReadyProvider).isCompleted());
    ASSERT_FALSE(warnings.isEmpty());
    // The reason between the brackets is left open; just the opening words and the closing bracket
    // are fixed.
    EXPECT_TRUE(warnings.last().startsWith(QStringLiteral("onboarding: settings not saved (")))
        << warnings.last().toStdString();
    EXPECT_TRUE(warnings.last().endsWith(QStringLiteral(")")));
}

TEST(OnboardingFinish, AStepRouteAfterTheFirstRunLeadsHome) {
    OnboardingHarness h;
    (void)h.settings().completeOnboarding();
    for (const QString& route : {QStringLiteral("/onboarding/pageTurn"), QStringLiteral("/onboarding/language")}) {
        // The flag is set, so a step route is turned into home and the page there holds no step
        // screen.
        h.go(route);
        EXPECT_EQ(h.location(), QStringLiteral("/"));
        EXPECT_EQ(h.screen(), nullptr);
    }
}

}  // namespace
}  // namespace norvex
