/*
 * Tests the sync page at three depths: the full screen built by the registry over a provider
 * container, the bare view built from a hand-written state, and the functions that write the date
 * text. The full screen ends up with sync unsupported here, so the enabled and busy states are
 * reached by passing a state and callbacks straight to the view builder. Widgets are found by
 * object name, and most wording is checked in both English and Arabic.
 */
#include "features/sync/presentation/sync_screen.h"

#include "core/db/user/user_database.h"
#include "core/prefs/preference_store.h"
#include "core/router/screen_registry.h"
#include "core/settings/settings_test_support.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/look_theme_scope.h"
#include "features/sync/presentation/sync_view.h"
#include "features/sync/services/cloud_sync_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"
#include "support/await_future.h"

#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::spinUntil;

const AppLocalizations& l10nOf(bool arabic) {
    return lookupAppLocalizations(arabic ? AppLocale::ar : AppLocale::en);
}

// findChildren walks the whole subtree, so labels nested deep in the page are collected too,
// whether or not they are visible.
QStringList labelTexts(const QWidget* widget) {
    QStringList texts;
    for (const KitLabel* label : widget->findChildren<KitLabel*>()) texts << label->text();
    return texts;
}

// Members are destroyed in reverse order, so the window and its widgets go while the container
// they read from still exists, and the temporary directory goes last, after the database object
// that uses a path in it. Keep that order when adding members.
struct SyncHarness {
    QTemporaryDir dir;
    std::shared_ptr<UserDatabase> user = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir.path()));
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    std::unique_ptr<ProviderContainer> container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        overrideValue(sharedPreferencesProvider, prefs), overrideValue(userDatabaseProvider, user),
        overrideValue(themeRegistryProvider, testing::standardRegistry())});
    std::unique_ptr<QWidget> window;

    // Registers the screen, then builds it by name as the router would. The returned pointer
    // belongs to the widget tree under window, so it is usable only while the harness lives.
    SyncScreen* open(bool arabic) {
        registerSyncScreen();
        window = test::kitWindow({.arabic = arabic, .size = {800, 900}});
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        RouteMatch match;
        match.screen = QStringLiteral("SyncScreen");
        auto* screen = qobject_cast<SyncScreen*>(ScreenRegistry::build(match, *container));
        // ASSERT macros need a function that returns void, so this one has to use EXPECT.
        EXPECT_NE(screen, nullptr);
        column->addWidget(new LookTheme(screen));
        window->show();
        // The content is not there as soon as show() returns, so the event loop runs until the
        // screen reports itself built. The short extra spin lets remaining events settle before a
        // test looks up children.
        EXPECT_TRUE(spinUntil([screen] { return screen->isBuilt(); }));
        testing::spinFor(20);
        return screen;
    }
};

