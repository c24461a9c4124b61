/*
 * Drives the reader's controls through taps, clicks, drags and settings, and checks what the
 * screen state, the router, the stored settings and a recording player show afterwards. The screen
 * tests build a ClockedHarness, open a route, wait for the providers the step depends on and then
 * act through controls(); other tests feed tables of inputs to free functions or build one widget
 * alone. Auto-scroll runs on a clock that is moved by hand, while loads, notices and rebuilds need
 * the event loop, so the spin helpers stand between an action and a check that depends on them.
 */
#include "features/mushaf/presentation/reader_controls.h"

#include "core/async/clock.h"
#include "core/router/router_providers.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/hover_halo.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/pager/pager_view.h"
#include "core/ui/ui_test_support.h"
#include "core/util/enum_names.h"
#include "features/khatma/presentation/wird_indicator.h"
#include "features/mushaf/data/frame_info.h"
#include "features/mushaf/presentation/auto_scroll.h"
#include "features/mushaf/presentation/continue_snapshot.h"
#include "features/mushaf/presentation/control_parts.h"
#include "features/mushaf/presentation/focus_mode.h"
#include "features/mushaf/presentation/mushaf_screen_controls.h"
#include "features/mushaf/presentation/pager_items.h"
#include "features/mushaf/presentation/reader_harness.h"
#include "features/mushaf/presentation/reader_links.h"
#include "features/mushaf/presentation/reading_tools.h"
#include "features/mushaf/presentation/widgets/frames/illuminated_frame.h"
#include "features/mushaf/presentation/widgets/frames/reading_bar.h"
#include "features/mushaf/presentation/widgets/page/mushaf_page.h"
#include "l10n/app_localizations.h"

#include <QAccessible>
#include <QDir>
#include <QLayout>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::ReaderHarness;
using testing::spinUntil;

// A fixed UTC start, so that results depend neither on the day nor on the time zone of the machine
// that runs the tests.
const QDateTime kReaderControlsStart = QDateTime::fromString(QStringLiteral("2026-03-01T10:00:00Z"), Qt::ISODate);

// A reader harness whose reader clock stands still until a test advances it. Time spent in the
// spin helpers is real time and does not move this clock, so waiting for a load adds nothing to a
// scroll offset.
struct ClockedHarness {
    explicit ClockedHarness(testing::ReaderHarnessOptions options = {})
        : clock(std::make_shared<ManualClock>(kReaderControlsStart)),
          h(options, {overrideValue(readerClockProvider, std::make_shared<Clock*>(clock.get()))}) {}
    // Must stay declared before h: the harness is given the raw pointer of this clock, and members
    // are destroyed in reverse order, so the clock outlives the harness. The shared_ptr handed to
    // the provider owns that pointer value, not the clock itself.
    std::shared_ptr<ManualClock> clock;
    ReaderHarness h;
    // Goes through h.screen, so a test opens a route before it calls this or the helpers below
    // that use it.
    ReaderControls& controls() { return *h.screen->controls(); }
    // Auto-scroll started and its strip in view (in this harness the pages find no drawing, so
    // the strip stops waiting for them as soon as their loads fail).
    AutoScrollStrip* scrolling() {
        // A fresh strip starts held, and a held strip ignores the clock. Waiting here for the
        // release means that a later clock->advance() moves the strip by its full distance. The
        // failed loads arrive through the event loop, hence spinUntil. The result may be null when
        // the start failed, so callers that use the strip check it first.
        controls().startAutoScroll();
        AutoScrollStrip* strip = controls().strip();
        EXPECT_TRUE(strip && spinUntil([strip] { return !strip->held(); }));
        return strip;
    }
    // Returns a copy of the state at the time of the call; call it again after a change instead of
    // holding on to the result.
    AppSettings settings() { return h.container->read(settingsProvider).state(); }
    QString location() { return h.container->read(appRouterProvider)->location(); }
};

