/*
 * Checks the desktop side of the prayer feature by putting a recording tray and a fake window
 * manager in place of the system's. Calls from PrayerDesktop end up in the fields of the fakes,
 * while click() and press() send signals the other way, as a user's action would. The last test is
 * separate: it covers reading the Windows theme from the output of a registry query, with no query
 * run.
 */
#include "features/prayer/services/prayer_desktop.h"

#include "../../../core/platform/fake_window_manager.h"
#include "features/prayer/services/prayer_native.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

// A tray that records every call and can refuse to show.
class RecordingTray final : public TrayIcon {
public:
    bool available = true;
    bool shown = false;
    // Counted apart from the shown flag, because a second show() would leave that flag as it was
    // and go unnoticed.
    int shows = 0;
    QString icon;
    QString toolTip;
    QList<TrayMenuItem> menu;
    bool isAvailable() const override { return available; }
    void setToolTip(const QString& t) override { toolTip = t; }
    void setIcon(const QString& path) override { icon = path; }
    void setMenu(const QList<TrayMenuItem>& items) override { menu = items; }
    void show() override {
        ++shows;
        shown = true;
    }
    void remove() override { shown = false; }
    bool isShown() const override { return shown; }
    void click(const QString& key) { Q_EMIT menuItemActivated(key); }
    void press() { Q_EMIT activated(); }
};

class PrayerDesktopTest : public ::testing::Test {
protected:
    // The object is built straight into the caller's variable, with no move. The callbacks stand
    // for quitting, the theme and asset paths, where the key "assets/x" becomes "/app/assets/x".
    PrayerDesktop make(bool light = false) {
        return PrayerDesktop(
            tray, native, window, [this] { ++quits; }, [light] { return light; },
            [](const QString& key) { return u"/app/"_s + key; });
    }
    // The fakes belong to the fixture, so they outlive a PrayerDesktop made inside a test.
    RecordingTray tray;
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC)};
    PrayerNative native{clock};
    test::FakeWindowManager window;
    int quits = 0;
};

TEST_F(PrayerDesktopTest, ShowingTwiceShowsOnceAndAFailedAttemptIsTriedAgain) {
    PrayerDesktop desktop = make();
    tray.available = false;
    // The refused attempt must not be remembered as shown, or the next setTray(true) would be
    // taken for a repeat and the icon would never appear.
    desktop.setTray(true);
    EXPECT_FALSE(desktop.shown());
    EXPECT_EQ(tray.shows, 0);
    tray.available = true;
    desktop.setTray(true);
    // The repeat does nothing: the count below stays at one.
    desktop.setTray(true);
    EXPECT_TRUE(desktop.shown());
    EXPECT_EQ(tray.shows, 1);
    EXPECT_EQ(tray.toolTip, u"Norvex"_s);
    desktop.setTray(false);
    EXPECT_FALSE(tray.shown);
    // Still the tray's listener while the icon is away.
    EXPECT_TRUE(desktop.listening());
}

TEST_F(PrayerDesktopTest, TheMenuHasItsFourItemsInOrderAndEachAnswers) {
    PrayerDesktop desktop = make();
    desktop.setLabels({.quit = u"Quit"_s, .show = u"Open Norvex"_s, .stop = u"Stop the adhan"_s});
    desktop.setTray(true);
    // The third item has neither key nor label and stands between the actions and quit.
    EXPECT_EQ(tray.menu,
              (QList<TrayMenuItem>{
                  {u"show"_s, u"Open Norvex"_s}, {u"stop"_s, u"Stop the adhan"_s}, {}, {u"quit"_s, u"Quit"_s}}));
    desktop.setLabels({.quit = u"إنهاء"_s, .show = u"فتح نورفكس"_s, .stop = u"إيقاف الأذان"_s});
    // Follows the new labels so that a menu already on the tray is filled again in the other
    // language.
    desktop.refreshMenu();
    EXPECT_EQ(tray.menu[1].label, u"إيقاف الأذان"_s);

    window.minimizedState = true;
    tray.press();
    // The order counts: a minimised window is restored before it is shown and focused.
    EXPECT_EQ(window.calls, QStringList({"restore", "show", "focus"}));
    tray.click(u"show"_s);
    // Three calls came from the press and only two from this click, since the window is no longer
    // minimised and needs no restoring.
    EXPECT_EQ(window.calls.size(), 5);
    tray.click(u"stop"_s);
    // Stopping from the menu goes through PrayerNative, which notes the time of the stop. It must
    // not quit the program.
    EXPECT_EQ(native.lastStop(), clock.now());
    EXPECT_EQ(quits, 0);
    tray.click(u"quit"_s);
    EXPECT_EQ(quits, 1);
}

TEST_F(PrayerDesktopTest, TheIconFollowsTheThemeWhenShown) {
    for (const bool light : {true, false}) {
        PrayerDesktop desktop = make(light);
        desktop.setTray(true);
        EXPECT_EQ(tray.icon, light ? u"/app/assets/prayer/tray_light.ico"_s : u"/app/assets/prayer/tray_dark.ico"_s);
        // Takes the icon away before this round's object is destroyed, so the next round starts
        // with a hidden tray.
        desktop.setTray(false);
    }
}

TEST(PrayerDesktopThemeTest, TheRegistryAnswerIsReadByItsPattern) {
    const QString head =
        u"\r\nHKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize\r\n"
        u"    SystemUsesLightTheme    REG_DWORD    "_s;
    struct Case {
        QString output;
        bool light;
    };
    // The number has to be matched as a whole. "0x00000001" is light in spite of its leading
    // zeros, "0x10" is dark although it begins with "0x1", and empty output counts as dark.
    const Case cases[] = {
        {head + u"0x1\r\n\r\n"_s, true},
        {head + u"0x00000001\r\n"_s, true},
        {head + u"0x0\r\n"_s, false},
        {head + u"0x10\r\n"_s, false},
        {QString(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(systemUsesLightTheme(c.output), c.light) << c.output.toStdString();
    EXPECT_EQ(kThemeQueryProgram, u"reg"_s);
    EXPECT_EQ(themeQueryArguments(),
              (QStringList{u"query"_s, u"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"_s,
                           u"/v"_s, u"SystemUsesLightTheme"_s}));
}

}  // namespace
}  // namespace norvex
