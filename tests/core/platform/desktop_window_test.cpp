/*
 * Drives DesktopWindow against a fake window, fake screens and a manual clock. Each test fills the
 * preferences, calls setUp, then emits window signals or moves the clock, and compares the
 * recorded calls and the stored preferences. The call lists are compared whole, so both the order
 * and the absence of further calls are part of what is checked. The parsing and formatting of
 * saved bounds are tested first, without a window.
 */
#include "core/platform/desktop_window.h"
#include "fake_window_manager.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using test::FakeScreens;
using test::FakeWindowManager;

// One stored list and the rectangle it has to give; nullopt means the list is refused.
struct BoundsCase {
    const char* name;
    QStringList stored;
    std::optional<QRectF> expected;
};

class ReadSavedBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(ReadSavedBounds, AcceptsOnlyFourNumbersWithinTheLimits) {
    PreferenceStore prefs;
    prefs.setStringList(window_keys::bounds, GetParam().stored);
    EXPECT_EQ(readSavedBounds(prefs), GetParam().expected);
}

// The left edge may lie off screen by up to half the width: with 1280 that is -640, so -641 is
// refused, while -700 passes with a width of 1400. The top may go no higher than -40, and the size
// must be at least 900 by 640. The last argument names each case; gtest takes only letters, digits
// and underscores there, hence names such as leftMinus640Restored.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadSavedBounds,
    ::testing::Values(BoundsCase{"plain", {"100.0", "50.0", "1280.0", "820.0"}, QRectF(100, 50, 1280, 820)},
                      BoundsCase{"leftMinus640Restored", {"-640", "0", "1280", "820"}, QRectF(-640, 0, 1280, 820)},
                      BoundsCase{"leftMinus641Ignored", {"-641", "0", "1280", "820"}, std::nullopt},
                      BoundsCase{"leftMinus700WidthWide", {"-700", "0", "1400", "820"}, QRectF(-700, 0, 1400, 820)},
                      BoundsCase{"topMinus40Restored", {"0", "-40", "1280", "820"}, QRectF(0, -40, 1280, 820)},
                      BoundsCase{"topMinus41Ignored", {"0", "-41", "1280", "820"}, std::nullopt},
                      BoundsCase{"width899", {"0", "0", "899", "820"}, std::nullopt},
                      BoundsCase{"height639", {"0", "0", "900", "639"}, std::nullopt},
                      BoundsCase{"minimumExactly", {"0", "0", "900", "640"}, QRectF(0, 0, 900, 640)},
                      BoundsCase{"threeEntries", {"0", "0", "1280"}, std::nullopt},
                      BoundsCase{"notANumber", {"abc", "0", "1280", "820"}, std::nullopt},
                      BoundsCase{"infinity", {"inf", "0", "1280", "820"}, std::nullopt},
                      BoundsCase{
                          "fractions", {"10.5", "20.25", "1000.75", "700.5"}, QRectF(10.5, 20.25, 1000.75, 700.5)}),
    [](const auto& tpi) { return std::string(tpi.param.name); });

TEST(ReadSavedBoundsStore, NothingStoredOrAnotherTypeIsNone) {
    PreferenceStore prefs;
    EXPECT_EQ(readSavedBounds(prefs), std::nullopt);
    // The same key holding a single string instead of a list must read as nothing stored.
    prefs.setString(window_keys::bounds, QStringLiteral("0,0,1280,820"));
    EXPECT_EQ(readSavedBounds(prefs), std::nullopt);
}

TEST(BoundsTexts, ShortestFormsReadBackExactly) {
    EXPECT_EQ(boundsTexts(QRectF(1280, -40, 1280, 820)), QStringList({"1280.0", "-40.0", "1280.0", "820.0"}));
    // 0.1 + 0.2 differs from the double 0.3 in its last digits and a third has no finite decimal
    // form, so texts rounded to a few places would lose part of these values.
    const QRectF odd(0.1 + 0.2, 1.0 / 3.0, 1000.125, 999.999);
    PreferenceStore prefs;
    prefs.setStringList(window_keys::bounds, boundsTexts(odd));
    EXPECT_EQ(readSavedBounds(prefs), odd);
}

class DesktopWindowTest : public ::testing::Test {
protected:
    // The hooks are static and outlive a test, while those set below capture its local counters by
    // reference. Left in place, they would reach into a dead stack frame in a later test.
    void TearDown() override {
        DesktopWindow::closeHook = nullptr;
        DesktopWindow::minimizeHook = nullptr;
    }
    // The desktop object is a local of each test body, so it is gone before these members, which
    // it was given, are destroyed.
    PreferenceStore prefs;
    FakeWindowManager window;
    FakeScreens screens;
    ManualClock clock{QDateTime(QDate(2026, 1, 1), QTime(9, 0))};
};

TEST_F(DesktopWindowTest, FirstStartOpensTheDefaultSizeCentredAndShows) {
    auto desktop = DesktopWindow::setUp(prefs, false, window, screens, clock);
    EXPECT_EQ(window.options.size, QSizeF(1280, 820));
    EXPECT_TRUE(window.options.center);
    EXPECT_EQ(window.options.minimumSize, QSizeF(900, 640));
    EXPECT_EQ(window.options.title, QStringLiteral("Norvex"));
    // The fake calls the ready callback at once, so show and focus are recorded before
    // preventClose is switched on.
    EXPECT_EQ(window.calls, QStringList({"waitUntilReadyToShow", "show", "focus", "preventClose:on"}));
}