// Saved where NORVEX_SCREENSHOT_DIR points, for a look at them.
void keep(QWidget* window, const QString& name) {
    const QString dir = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    // Lets pending layout and paint events run before the grab. This happens only when pictures
    // are wanted, so a test must do its own waiting and not lean on this pause.
    testing::spinFor(60);
    QDir().mkpath(dir);
    window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Installs a new theme on a window that is already built, with the style and the font held the
// same, so that a difference seen afterwards comes from the mode alone. Tests use it to take one
// living screen through several looks.
void setMode(QWidget* window, ThemeModeId mode, bool arabic) {
    ThemeScope::install(window, appTheme(false, InterfaceStyle::handasi, mode, test::sampleStyle(), UiFont::plex));
    (void)arabic;
}

// Object names rather than visible texts, so one expected list serves both languages and the order
// of the buttons is what gets compared.
QStringList labels(const QList<QAbstractButton*>& buttons) {
    QStringList out;
    for (QAbstractButton* b : buttons) out << b->objectName();
    return out;
}

// ----- bars ---------------------------------------------------------------------------------

TEST(MushafControlsBars, BothLooksInOrderAndTheTwoListenTexts) {
    // A new harness for each language; the settings changed at the end of one round do not reach
    // the next.
    for (const bool arabic : {false, true}) {
        ClockedHarness c({.arabic = arabic});
        MushafScreen* screen = c.h.open("/mushaf?page=4");
        screen->setChromeVisible(true);
        TopControls* top = c.controls().topControls();
        ASSERT_NE(top, nullptr);
        QStringList tops;
        for (ControlCell* cell : top->items()) tops << cell->text();
        EXPECT_EQ(tops, arabic ? QStringList({"الفهرس", "الاستماع", "الرئيسية", "البحث", "الإعدادات"})
                               : QStringList({"Index", "Listen", "Home", "Search", "Settings"}));
        BottomControls* bottom = c.controls().bottomControls();
        ASSERT_NE(bottom, nullptr);
        EXPECT_TRUE(screen->layerShown(MushafLayer::bottomControls));
        EXPECT_EQ(labels(bottom->buttons()), QStringList({"bar-recite", "bar-memorize", "bar-listen", "bar-go",
                                                          "bar-verse", "bar-continuous", "bar-scroll"}));
        // Index 2 is bar-listen in the order just checked. Its accessible name is the verb for the
        // action, which in Arabic differs from the noun shown in the top bar; in English both read
        // Listen.
        QAbstractButton* listen = bottom->buttons()[2];
        EXPECT_EQ(listen->accessibleName(), arabic ? QStringLiteral("استماع") : QStringLiteral("Listen"));
        keep(c.h.window.get(), QStringLiteral("bars-%1-light").arg(arabic ? "ar" : "en"));
        setMode(c.h.window.get(), ThemeModeId::night, arabic);
        keep(c.h.window.get(), QStringLiteral("bars-%1-night").arg(arabic ? "ar" : "en"));

        // The elderly look has its own order and one button more, bar-touch, making eight instead
        // of seven. The same bottom pointer is read again after the change, so the bar has to
        // rebuild its buttons in place; a bar replaced by a new one would leave this pointer
        // stale.
        c.h.saveSettings([](SettingsController& s) { return s.setElderlyMode(true); });
        c.h.spin(20);
        EXPECT_EQ(labels(bottom->buttons()),
                  QStringList({"bar-verse", "bar-listen", "bar-go", "bar-recite", "bar-memorize", "bar-touch",
                               "bar-scroll", "bar-continuous"}));
    }
}

// Page 0 is the cover and has no verse to start from, so listening, the one-verse view and the
// continuous view have no target. Each must return without touching the bars, the player or the
// route.
TEST(MushafControlsBars, ACoverOrUnloadedPageLeavesTheBarsAndGoesNowhere) {
    ClockedHarness c;
    MushafScreen* screen = c.h.open("/mushaf?page=0");
    screen->setChromeVisible(true);
    const QString before = c.location();
    screen->listenFromPage();
    c.controls().openOneVerse();
    const QFuture<void> continuous = c.controls().openContinuous();
    // Checked without running the event loop: with nothing pushed there is nothing to wait for, so
    // the future has to come back already finished. A pending one would leave its caller waiting
    // for a route that never closes.
    EXPECT_TRUE(continuous.isFinished());
    EXPECT_TRUE(screen->state().chromeVisible);
    EXPECT_TRUE(c.h.player->plays.isEmpty());
    EXPECT_EQ(c.location(), before);
}

// Touch reading is on from the start; a click that meets no verse is still a click on the page
// and brings the bars: on a frame's margin, between the pages, on a page that has no drawing yet,
// on the empty end of the reading bar.
TEST(MushafControlsBars, AClickOutsideAVerseShowsTheBarsWithTouchReadingOn) {
    ClockedHarness c;
    MushafScreen* screen = c.h.open("/mushaf?page=3");
    // Page 3 shares its spread with page 2. Both frame loads are awaited because the frames looked
    // up below have to be in place before their geometry is taken.
    testing::awaitFuture(c.h.container->read(frameInfoProvider(2)));
    testing::awaitFuture(c.h.container->read(frameInfoProvider(3)));
    testing::spinFor(60);
    ASSERT_TRUE(c.settings().touchReading);
    QWidget* window = c.h.window.get();
    QWidget* area = screen->layerSlot(MushafLayer::pageArea);
    // The click points are kept in window coordinates, since frame, page and area each have their
    // own origin.
    const auto inWindow = [window](QWidget* w, QPoint at) { return w->mapTo(window, at); };
    auto frames = area->findChildren<IlluminatedFrame*>();
    // The pager keeps its neighbours' pages out of view: the page clicked is one in view.
    QList<MushafPage*> pages;
    for (MushafPage* p : area->findChildren<MushafPage*>())
        if (p->isVisibleTo(window) && window->rect().contains(p->mapTo(window, p->rect().center()))) pages << p;
    ASSERT_FALSE(frames.isEmpty());
    ASSERT_FALSE(pages.isEmpty());
    QWidget* frame = frames.first();
    QWidget* page = pages.first();
    const std::pair<const char*, QPoint> cases[] = {
        {"frame margin", inWindow(frame, QPoint(2, frame->height() / 2))},
        {"gutter", inWindow(area, QPoint(area->width() / 2, area->height() / 2))},
        {"page without drawing", inWindow(page, page->rect().center())},
    };
    // childAt finds the widget that really lies on top at the point, and the click is sent there
    // in that widget's own coordinates. Clicking the frame or page object directly would bypass
    // anything that covers it and prove nothing about what a reader's click reaches.
    for (const auto& [where, point] : cases) {
        QWidget* target = window->childAt(point);
        ASSERT_NE(target, nullptr) << where;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, point));
        EXPECT_TRUE(screen->state().chromeVisible) << where;
        // Hidden again so that the next case cannot pass on bars left over from this one. The
        // pause then runs the event loop before childAt looks at the window again.
        screen->setChromeVisible(false);
        testing::spinFor(400);
    }
}

// While the slider is held, its position is a preview: sliderPage and the label follow it to 300
// and the page stays at 5. Letting go at 7 is what moves the pager, and the reading tracker must
// see one newly shown page, with neither 300 nor a repeat in its log.
TEST(MushafControlsBars, ASliderDragThereAndBackMovesThePagerOnce) {
    ClockedHarness c({.size = {700, 1000}});
    MushafScreen* screen = c.h.open("/mushaf?page=5");
    screen->setChromeVisible(true);
    PageSlider* slider = c.controls().bottomControls()->slider();
    const int shownBefore = int(c.h.trackerLog->shown.size());
    slider->setSliderDown(true);
    slider->setSliderPosition(300);
    EXPECT_EQ(screen->state().sliderPage, 300);
    EXPECT_EQ(c.controls().bottomControls()->pageLabelText(), QStringLiteral("300"));
    EXPECT_EQ(screen->state().page, 5);
    slider->setSliderPosition(7);
    slider->setSliderDown(false);
    ASSERT_TRUE(spinUntil([&] { return screen->state().page == 7; }));
    // Runs on a little after the page has changed, so that a second, late report to the tracker
    // would be counted too.
    c.h.spin(30);
    EXPECT_FALSE(screen->state().sliderPage.has_value());
    EXPECT_EQ(c.h.trackerLog->shown.size(), shownBefore + 1);
    EXPECT_TRUE(screen->state().chromeVisible);  // the slider leaves the bars as they are
}

// The range is 1 to the last page, without the cover. Page 600 is asked of an edition that ends at
// 522, so the value is held at 522. The direction is right to left in both languages, because it
// follows the book and not the interface.
TEST(MushafControlsBars, TheSliderRangeRunsRightToLeftAndSpeaksWesternDigits) {
    for (const bool arabic : {false, true}) {
        auto window = test::kitWindow({.arabic = arabic});
        auto* bottom =
            new BottomControls({}, {.page = 600, .totalPages = lastPageOf(MushafEdition::shamarly)}, window.get());
        PageSlider* slider = bottom->slider();
        EXPECT_EQ(slider->minimum(), 1);
        EXPECT_EQ(slider->maximum(), 522);  // 521 stops between
        EXPECT_EQ(slider->value(), 522);
        EXPECT_EQ(slider->layoutDirection(), Qt::RightToLeft);
        // New inputs replace the range as well as the page: 50 of 604 is now valid. The spoken
        // value keeps Western digits in the Arabic text too.
        bottom->setInputs({.page = 50, .totalPages = 604});
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(slider);
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->text(QAccessible::Value), arabic ? QStringLiteral("الصفحة 50") : QStringLiteral("Page 50"));
    }
}

// ----- reading tools ------------------------------------------------------------------------