TEST(SyncScreen, FirstShowMarksSyncUnsupportedAndOffersNoSwitchToTurnOn) {
    for (const bool arabic : {false, true}) {
        // A last sync time is stored before the screen opens. Its line being absent further down
        // is therefore due to sync being off, not to there being no time to show.
        SyncHarness h;
        (void)h.prefs->setInt(sync_keys::lastSync, 1'767'225'600'000);
        SyncScreen* screen = h.open(arabic);
        const CloudSyncState& state = h.container->read(cloudSyncProvider).state();
        EXPECT_EQ(state.unavailable, CloudUnavailable::unsupported);
        EXPECT_FALSE(state.enabled);

        auto* toggle = screen->findChild<KitSwitch*>(sync_view_names::toggle);
        ASSERT_NE(toggle, nullptr);
        EXPECT_FALSE(toggle->isChecked());
        EXPECT_FALSE(toggle->isEnabled());
        // Clicking the disabled switch must change nothing. The spin gives a queued handler the
        // chance to run before the state is read again.
        toggle->click();
        testing::spinFor(10);
        EXPECT_FALSE(h.container->read(cloudSyncProvider).state().enabled);
        // Off: neither the last sync (even one stored) nor "Sync now".
        EXPECT_EQ(screen->findChild<QWidget*>(sync_view_names::last), nullptr);
        EXPECT_EQ(screen->findChild<QWidget*>(sync_view_names::syncNow), nullptr);

        const QStringList texts = labelTexts(screen);
        EXPECT_TRUE(
            texts.contains(arabic ? QStringLiteral("مزامنة بين أجهزتي") : QStringLiteral("Sync between my devices")));
        EXPECT_TRUE(texts.contains(arabic ? QStringLiteral("المزامنة غير متاحة على هذا الجهاز.")
                                          : QStringLiteral("Sync is not available on this device.")));
        auto* synced = screen->findChild<KitLabel*>(sync_view_names::whatIsSynced);
        auto* privacy = screen->findChild<KitLabel*>(sync_view_names::privacy);
        ASSERT_NE(synced, nullptr);
        ASSERT_NE(privacy, nullptr);
        EXPECT_TRUE(synced->text().startsWith(arabic ? QStringLiteral("يُزامَن: ") : QStringLiteral("Synced: ")));
        EXPECT_TRUE(privacy->text().startsWith(arabic ? QStringLiteral("تبقى البيانات") : QStringLiteral("The data")));
        auto* bar = screen->findChild<LookTopBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(screen->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
    }
}

TEST(SyncScreen, WhileOnTheViewShowsTheLastSyncAndSyncNowAndTheSwitchTurnsItOff) {
    const QDateTime last(QDate(2024, 3, 14), QTime(15, 7), Qt::LocalTime);
    for (const bool arabic : {false, true}) {
        const AppLocalizations& l10n = l10nOf(arabic);
        // Becomes true only if the callback is called with false; a call with true would leave it
        // unset and fail the check.
        bool turnedOff = false;
        int syncs = 0;
        const SyncViewCallbacks callbacks{.toggle = [&](bool on) { turnedOff = !on; }, .syncNow = [&] { ++syncs; }};
        // The view has no parent, so the unique_ptr owns it. It is declared after the locals its
        // callbacks capture by reference and so is destroyed before them.
        std::unique_ptr<QWidget> view(buildSyncView({.enabled = true, .busy = false, .last = last}, callbacks, l10n));
        auto* line = view->findChild<KitLabel*>(sync_view_names::last);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), lastSyncLine(l10n, last));
        EXPECT_EQ(line->accessibleName(), line->text());
        auto* toggle = view->findChild<KitSwitch*>(sync_view_names::toggle);
        ASSERT_TRUE(toggle->isEnabled());
        // The state was fixed when the view was built, so this click only calls the callback. The
        // sync button stays in place and can still be clicked next.
        toggle->click();
        EXPECT_TRUE(turnedOff);
        view->findChild<KitButton*>(sync_view_names::syncNow)->click();
        EXPECT_EQ(syncs, 1);

        // Busy: nothing reacts; never synced: says so.
        view.reset(buildSyncView({.enabled = true, .busy = true, .last = std::nullopt}, callbacks, l10n));
        // The reset deleted the first view, so line and toggle no longer point at anything and the
        // widgets are looked up afresh.
        EXPECT_FALSE(view->findChild<KitSwitch*>(sync_view_names::toggle)->isEnabled());
        EXPECT_FALSE(view->findChild<KitButton*>(sync_view_names::syncNow)->isEnabled());
        EXPECT_EQ(view->findChild<KitLabel*>(sync_view_names::last)->text(),
                  arabic ? QStringLiteral("لم تتم المزامنة بعد") : QStringLiteral("Not synced yet"));
    }
}

TEST(SyncScreen, TheLastSyncIsWrittenInTheSharedDateAndTimeFormat) {
    const QDateTime last(QDate(2024, 3, 14), QTime(15, 7), Qt::LocalTime);
    // 15:07 becomes 3:07 PM, with a narrow no-break space (U+202F) before PM; an ordinary space
    // there would not match.
    EXPECT_EQ(lastSyncLine(l10nOf(false), last), QStringLiteral("Last synced: Mar 14, 2024, 3:07\u202FPM"));
    EXPECT_EQ(lastSyncLine(l10nOf(true), last), QStringLiteral("آخر مزامنة: ١٤ مارس ٢٠٢٤، ٣:٠٧ م"));
    // The moment is written in its own zone.
    const QDateTime utc(QDate(2024, 3, 14), QTime(23, 30), Qt::UTC);
    // Riyadh is three hours ahead of UTC, so 23:30 on the 14th is 2:30 on the 15th: the date has
    // to move along with the hour.
    EXPECT_EQ(dateTimeText(l10nOf(false), utc.toTimeZone(QTimeZone("Asia/Riyadh"))),
              QStringLiteral("Mar 15, 2024, 2:30\u202FAM"));
    // A default QDateTime is invalid and gives empty text rather than a placeholder.
    EXPECT_TRUE(dateTimeText(l10nOf(false), QDateTime()).isEmpty());
}

}  // namespace
}  // namespace norvex