TEST_F(DesktopWindowTest, SavedBoundsAreRestoredThenMaximised) {
    prefs.setStringList(window_keys::bounds, {"100", "60", "1000", "700"});
    prefs.setBool(window_keys::maximized, true);
    auto desktop = DesktopWindow::setUp(prefs, false, window, screens, clock);
    EXPECT_FALSE(window.options.center);
    EXPECT_EQ(window.options.size, QSizeF(1000, 700));
    EXPECT_EQ(window.rect, QRectF(100, 60, 1000, 700));
    // The bounds are set before the window is maximised, and both happen before it is shown.
    EXPECT_EQ(window.calls,
              QStringList({"waitUntilReadyToShow", "setBounds", "maximize", "show", "focus", "preventClose:on"}));
}

TEST_F(DesktopWindowTest, BoundsOnNoCurrentScreenOpenAtTheDefaultSizeCentred) {
    // The one fake screen ends at x = 1920, so a left edge of 2500 lies wholly outside it.
    prefs.setStringList(window_keys::bounds, {"2500", "100", "1000", "700"});  // a monitor that is gone
    auto desktop = DesktopWindow::setUp(prefs, false, window, screens, clock);
    EXPECT_TRUE(window.options.center);
    EXPECT_EQ(window.options.size, QSizeF(1280, 820));
    EXPECT_FALSE(window.calls.contains("setBounds"));
}

TEST_F(DesktopWindowTest, StartedIntoTheTrayIsConfiguredButNeitherShownNorFocused) {
    auto desktop = DesktopWindow::setUp(prefs, true, window, screens, clock);
    EXPECT_EQ(window.calls, QStringList({"waitUntilReadyToShow", "preventClose:on"}));
}

// Each event restarts the wait: the move at 0 ms is followed by a resize at 300 ms, so nothing is
// stored at 799 ms and the bounds appear at 800 ms.
TEST_F(DesktopWindowTest, BoundsAreSavedOnce500MsAfterTheLastMove) {
    auto desktop = DesktopWindow::setUp(prefs, false, window, screens, clock);
    window.rect = QRectF(10, 20, 1000, 700);
    Q_EMIT window.moved();
    clock.advance(300);
    Q_EMIT window.resized();
    clock.advance(499);
    EXPECT_FALSE(prefs.containsKey(window_keys::bounds));
    clock.advance(1);
    EXPECT_EQ(prefs.getStringList(window_keys::bounds), QStringList({"10.0", "20.0", "1000.0", "700.0"}));
}

TEST_F(DesktopWindowTest, MaximisedMinimisedOrFullScreenBoundsAreNotSaved) {
    auto desktop = DesktopWindow::setUp(prefs, false, window, screens, clock);
    // One flag is raised at a time and lowered again, so each state has to block the save by
    // itself.
    for (bool* state : {&window.maximizedState, &window.minimizedState, &window.fullScreen}) {
        *state = true;
        Q_EMIT window.resized();
        clock.advance(500);
        EXPECT_FALSE(prefs.containsKey(window_keys::bounds));
        *state = false;
    }
}

TEST_F(DesktopWindowTest, MaximiseFlagFollowsAndUnmaximiseSavesTheRestoredBounds) {
    auto desktop = DesktopWindow::setUp(prefs, false, window, screens, clock);
    Q_EMIT window.maximized();
    EXPECT_EQ(prefs.getBool(window_keys::maximized), true);
    // The maximised flag is stored as soon as the signal comes, but the bounds still wait 500 ms.
    // The signal is emitted by hand and maximizedState stays false, so the fake counts as a normal
    // window when the save is due.
    window.rect = QRectF(5, 5, 950, 650);
    Q_EMIT window.unmaximized();
    EXPECT_EQ(prefs.getBool(window_keys::maximized), false);
    clock.advance(500);
    EXPECT_EQ(prefs.getStringList(window_keys::bounds), QStringList({"5.0", "5.0", "950.0", "650.0"}));
}

TEST_F(DesktopWindowTest, CloseBeforeTheHooksEndsTheProgramAndHooksTakeOverAfter) {
    auto desktop = DesktopWindow::setUp(prefs, false, window, screens, clock);
    // Drops the calls made by setUp, so the next list holds only what the close request caused.
    window.calls.clear();
    Q_EMIT window.closeRequested();
    // Without a close hook the prevention is lifted first and the window destroyed after it.
    EXPECT_EQ(window.calls, QStringList({"preventClose:off", "destroy"}));

    int closes = 0, minimises = 0;
    DesktopWindow::closeHook = [&] { ++closes; };
    DesktopWindow::minimizeHook = [&] { ++minimises; };
    window.calls.clear();
    Q_EMIT window.closeRequested();
    Q_EMIT window.minimized();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(minimises, 1);
    // Once hooks are set, they alone decide: the window itself gets no call.
    EXPECT_TRUE(window.calls.isEmpty());
}

}  // namespace
}  // namespace norvex