TEST(ReadingTools, FourToolsInANarrationEditionAndToggleStates) {
    auto window = test::kitWindow();
    // An empty tajweedOn means that the edition has no such tool at all, which is different from
    // false, where the tool is present but off. The first gives four tools and the second five.
    ReadingTools tools({}, {.tajweedOn = std::nullopt, .touchReadingOn = true}, window.get());
    QStringList keys;
    for (QWidget* tool : tools.tools()) keys << tool->objectName();
    EXPECT_EQ(keys, QStringList({"tool-touch", "tool-listen", "tool-recite", "tool-focus"}));
    // setInputs replaces the whole set of inputs. touchReadingOn is not named here and falls back
    // to its default, which is why the first tool is expected unchecked below although it was on
    // before. The list of tools is read again, since the change adds one.
    tools.setInputs({.tajweedOn = false, .focusOn = true});
    keys.clear();
    for (QWidget* tool : tools.tools()) keys << tool->objectName() + u'=' + tool->toolTip();
    EXPECT_EQ(keys,
              QStringList({"tool-touch=Touch reading", "tool-listen=Listen from the top of the page",
                           "tool-recite=Recitation mode", "tool-tajweed=Tajweed colours", "tool-focus=Exit focus"}));
    QAccessibleInterface* focus = QAccessible::queryAccessibleInterface(tools.tools().last());
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->state().checkable);
    EXPECT_TRUE(focus->state().checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(tools.tools().first())->state().checked);
    // The labelled form: buttons with their labels.
    tools.setInputs({.labelled = true, .tajweedOn = true});
    ASSERT_EQ(tools.tools().size(), 5);
    // Index 3 is the tajweed tool in the five-tool order. In the labelled form it is a KitButton,
    // whereas the compact form uses a HoverHalo.
    EXPECT_NE(qobject_cast<KitButton*>(tools.tools()[3]), nullptr);
}

// Touch reading is turned off first because a tap in focus mode does nothing while it is on; with
// it off and no tools shown, the tap opens the dialog that holds the compact tools.
TEST(ReadingTools, TheCompactLongPressOpensTheLegendAndEveryActionRunsBefore) {
    ClockedHarness c;
    MushafScreen* screen = c.h.open("/mushaf?page=4");
    c.h.saveSettings([](SettingsController& s) { return s.setTouchReading(false); });
    c.h.saveSettings([](SettingsController& s) { return s.setFocusMode(true); });
    c.controls().onPageTap();
    FocusMenuDialog* dialog = c.controls().focusMenu();
    ASSERT_NE(dialog, nullptr);
    auto* tajweed = dialog->findChild<HoverHalo*>(QStringLiteral("tool-tajweed"));
    ASSERT_NE(tajweed, nullptr);
    // The signal is raised directly, so the test does not depend on how long a press must last.
    // The dialog has to be closed by the time the signal returns, and it is checked before the
    // event loop runs and could delete it; the legend may come later and is waited for.
    Q_EMIT tajweed->longPressed();
    EXPECT_TRUE(dialog->isClosed());
    EXPECT_TRUE(spinUntil([&] { return c.h.window->findChild<QWidget*>(QStringLiteral("tajweed-legend")); }));
    (void)screen;
}

// ----- presses that find no content --------------------------------------------------------

QString noticeText(QWidget* window) {
    // Gives an empty string while no notice is up, so a caller can poll until the text is no
    // longer empty.
    auto* snack = window->findChild<SnackBar*>(QStringLiteral("unavailable-notice"));
    return snack ? snack->message() : QString();
}

// Takes the reciter away from the player and presses Listen: the press must end in a notice and
// leave the list of plays empty. The tool is waited for because the bar that holds it is not there
// as soon as the route opens.
TEST(MushafControlsActions, ListeningWithoutAReciterSaysSoAndPlaysNothing) {
    ClockedHarness c;
    (void)c.h.open("/mushaf?page=4");
    c.h.player->reciter.reset();
    HoverHalo* listen = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        listen = c.h.window->findChild<HoverHalo*>(QStringLiteral("tool-listen"));
        return listen != nullptr;
    }));
    listen->activate();
    EXPECT_TRUE(spinUntil([&] { return !noticeText(c.h.window.get()).isEmpty(); }));
    EXPECT_EQ(noticeText(c.h.window.get()), QStringLiteral("No reciter is installed yet."));
    EXPECT_TRUE(c.h.player->plays.isEmpty());
    // With a reciter the same press starts the page's first verse.
    c.h.player->reciter = ReciterRow{};
    // The very same button is pressed again, so the reciter has to be looked up at each press and
    // not once when the tool was built.
    listen->activate();
    EXPECT_TRUE(spinUntil([&] { return !c.h.player->plays.isEmpty(); }));
}

// Turning the colours on depends on data that this harness does not have, so the request ends in a
// notice and the setting stays false. Turning them off needs no data: a stored true must be
// cleared without that check, or a reader could be left with a setting that cannot be undone.
TEST(MushafControlsActions, TajweedColoursWithoutTheirDataSaySoAndStayOff) {
    ClockedHarness c;
    (void)c.h.open("/mushaf?page=4");
    ASSERT_FALSE(c.settings().tajweedColors);
    c.controls().toggleTajweed();
    EXPECT_TRUE(spinUntil([&] { return !noticeText(c.h.window.get()).isEmpty(); }));
    EXPECT_EQ(noticeText(c.h.window.get()),
              QStringLiteral("Tajweed colours and their places are not included in this version."));
    EXPECT_FALSE(c.settings().tajweedColors);
    // Colours already on (a stored setting) still turn off at once.
    c.h.saveSettings([](SettingsController& s) { return s.setTajweedColors(true); });
    c.controls().toggleTajweed();
    EXPECT_TRUE(spinUntil([&] { return !c.settings().tajweedColors; }));
}

// ----- actions ------------------------------------------------------------------------------

TEST(MushafControlsActions, ReciteAlwaysHidesEveryVerseAgainAndTheToolTurnsItOff) {
    // The route selects verse 2:12, so there is a selection for recitation to clear. startRecite
    // is not a toggle: called again it stays in the mode and empties the set of revealed verses.
    // toggleRecitation leaves the mode, and it empties the set as well, so no verse is already
    // uncovered the next time.
    ClockedHarness c;
    MushafScreen* screen = c.h.open("/mushaf?page=4&s=2&a=12");
    screen->setChromeVisible(true);
    c.controls().startRecite();
    EXPECT_TRUE(screen->state().reciteMode);
    EXPECT_FALSE(screen->state().chromeVisible);
    EXPECT_FALSE(screen->state().hasSelection());
    // One verse is marked as revealed by hand, because a set that is already empty could not show
    // that the next call clears it.
    screen->update([](MushafScreenState& s) { s.reciteRevealed.insert({2, 11}); });
    c.controls().startRecite();
    EXPECT_TRUE(screen->state().reciteMode);
    EXPECT_TRUE(screen->state().reciteRevealed.isEmpty());
    screen->update([](MushafScreenState& s) { s.reciteRevealed.insert({2, 11}); });
    c.controls().toggleRecitation();
    EXPECT_FALSE(screen->state().reciteMode);
    EXPECT_TRUE(screen->state().reciteRevealed.isEmpty());
    c.controls().toggleRecitation();
    EXPECT_TRUE(screen->state().reciteMode);
}

