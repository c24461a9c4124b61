/*
 * Checks how stored desktop preferences turn into a DesktopBackground value, and how
 * DesktopBackgroundRuntime acts on them through a fake window manager and a fake tray. The runtime
 * tests build a container over fresh preferences, start the runtime, then fire the static
 * DesktopWindow hooks or click a tray item by its key, and read back what the fakes recorded.
 */
#include "features/settings/services/desktop_background.h"
#include "../../core/platform/fake_window_manager.h"
#include "core/settings/settings_controller.h"

#include "../../core/settings/settings_test_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

TEST(DesktopBackgroundFromPrefs, StoredChoicesAndThePrayerTrayFallback) {
    PreferenceStore prefs;
    EXPECT_EQ(desktopBackgroundFromPrefs(prefs), (DesktopBackground{CloseAction::ask, false, false}));
    prefs.setString(desktop_keys::close, QStringLiteral("background"));
    prefs.setBool(desktop_keys::login, true);
    prefs.setBool(desktop_keys::minimize, true);
    EXPECT_EQ(desktopBackgroundFromPrefs(prefs), (DesktopBackground{CloseAction::background, true, true}));
    // An unknown stored word reads as ask, the same result as an absent key; the earlier
    // "background" does not linger.
    prefs.setString(desktop_keys::close, QStringLiteral("nonsense"));
    EXPECT_EQ(desktopBackgroundFromPrefs(prefs).closeAction, CloseAction::ask);
}

class DesktopBackgroundRuntimeTest : public ::testing::Test {
protected:
    // The hooks are static while each runtime is a local of its test body, so they are emptied
    // here before the next test starts.
    void TearDown() override {
        DesktopWindow::closeHook = nullptr;
        DesktopWindow::minimizeHook = nullptr;
    }
    std::unique_ptr<ProviderContainer> containerWith(const QString& closeAction, bool minimise) {
        auto prefs = std::make_shared<PreferenceStore>();
        prefs->setString(desktop_keys::close, closeAction);
        prefs->setBool(desktop_keys::minimize, minimise);
        return std::make_unique<ProviderContainer>(
            std::vector<ProviderOverride>{overrideValue(sharedPreferencesProvider, prefs),
                                          overrideValue(themeRegistryProvider, norvex::testing::standardRegistry())});
    }
    test::FakeWindowManager window;
    test::FakeTray tray;
};

TEST_F(DesktopBackgroundRuntimeTest, BackgroundHidesToTheTrayAndQuitDestroys) {
    auto container = containerWith(QStringLiteral("background"), false);
    DesktopBackgroundRuntime runtime(*container, window, tray);
    runtime.start();
    EXPECT_TRUE(tray.shown);
    EXPECT_EQ(tray.toolTip, QStringLiteral("نورفكس"));
    // The tray's menu is the adhan tray's: it can stop the adhan.
    EXPECT_EQ(tray.menu, (QList<TrayMenuItem>{{QStringLiteral("show"), QStringLiteral("فتح نورفكس")},
                                              {QStringLiteral("stop"), QStringLiteral("إيقاف الأذان")},
                                              {},
                                              {QStringLiteral("quit"), QStringLiteral("إنهاء")}}));
    window.visible = true;
    DesktopWindow::closeHook();
    EXPECT_FALSE(window.visible);
    EXPECT_TRUE(tray.shown);
    EXPECT_FALSE(window.calls.contains("destroy"));
    // Quit overrides the hide-to-tray choice: the close action is still "background", yet the
    // window is destroyed and the tray icon goes.
    tray.click(QStringLiteral("quit"));
    EXPECT_TRUE(runtime.quitting());
    EXPECT_FALSE(tray.shown);
    EXPECT_TRUE(window.calls.contains("destroy"));
}

TEST_F(DesktopBackgroundRuntimeTest, QuitActionRemovesTheTrayAndMinimiseFollowsItsChoice) {
    auto container = containerWith(QStringLiteral("quit"), true);
    DesktopBackgroundRuntime runtime(*container, window, tray);
    runtime.start();
    window.visible = true;
    // Minimising has its own preference, so it hides to the tray even though the close action is
    // "quit".
    DesktopWindow::minimizeHook();
    EXPECT_FALSE(window.visible);
    EXPECT_TRUE(tray.shown);
    DesktopWindow::closeHook();
    // Only the last two entries are compared, so whatever the minimise step recorded does not
    // count. Close prevention has to be off before the destroy call.
    EXPECT_EQ(window.calls.mid(window.calls.size() - 2), QStringList({"preventClose:off", "destroy"}));
}

TEST_F(DesktopBackgroundRuntimeTest, TrayShowBringsTheWindowForward) {
    auto container = containerWith(QStringLiteral("background"), false);
    DesktopBackgroundRuntime runtime(*container, window, tray);
    runtime.start();
    window.minimizedState = true;
    tray.click(QStringLiteral("show"));
    // The whole list is compared, so start() must not have recorded a window call of its own, and
    // a minimised window is restored before it is shown and focused.
    EXPECT_EQ(window.calls, QStringList({"restore", "show", "focus"}));
}

}  // namespace
}  // namespace norvex