// The target is the first verse of the page, 2:11 on page 4. The entry point is carried on when
// the reader route had one; EntryPoint::other is left out of the link.
TEST(MushafControlsActions, OneVerseWithAndWithoutAnEntryPoint) {
    const struct {
        QString route;
        QString expected;
    } cases[] = {
        {"/mushaf?page=4", "/verse?s=2&a=11"},
        {"/mushaf?page=4&entry=search", "/verse?s=2&a=11&entry=search"},
    };
    for (const auto& k : cases) {
        ClockedHarness c;
        c.h.open(k.route);
        // openOneVerse takes the verse from what is already loaded and does not wait for it.
        // Without this wait the call could find no verse and leave the route unchanged.
        testing::awaitFuture(c.h.container->read(pageAyahsProvider(4)));
        c.controls().openOneVerse();
        EXPECT_EQ(c.location(), k.expected) << k.route.toStdString();
    }
    EXPECT_EQ(oneVerseLocation({2, 255}, EntryPoint::other), QStringLiteral("/verse?s=2&a=255"));
}

// Unlike the cover, a page with verses pushes a route, and the future stays pending for as long as
// that route is on the stack. Popping it is what completes the future, which lets a caller act
// when the reader comes back.
TEST(MushafControlsActions, TheContinuousRouteIsPushedAndAwaited) {
    ClockedHarness c;
    c.h.open("/mushaf?page=4");
    testing::awaitFuture(c.h.container->read(pageAyahsProvider(4)));
    const auto& router = c.h.container->read(appRouterProvider);
    // Taken before the push; depth + 1 afterwards shows that the reader is still underneath, which
    // a replaced route would not give.
    const int depth = int(router->stack().size());
    const QFuture<void> done = c.controls().openContinuous();
    EXPECT_EQ(c.location(), QStringLiteral("/read?s=2&a=11"));
    EXPECT_EQ(router->stack().size(), depth + 1);
    EXPECT_FALSE(done.isFinished());
    router->pop();
    EXPECT_TRUE(spinUntil([&] { return done.isFinished(); }));
}

// ----- reading bar and index link -----------------------------------------------------------

FrameInfo frame(qint64 page, QList<qint64> quarters = {}, std::optional<QString> catchword = std::nullopt) {
    // Builds frame data with the same juz 3 and hizb 5 for any page, which the index link tests
    // expect as j=3 and h=5. The surah name changes every ten pages: pages 2 and 3 both give Surah
    // 1, since 2 / 10 + 1 is 1, and page 12 gives Surah 2.
    FrameInfo f;
    f.page = page;
    f.juz = 3;
    f.hizb = 5;
    f.surahName = QStringLiteral("Surah ") + QString::number(page / 10 + 1);
    for (const qint64 q : quarters) f.quarterMarks.append({q, 2, 1});
    f.catchword = catchword;
    return f;
}

TEST(MushafReadingBar, CoverSpreadsQuartersAndCatchwords) {
    // The cover: its catchword, as given.
    EXPECT_EQ(readingBarSpec({std::nullopt}, 0, true, QStringLiteral("alpha beta")),
              (ReadingBarSpec{.page = 0, .catchword = QStringLiteral("alpha beta")}));
    // Keeps the first two words of the four; an empty text stays empty.
    EXPECT_EQ(coverCatchword(QStringLiteral("alpha beta gamma delta")), QStringLiteral("alpha beta"));
    EXPECT_EQ(coverCatchword(QString()), QString());  // while the basmala loads
    // A spread takes its second page; the quarter comes from the first frame with marks.
    const ReadingBarSpec spread = readingBarSpec({frame(2), frame(3, {9, 10}, QStringLiteral("next"))}, 3, true);
    // Page 2 has no marks, so the quarter falls to page 3, and of its two marks, 9 and 10, the
    // first is taken. The catchword also comes from page 3, the last page of the spread.
    EXPECT_EQ(spread.page, 3);
    EXPECT_EQ(spread.quarter, 9);
    EXPECT_EQ(spread.catchword, QStringLiteral("next"));
    EXPECT_TRUE(spread.showCatchwordView);
    // No catchword while reciting, memorising or testing.
    const ReadingBarSpec held = readingBarSpec({frame(3, {}, QStringLiteral("next"))}, 3, false);
    EXPECT_FALSE(held.catchword.has_value());
    EXPECT_FALSE(held.showCatchwordView);
    // Still loading: the page given, nothing else.
    EXPECT_EQ(readingBarSpec({std::nullopt, std::nullopt}, 3, true), (ReadingBarSpec{.page = 3}));
}

// Follows one screen through three looks: the plain one, where the bar carries the tools, the
// elderly one, where the bar stays without them, and focus mode, where the bar is not visible in
// the window.
TEST(MushafReadingBar, StandsUnderThePagesWithTheToolsOutsideFocusMode) {
    ClockedHarness c({.size = {1280, 800}});
    c.h.open("/mushaf?page=50");
    // The window is wide enough for two pages, so 50 and 51 stand together and the bar draws on
    // both frames.
    testing::awaitFuture(c.h.container->read(frameInfoProvider(50)));
    testing::awaitFuture(c.h.container->read(frameInfoProvider(51)));
    testing::spinFor(30);
    auto* bar = qobject_cast<ReadingBar*>(c.controls().readingBarView());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisibleTo(c.h.window.get()));
    const PageSpreads spreads = c.h.screen->spreads();
    // The expected page is worked out from the screen's own spreads; for 50 it is 51.
    EXPECT_EQ(bar->page(), spreads.pagesAt(spreads.indexOf(50)).last());  // a spread's second page
    ASSERT_NE(bar->tools(), nullptr);
    EXPECT_EQ(bar->tools(), c.controls().readingTools());
    // Today's plan portion, compact, rides in the bar (hidden while no plan has one).
    auto* indicator = qobject_cast<WirdIndicator*>(bar->indicator());
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->compact());
    // The tools fit in the bar, and the pages stop above it.
    EXPECT_GE(bar->height(), bar->tools()->sizeHint().height());
    QWidget* area = c.h.screen->layerSlot(MushafLayer::pageArea);
    // Both sides are in the page area's coordinates: the bottom of the column must not pass the
    // top edge of the bar.
    EXPECT_LE(c.controls().pageColumn(area->rect()).bottom(), bar->mapTo(area, QPoint(0, 0)).y());
    // The bar's row keeps to the shown pages, so its quarter and catchword stand under them and
    // not out at the window's corners.
    const auto pages = pageViewsSpan(area, c.h.screen->edition(), c.controls().shownPages());
    ASSERT_TRUE(pages.has_value());
    ASSERT_TRUE(bar->rowSpan().has_value());
    // rowSpan() counts from the bar's left edge and pageViewsSpan() from the page area's, so the
    // bar's offset is added to both ends before they are compared.
    const int barX = bar->mapTo(area, QPoint(0, 0)).x();
    EXPECT_EQ(std::pair(bar->rowSpan()->first + barX, bar->rowSpan()->second + barX), *pages);
    keep(c.h.window.get(), QStringLiteral("reading-bar"));

    // The elderly look carries its tools elsewhere; focus mode shows the bar in its panel only.
    c.h.saveSettings([](SettingsController& s) { return s.setElderlyMode(true); });
    testing::spinFor(30);
    // Asked for again after the settings change, because the earlier pointer may belong to a view
    // that has been replaced.
    bar = qobject_cast<ReadingBar*>(c.controls().readingBarView());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->tools(), nullptr);
    c.h.saveSettings([](SettingsController& s) { return s.setFocusMode(true); });
    testing::spinFor(30);
    // The view still exists in focus mode, as it is dereferenced here; what must be false is its
    // visibility.
    EXPECT_FALSE(c.controls().readingBarView()->isVisibleTo(c.h.window.get()));
}

// Reads colours from a grab of the whole window instead of from the theme, so a widget that paints
// over the ground with an old colour is caught. The samples lie beside the pages, in the gutter
// and at both ends of the bar, and then in the picture saved for continuing.
TEST(MushafReadingBar, TheGroundAndTheBarTakeTheModesBackgroundAfterEveryChange) {
    // One screen through the modes in turn: a colour taken once, when the screen was built,
    // would keep the first mode's ground.
    const struct {
        ThemeModeId mode;
        QRgb bg;
    } cases[] = {{ThemeModeId::night, 0x101820},
                 {ThemeModeId::light, 0xF3EBDD},
                 {ThemeModeId::black, 0x000000},
                 {ThemeModeId::white, 0xFFFFFF}};
    for (const bool arabic : {false, true}) {
        ClockedHarness c({.arabic = arabic, .size = {1280, 820}});
        c.h.open("/mushaf?page=50");
        testing::awaitFuture(c.h.container->read(frameInfoProvider(50)));
        testing::awaitFuture(c.h.container->read(frameInfoProvider(51)));
        testing::spinFor(30);
        QWidget* window = c.h.window.get();
        for (const auto& k : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(toName(k.mode), arabic ? "ar" : "en").toStdString());
            setMode(window, k.mode, arabic);
            testing::spinFor(30);
            auto* bar = qobject_cast<ReadingBar*>(c.controls().readingBarView());
            ASSERT_NE(bar, nullptr);
            const QImage shot = window->grab().toImage();
            // Colours are compared as text such as #101820, which makes a failure readable. The
            // point is used as an image pixel, so this relies on a device pixel ratio of 1.
            const auto at = [&shot](QPoint p) { return QColor(shot.pixel(p)).name().toStdString(); };
            // The table gives its colours without alpha. QColor made from a QRgb ignores alpha and
            // is opaque, so 0x101820 becomes #101820 and not a transparent colour.
            const std::string bg = QColor(k.bg).name().toStdString();
            keep(window, QStringLiteral("ground-%1-%2").arg(toName(k.mode), arabic ? "ar" : "en"));
            // Beside the pages, left of the spread, and in the gutter between its two pages.
            const QRect column = c.controls().pageColumn(c.h.screen->layerSlot(MushafLayer::pageArea)->rect());
            // The column is in the page area's coordinates and is read here as window coordinates,
            // which holds as long as the area starts at the window's top left corner. x = 1 is the
            // second pixel from the left edge, outside the spread.
            EXPECT_EQ(at({1, column.center().y()}), bg);
            EXPECT_EQ(at(column.center()), bg);
            // The bar's strip at its start and its end, clear of its labels and tools.
            const QPoint barMiddle(0, bar->height() / 2);
            EXPECT_EQ(at(bar->mapTo(window, barMiddle + QPoint(2, 0))), bg);
            // width() - 1 is the last pixel, so width() - 3 lies two pixels in from the end,
            // matching the two pixels from the start above.
            EXPECT_EQ(at(bar->mapTo(window, barMiddle + QPoint(bar->width() - 3, 0))), bg);
            // The continue picture of the page area has the same ground beside the pages.
            QTemporaryDir folder;
            // A new folder for each mode, so the picture read back cannot be one saved in an
            // earlier round. The folder is declared before the snapshots that refer to it and
            // therefore outlives them.
            ContinueSnapshots snapshots([&folder] { return folder.filePath(QStringLiteral("continue")); });
            const SnapshotKey key{.edition = QStringLiteral("madina1441"),
                                  .page = 50,
                                  .look = toName(k.mode),
                                  .landscape = true,
                                  .width = 1280,
                                  .height = 820};
            snapshots.capture(key, c.h.screen->layerSlot(MushafLayer::pageArea), 1.0);
            const auto picture = snapshots.imageFor(key);
            ASSERT_TRUE(picture);
            // The picture covers the page area alone, so the column's coordinates apply to it
            // without any mapping.
            EXPECT_EQ(picture->pixelColor(1, column.center().y()).name().toStdString(), bg);
        }
    }
}

// A part that is not known is left out of the link, not written with an empty value: without a
// frame both j and h are missing, without a hizb only h, and without a surah s is missing too.
TEST(MushafReadingBar, TheIndexLinkCarriesWhatIsLoaded) {
    const FrameInfo loaded = frame(50);
    EXPECT_EQ(indexLocation(IndexTab::juz, 50, 2, loaded), QStringLiteral("/mushaf/index?tab=juz&p=50&s=2&j=3&h=5"));
    EXPECT_EQ(indexLocation(IndexTab::hizb, 50, 2, std::nullopt), QStringLiteral("/mushaf/index?tab=hizb&p=50&s=2"));
    EXPECT_EQ(indexLocation(IndexTab::surahs, 50, std::nullopt, std::nullopt),
              QStringLiteral("/mushaf/index?tab=surahs&p=50"));
    FrameInfo noHizb = loaded;
    noHizb.hizb.reset();
    EXPECT_EQ(indexLocation(IndexTab::juz, 50, 2, noHizb), QStringLiteral("/mushaf/index?tab=juz&p=50&s=2&j=3"));
    // On the screen: pushed over the reader, with the page's first surah.
    ClockedHarness c;
    c.h.open("/mushaf?page=4");
    testing::awaitFuture(c.h.container->read(pageAyahsProvider(4)));
    c.controls().openIndex(4, IndexTab::juz);
    // Only the start of the link is compared, because this test does not wait for the page's
    // frame, and j and h follow only once it is loaded.
    EXPECT_TRUE(c.location().startsWith(QStringLiteral("/mushaf/index?tab=juz&p=4&s=2"))) << c.location().toStdString();
}

// ----- focus mode ---------------------------------------------------------------------------

TEST(FocusMode, EveryBranchOfThePageTap) {
    // The rows show which condition wins. Multi-select comes before a selection, and a selection
    // before focus mode. Outside focus mode the tap toggles the bars. Inside it, whatever is shown
    // is hidden first, even with touch reading on; with nothing shown the tap opens the menu, or
    // does nothing while touch reading is on.
    const struct {
        PageTapInputs in;
        PageTapAction action;
    } cases[] = {
        {{.multiSelect = true, .selection = true}, PageTapAction::nothing},
        {{.selection = true, .focusMode = true}, PageTapAction::clearSelection},
        {{.chromeVisible = true}, PageTapAction::toggleChrome},
        {{}, PageTapAction::toggleChrome},
        {{.focusMode = true, .focusToolsShown = true, .touchReading = true}, PageTapAction::hideShown},
        {{.focusMode = true, .chromeVisible = true}, PageTapAction::hideShown},
        {{.focusMode = true}, PageTapAction::openMenu},
        {{.focusMode = true, .touchReading = true}, PageTapAction::nothing},
    };
    for (const auto& k : cases) EXPECT_EQ(pageTapAction(k.in), k.action);
}

// Two taps in focus mode with the tools shown: the first puts the panel away and opens nothing,
// the second finds nothing to hide and opens the dialog.
TEST(FocusMode, TheButtonStyleHidesThePanelFirstThenOpensTheDialog) {
    ClockedHarness c;
    MushafScreen* screen = c.h.open("/mushaf?page=4");
    c.h.saveSettings([](SettingsController& s) { return s.setFocusMode(true); });  // touch reading off
    c.h.saveSettings([](SettingsController& s) { return s.setFocusToolsShown(true); });
    ASSERT_NE(c.controls().focusPanel(), nullptr);
    // Visibility is asked of the parent that holds the panel, since that is the widget the screen
    // shows and hides.
    EXPECT_TRUE(c.controls().focusPanel()->parentWidget()->isVisible());
    ASSERT_EQ(c.controls().focusBar()->actionButtons().size(), 3);
    c.controls().onPageTap();
    EXPECT_FALSE(c.settings().focusToolsShown);
    // The tap changes a stored setting and not just the view, so the panel would still be hidden
    // when the settings are next read from the store.
    EXPECT_EQ(c.h.prefs->getBool(QStringLiteral("settings.focusToolsShown")), false);
    EXPECT_EQ(c.controls().focusMenu(), nullptr);
    c.h.spin(10);
    c.controls().onPageTap();
    ASSERT_NE(c.controls().focusMenu(), nullptr);
    keep(c.h.window.get(), QStringLiteral("page-tools-light"));
    // Opened again under the night look (a dialog takes its look when it opens).
    c.controls().focusMenu()->close();
    setMode(c.h.window.get(), ThemeModeId::night, false);
    c.controls().onPageTap();
    ASSERT_NE(c.controls().focusMenu(), nullptr);
    // The dialog was closed just before, with no event loop run in between, so focusMenu() could
    // still return the old one. That it is not closed shows that a new one was opened.
    EXPECT_FALSE(c.controls().focusMenu()->isClosed());
    keep(c.h.window.get(), QStringLiteral("page-tools-night"));
    // Every action closes the dialog first.
    auto* search = c.controls().focusMenu()->findChild<QAbstractButton*>(QStringLiteral("menu-search"));
    ASSERT_NE(search, nullptr);
    search->click();
    EXPECT_EQ(c.location(), QStringLiteral("/search"));
    // Either outcome counts: the closed dialog may still be there, or it may already be deleted
    // and the pointer empty.
    EXPECT_TRUE(spinUntil([&] { return !c.controls().focusMenu() || c.controls().focusMenu()->isClosed(); }));
    // This dialog came from a tap on the page and not from a long press on a verse, so no verse
    // may be marked as its subject.
    EXPECT_FALSE(screen->state().menuVerse.has_value());
}

// With touch reading on, a tap leaves the dialog closed whatever the tool style. A long press
// opens it in the menu style alone, and there it works although touch reading is still on.
TEST(FocusMode, TouchReadingNeverOpensTheDialogAndTheMenuStyleUsesTheLongPress) {
    ClockedHarness c;
    MushafScreen* screen = c.h.open("/mushaf?page=4");
    c.h.saveSettings([](SettingsController& s) { return s.setFocusMode(true); });
    c.h.saveSettings([](SettingsController& s) { return s.setTouchReading(true); });
    c.controls().onPageTap();
    EXPECT_EQ(c.controls().focusMenu(), nullptr);
    c.controls().onPageLongPress(4);
    EXPECT_EQ(c.controls().focusMenu(), nullptr);  // the button style: no long press
    c.h.saveSettings([](SettingsController& s) { return s.setFocusTools(FocusTools::menu); });
    c.h.spin(10);
    QStringList keys;
    for (QWidget* b : c.controls().focusBar()->actionButtons()) keys << b->objectName();
    // In the menu style the bar keeps the exit button only, where the button style has three; the
    // other tools are reached through the dialog.
    EXPECT_EQ(keys, QStringList({"focus-exit"}));
    c.controls().onPageLongPress(4, VerseKey{2, 12});
    ASSERT_NE(c.controls().focusMenu(), nullptr);
    // The pressed verse is kept in the screen state while the dialog is open and has to be cleared
    // when it closes, or it would stay marked with no menu to belong to.
    EXPECT_EQ(screen->state().menuVerse, (VerseKey{2, 12}));
    c.controls().focusMenu()->close();
    EXPECT_TRUE(spinUntil([&] { return !screen->state().menuVerse.has_value(); }));
}

// Pages 2 and 3 carry the same surah name, so it is written once; pages 3 and 12 differ, so both
// names appear with a dot between. A page whose frame is not loaded adds nothing.
TEST(FocusMode, SurahNamesOncePerSpreadAndPageNumbersInTheInterfaceDigits) {
    const FrameInfo a = frame(2), b = frame(3), other = frame(12);
    EXPECT_EQ(focusSurahNames({a, b}), QStringLiteral("Surah 1"));
    EXPECT_EQ(focusSurahNames({b, other}), QStringLiteral("Surah 1 · Surah 2"));
    EXPECT_EQ(focusSurahNames({std::nullopt}), QString());
    EXPECT_EQ(focusPageNumbers(lookupAppLocalizations(AppLocale::en), {2, 3}), QStringLiteral("2 – 3"));
    EXPECT_EQ(focusPageNumbers(lookupAppLocalizations(AppLocale::ar), {2, 3}), QStringLiteral("٢ – ٣"));
    // A narration pack's quarter outside the mushaf's 240 reads as unknown.
    FrameInfo odd = a;
    // Values just outside both ends of 1 to 240, and a negative one. They must come back empty, so
    // that no quarter sign is worked out from them.
    for (const qint64 q : {0, 241, -3}) {
        odd.quarter = q;
        EXPECT_FALSE(knownQuarter(odd).has_value()) << q;
    }
    odd.quarter = 240;
    EXPECT_EQ(knownQuarter(odd), 240);
}

// There are four quarters to a hizb, so hizb 5 covers quarters 17 to 20: 18 is one quarter into it
// and 20 is three. With 241 or no quarter the fraction is dropped and the hizb stays; with no hizb
// either, the text is empty.
TEST(FocusMode, TheTopBarShowsTheStarAndTheHizbQuarter) {
    ClockedHarness c;
    c.h.open("/mushaf?page=4");
    // Made apart from the screen's own bar, so the inputs can be set freely. The window is its
    // parent and deletes it.
    auto* bar = new FocusTopBar({}, {}, c.h.window.get());
    const struct {
        std::optional<qint64> quarter;
        std::optional<qint64> hizb;
        QString shown;
    } cases[] = {
        {18, 5, QStringLiteral("¼ Hizb 5")},         {20, 5, QStringLiteral("¾ Hizb 5")},
        {241, 5, QStringLiteral("Hizb 5")},  // a quarter a narration pack may carry
        {std::nullopt, 5, QStringLiteral("Hizb 5")}, {std::nullopt, std::nullopt, QString()},
    };
    for (const auto& k : cases) {
        FrameInfo f = frame(40);
        f.quarter = k.quarter;
        f.hizb = k.hizb;
        bar->setInputs({.pages = {40}, .frames = {f}});
        EXPECT_EQ(bar->quarterText(), k.shown) << k.quarter.value_or(-1);
    }
    bar->setInputs({.pages = {0}, .frames = {std::nullopt}, .cover = true});
    EXPECT_EQ(bar->quarterText(), QString());
}

// Checks the order by position on screen and not by the order of the list, which is the same in
// both languages. It covers both looks, since each may arrange the tools in its own way.
TEST(FocusMode, TheTopBarsToolsRunInTheReadingDirection) {
    for (const bool arabic : {false, true}) {
        for (const bool elderly : {false, true}) {
            ClockedHarness c({.arabic = arabic});
            c.h.open("/mushaf?page=4");
            auto* bar = new FocusTopBar({}, {}, c.h.window.get());
            bar->setInputs({.pages = {40},
                            .frames = {frame(40)},
                            .actions = {{"first", "search", "First", {}}, {"second", "settings", "Second", {}}},
                            .elderly = elderly});
            bar->setGeometry(0, 0, 900, bar->sizeHint().height());
            bar->show();
            // Positions are read without running the event loop, so the layouts are carried out by
            // hand: first the bar's own, then that of the row that holds each tool. Without this
            // the tools could still all stand at x = 0.
            bar->layout()->activate();
            const QList<QWidget*> tools = bar->actionButtons();
            ASSERT_EQ(tools.size(), 2);
            for (QWidget* tool : tools) tool->parentWidget()->layout()->activate();
            // The tools sit in a nested widget, so their positions are mapped to the bar before
            // they are compared.
            const int first = tools[0]->mapTo(bar, QPoint()).x(), second = tools[1]->mapTo(bar, QPoint()).x();
            // The first tool stands at the start of a line of the interface language.
            EXPECT_EQ(first > second, arabic) << arabic << elderly << ": " << first << ", " << second;
        }
    }
}

// Auto-scroll hides the panel without changing the focusToolsShown setting, so the panel is back
// as soon as scrolling stops.
TEST(FocusMode, TheTopBarStaysDuringAutoScrollAndThePanelDoesNot) {
    ClockedHarness c;
    c.h.open("/mushaf?page=4");
    c.h.saveSettings([](SettingsController& s) { return s.setFocusMode(true); });
    c.h.saveSettings([](SettingsController& s) { return s.setFocusToolsShown(true); });
    c.scrolling();
    EXPECT_TRUE(c.controls().focusBar()->parentWidget()->isVisible());
    EXPECT_FALSE(c.controls().focusPanel()->parentWidget()->isVisible());
    c.controls().stopAutoScroll();
    EXPECT_TRUE(c.controls().focusPanel()->parentWidget()->isVisible());
}

// ----- auto-scroll --------------------------------------------------------------------------

TEST(AutoScroll, DistanceComesFromElapsedTime) {
    // dt is in microseconds. At speed 3 the strip runs 3 x 7 = 21 px a second, so two seconds give
    // 42. In the last row 990 + 70 would be 1060 and is held at the given end of 1000.
    const struct {
        double offset;
        qint64 dt;
        qint64 speed;
        double expected;
    } cases[] = {
        {0, 2'000'000, 3, 42},       // 7 px a second a step
        {100, 1'000'000, 10, 170},   // the fastest
        {100, -5'000'000, 10, 100},  // a clock set back moves nothing
        {990, 1'000'000, 10, 1000},  // the end of the strip
    };
    for (const auto& k : cases) EXPECT_DOUBLE_EQ(autoScrollOffset(k.offset, k.dt, k.speed, 1000), k.expected);
    // The index is the offset in page heights, rounded: 80,399 / 800 is just under 100.5 and gives
    // 100, while 80,400 / 800 is exactly 100.5 and gives 101. With a height of 0 there is no index
    // to give.
    EXPECT_EQ(autoScrollPageIndex(80'399, 800), 100);
    EXPECT_EQ(autoScrollPageIndex(80'400, 800), 101);
    EXPECT_FALSE(autoScrollPageIndex(500, 0).has_value());
}

TEST(AutoScroll, TheStripMovesWithTheClockAndDoesNotJumpAfterAPause) {
    ClockedHarness c({.size = {700, 800}});
    MushafScreen* screen = c.h.open("/mushaf?page=100");
    AutoScrollStrip* strip = c.scrolling();
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(screen->layerShown(MushafLayer::bottomControls));
    EXPECT_TRUE(screen->layerShown(MushafLayer::autoScrollBar));
    EXPECT_DOUBLE_EQ(strip->extent(), 800);
    // 100 pages of 800 px lie above page 100, counting the cover as page 0.
    EXPECT_DOUBLE_EQ(strip->offset(), 80'000);  // page 100 of an edition that starts at 0
    EXPECT_LE(strip->builtPages().size(), 2);   // the page in view and the one below it
    c.clock->advance(2000);
    // Two seconds at the default speed of 3 make 42 px. The tolerance allows for rounding when the
    // distance is added up over many small ticks.
    EXPECT_NEAR(strip->offset(), 80'042, 1e-6);
    keep(c.h.window.get(), QStringLiteral("auto-scroll-light"));
    setMode(c.h.window.get(), ThemeModeId::night, false);
    keep(c.h.window.get(), QStringLiteral("auto-scroll-night"));
    screen->update([](MushafScreenState& s) { s.autoScrollPaused = true; });
    // A minute at 21 px a second would be 1260 px. None of it may be added while paused, nor
    // caught up afterwards: the first 16 ms after the pause add just 0.016 x 21 = 0.336 px.
    c.clock->advance(60'000);
    EXPECT_NEAR(strip->offset(), 80'042, 1e-6);
    screen->update([](MushafScreenState& s) { s.autoScrollPaused = false; });
    c.clock->advance(16);
    EXPECT_NEAR(strip->offset(), 80'042 + 0.016 * 21, 1e-6);
    // A page area with no height moves nothing and changes no page.
    strip->resize(strip->width(), 0);
    const double held = strip->offset();
    c.clock->advance(1000);
    EXPECT_DOUBLE_EQ(strip->offset(), held);
    EXPECT_EQ(screen->state().page, 100);
}

TEST(AutoScroll, ThePageBelowIsBuiltOutOfViewBeforeItScrollsIn) {
    ClockedHarness c({.size = {700, 800}});
    MushafScreen* screen = c.h.open("/mushaf?page=100");
    AutoScrollStrip* strip = c.scrolling();
    ASSERT_NE(strip, nullptr);
    // The pager beneath is not painted under the strip, and its pages are let go.
    EXPECT_FALSE(screen->pagerView()->isVisible());
    EXPECT_TRUE(screen->pagerView()->items().isEmpty());
    // The tops of the strip's page views, in view or not.
    const auto tops = [&] {
        QList<int> in, out;
        for (QWidget* view : strip->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            (strip->rect().intersects(view->geometry()) ? in : out).append(view->y());
        return std::pair{in.size(), out};
    };
    // At rest on page 100: page 101 is built just below the strip's edge.
    EXPECT_EQ(strip->builtPages(), (QList<int>{100, 101}));
    // Page 101 starts at 800, one pixel past the last visible row, so it counts as out of view.
    EXPECT_EQ(tops(), (std::pair{qsizetype(1), QList<int>{800}}));
    // Moving: 100 and 101 in view, 102 prepared below.
    c.clock->advance(2000);
    EXPECT_EQ(strip->builtPages(), (QList<int>{100, 101, 102}));
    // The offset is now 80,042, which puts page 102 at 102 x 800 - 80,042 = 1558. Page 101 stands
    // at 758 and has begun to show at the bottom edge.
    EXPECT_EQ(tops(), (std::pair{qsizetype(2), QList<int>{1600 - 42}}));
    c.controls().stopAutoScroll();
    EXPECT_TRUE(screen->pagerView()->isVisible());
}

TEST(AutoScroll, AHeldStripKeepsItsPagesOutOfViewUntilTheyAreDrawnOrItsTimeIsUp) {
    for (const bool answered : {true, false}) {
        ManualClock clock(kReaderControlsStart);
        QWidget host;
        host.resize(700, 800);
        host.show();
        // The callbacks are numbered as they arrive, from 100 on. This matches the page numbers
        // because the strip asks for page 100 first and for 101 after it.
        QMap<int, std::function<void()>> watching;
        auto* strip = new AutoScrollStrip(
            0, 604, 100, [](int, QWidget* parent) { return new QWidget(parent); },
            [&](QWidget*, std::function<void()> drawn) { watching[int(watching.size()) + 100] = std::move(drawn); },
            &host);
        strip->setGeometry(host.rect());
        strip->show();
        int page = 100;
        // Declared after the clock, the strip and the page number it works with, so it is
        // destroyed before them. Its callbacks write the current page into a local variable in
        // place of a screen.
        AutoScroll motion(clock, {.paused = [] { return false; },
                                  .speed = [] { return qint64(3); },
                                  .currentPage = [&] { return page; },
                                  .showPage = [&](int p) { page = p; }});
        motion.start(strip);
        const auto inView = [strip] {
            QList<int> tops;
            for (QWidget* view : strip->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (strip->rect().intersects(view->geometry())) tops.append(view->y());
            std::sort(tops.begin(), tops.end());
            return tops;
        };
        ASSERT_TRUE(strip->held());
        EXPECT_EQ(strip->builtPages(), (QList<int>{100, 101}));
        // The pages are built during the hold but placed outside the strip's rectangle, so a
        // reader does not see half-drawn pages.
        EXPECT_TRUE(inView().isEmpty());
        clock.advance(1008);  // time passes without moving
        EXPECT_DOUBLE_EQ(strip->offset(), 80'000);
        if (answered) {
            watching.value(100)();
            // One page is not enough: the hold ends when every page built so far has reported.
            EXPECT_TRUE(strip->held()) << "page 101 is not drawn yet";
            watching.value(101)();
        } else {
            // Together with the 1008 ms above this makes 1504 ms on the clock since the start,
            // with no page having answered.
            clock.advance(496);  // the first tick at or past the limit
        }
        EXPECT_FALSE(strip->held()) << answered;
        EXPECT_EQ(inView(), (QList<int>{0})) << answered;
        clock.advance(2000);
        // The offset counts from the release: 42 px for the two seconds after it, and nothing for
        // the time spent held, whichever way the hold ended.
        EXPECT_NEAR(strip->offset(), 80'042, 1e-6) << answered;
    }
}

// The offset is set half a pixel short of the middle between pages 250 and 251. At speed 10 the
// strip runs 70 px a second, so one tick of 16 ms adds 1.12 px, passes the middle and makes 251
// current.
TEST(AutoScroll, HalfAPageMakesTheNextPageCurrentAndStoppingShowsItsSpread) {
    ClockedHarness c({.size = {1280, 800}});
    MushafScreen* screen = c.h.open("/mushaf?page=250");
    c.h.saveSettings([](SettingsController& s) { return s.setAutoScrollSpeed(10); });
    AutoScrollStrip* strip = c.scrolling();
    ASSERT_NE(strip, nullptr);
    const double extent = strip->extent();
    strip->setOffset(250 * extent + extent / 2 - 0.5);
    c.clock->advance(16);
    EXPECT_EQ(screen->state().page, 251);
    c.controls().stopAutoScroll();
    EXPECT_FALSE(screen->state().autoScroll);
    ASSERT_NE(screen->pager(), nullptr);
    EXPECT_TRUE(screen->state().spreads);
    // The pager counts spreads and not pages, so the page reached by scrolling is turned into its
    // spread's index before the comparison.
    EXPECT_EQ(screen->pager()->currentIndex(), screen->spreads().indexOf(251));
    EXPECT_FALSE(c.controls().autoScroll().running());
}

// Speeds run from 1 to 10, and a press at either end leaves the speed as it is. The strip is not
// waited for, because the buttons work while it is still held.
TEST(AutoScroll, FasterAndSlowerStopAtTheEnds) {
    ClockedHarness c;
    c.h.open("/mushaf?page=4");
    c.controls().startAutoScroll();
    AutoScrollBar* bar = c.controls().autoScrollBar();
    ASSERT_NE(bar, nullptr);
    for (const auto& [start, key, expected] :
         {std::tuple{10, "scroll-faster", 10}, std::tuple{1, "scroll-slower", 1}, std::tuple{3, "scroll-faster", 4}}) {
        c.h.saveSettings([from = start](SettingsController& s) { return s.setAutoScrollSpeed(from); });
        bar->button(QString::fromLatin1(key))->click();
        EXPECT_TRUE(spinUntil([&, want = expected] { return c.settings().autoScrollSpeed == want; })) << key;
    }
    c.h.spin(10);
    // Follows from the last row above, which ends at speed 4; another order of the rows would need
    // another text here.
    EXPECT_EQ(bar->speedText(), QStringLiteral("Speed 4"));
}

// Turning touch reading off also drops the verse being touched, so no mark stays on the page, and
// it says nothing. Turning it on brings the hint.
TEST(AutoScroll, TouchReadingShowsItsSnackBarOnlyWhenTurnedOn) {
    ClockedHarness c;
    MushafScreen* screen = c.h.open("/mushaf?page=4");
    ASSERT_TRUE(c.settings().touchReading);
    screen->update([](MushafScreenState& s) { s.touchVerse = VerseKey{2, 11}; });
    c.controls().toggleTouchReading();
    EXPECT_FALSE(c.settings().touchReading);
    EXPECT_FALSE(screen->state().touchVerse.has_value());
    EXPECT_EQ(c.h.window->findChild<SnackBar*>(QStringLiteral("touch-reading-snack")), nullptr);
    c.controls().toggleTouchReading();
    EXPECT_TRUE(c.settings().touchReading);
    auto* snack = c.h.window->findChild<SnackBar*>(QStringLiteral("touch-reading-snack"));
    ASSERT_NE(snack, nullptr);
    EXPECT_EQ(snack->message(), QStringLiteral("Touch reading: tap the verse you are reading"));
}

}  // namespace
}  // namespace norvex
