/*
 * Runs the reader screen through ReaderHarness and checks what it makes of routes, page turns,
 * keys, wheel events and closing. A test opens a location, turns pages or sends Qt events, then
 * reads the screen state and the recorders for tracker, player, plan service and display. Window
 * size matters: at 700 by 1000 each pager item is one page, so index and page number agree, while
 * the default 1280 by 820 shows spreads. Scrolls, provider loads and position writes can end later
 * than the call that starts them, so tests wait for them before checking.
 */
#include "features/mushaf/presentation/mushaf_screen.h"

#include "core/router/router_providers.h"
#include "features/khatma/services/quran_index_providers.h"
#include "features/mushaf/data/frame_info.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/presentation/jump_cover.h"
#include "features/mushaf/presentation/page_announcer.h"
#include "features/mushaf/presentation/page_label.h"
#include "features/mushaf/presentation/reader_harness.h"
#include "features/settings/services/background_services.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::ReaderHarness;
using testing::spinUntil;

// Sends a key press without a release, directly to the target, so an effect that needs no scroll
// or load can be checked as soon as the call returns. `repeat` marks the event as coming from a
// held key.
void key(QWidget* target, int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false) {
    QKeyEvent event(QEvent::KeyPress, k, modifiers, QString(), repeat);
    QApplication::sendEvent(target, &event);
}

// No pager yet does not count as settled, so this also waits for the pager to be built.
bool settled(MushafScreen* screen) {
    return spinUntil([screen] { return screen->pager() && !screen->pager()->isScrolling(); });
}

// ----- route --------------------------------------------------------------------------------

TEST(MushafScreenRoute, PagesAreClampedInBothPageSchemes) {
    ReaderHarness h;
    testing::markInstalled(h.packs, MushafEdition::shamarly);
    struct Case {
        MushafEdition edition;
        QString location;
        int page;
    };
    // The madina1441 pages run from 0, the cover, to 604, the shamarly ones from 1 to 522. A
    // number outside goes to the nearer end, so 700 opens 604 and -4 opens 0. Text that is no
    // number opens page 1.
    const Case cases[] = {{MushafEdition::madina1441, "/mushaf?page=700", 604},
                          {MushafEdition::madina1441, "/mushaf?page=-4", 0},
                          {MushafEdition::madina1441, "/mushaf?page=abc", 1},
                          {MushafEdition::shamarly, "/mushaf?page=0", 1},
                          {MushafEdition::shamarly, "/mushaf?page=900", 522}};
    for (const Case& c : cases) {
        h.useEdition(c.edition);
        MushafScreen* screen = h.open(c.location);
        EXPECT_EQ(screen->state().page, c.page) << c.location.toStdString();
        // An item can hold two pages at this size, so the index is looked up and not compared with
        // the page. With item 0 for the cover and item 1 for pages 1 and 2, page 5 sits at index
        // 3.
        EXPECT_EQ(screen->pager()->currentIndex(), screen->spreads().indexOf(c.page));
    }
}

TEST(MushafScreenRoute, WithoutAPageTheSavedPositionOpens) {
    ReaderHarness h;
    // The numbers are surah 2, verse 6 and page 3. The position was stored in the edition open
    // here, so its page is used as it is.
    testing::awaitFuture(h.user->saveReadingPosition("madina1441", "page", 2, 6, 3));
    EXPECT_EQ(h.open("/mushaf")->state().page, 3);
    // Stored in another edition: the page of its verse here (2:13 is on page 4).
    testing::awaitFuture(h.user->saveReadingPosition("shamarly", "page", 2, 13, 200));
    // The stored 200 counts in the other edition's paging, so the page is found from the verse
    // instead.
    EXPECT_EQ(h.open("/mushaf")->state().page, 4);
    // The route's page wins over the position.
    EXPECT_EQ(h.open("/mushaf?page=9")->state().page, 9);
}

TEST(MushafScreenRoute, ReopeningAppliesANewPageOrANewNonce) {
    ReaderHarness h({.size = {700, 1000}});
    MushafScreen* screen = h.open("/mushaf?page=3&v=1");
    // Moves away from the route's page, so that a reopen that is applied can be told from one that
    // is ignored.
    screen->pager()->jumpTo(6);
    ASSERT_EQ(screen->state().page, 6);
    h.reopen("/mushaf?page=3&v=1");  // same page, same nonce: nothing
    EXPECT_EQ(screen->state().page, 6);
    h.reopen("/mushaf?page=3&v=2");
    EXPECT_EQ(screen->state().page, 3);
    h.reopen("/mushaf?v=3");  // no page: nothing
    EXPECT_EQ(screen->state().page, 3);
    const qsizetype shown = h.trackerLog->shown.size();
    // The v value repeats the one of the route before, so here it is the page that is new. Page
    // and entry arrive together and still make one page change for the tracker.
    h.reopen("/mushaf?page=8&v=3&entry=search");
    EXPECT_EQ(screen->state().page, 8);
    EXPECT_EQ(h.trackerLog->shown.size(), shown + 1);  // one page change
    EXPECT_EQ(h.trackerLog->pageFloor(), 8);
}

TEST(MushafScreenRoute, AReopenDuringADragEndsItWithOnePageChange) {
    ReaderHarness h({.size = {700, 1000}});
    MushafScreen* screen = h.open("/mushaf?page=3");
    const qsizetype shown = h.trackerLog->shown.size();
    // The drag is still held when the route changes, so the new page has to end it. Otherwise the
    // page under the drag could be reported as well as page 9.
    screen->pager()->beginDrag();
    screen->pager()->dragBy(1.2);
    h.reopen("/mushaf?page=9&v=1");
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(screen->state().page, 9);
    EXPECT_EQ(h.trackerLog->shown.size(), shown + 1);
    // The start index is set while a drag runs, as the mouse test below shows, and has to be empty
    // again once the pager rests.
    EXPECT_FALSE(screen->state().scrollStartIndex.has_value());
}

TEST(MushafScreenRoute, TestsMemorisingAndListeningAtOpen) {
    ReaderHarness h;
    // "hifz" with "from" is a test: never spreads, never memorises from the route.
    MushafScreen* test = h.open("/mushaf?page=4&hifz=quarter&from=2:1&memorize=1");
    EXPECT_TRUE(test->args().testing());
    EXPECT_FALSE(test->state().spreads);
    // Gives an unwanted memorise request time to arrive, since its absence is what is checked.
    h.spin(50);
    EXPECT_TRUE(test->memorizeRequests().isEmpty());
    // Without `from` the same hifz value makes no test, so spreads come back at this window size.
    EXPECT_FALSE(h.open("/mushaf?page=4&hifz=quarter")->args().testing());
    EXPECT_TRUE(h.screen->state().spreads);  // 1280 × 820

    MushafScreen* memorize = h.open("/mushaf?page=2&from=2:1&to=2:5&memorize=1");
    ASSERT_TRUE(spinUntil([&] { return !memorize->memorizeRequests().isEmpty(); }));
    EXPECT_EQ(memorize->memorizeRequests(), (QList<MemorizeScope>{{VerseKey{2, 1}, VerseKey{2, 5}}}));
    MushafScreen* beyond = h.open("/mushaf?page=2&from=2:1&to=2:99&memorize=1");  // 2:99 names no verse
    ASSERT_TRUE(spinUntil([&] { return !beyond->memorizeRequests().isEmpty(); }));
    // An end that names no verse drops the whole range: the request is an empty scope, not one
    // starting at 2:1.
    EXPECT_EQ(beyond->memorizeRequests(), QList<MemorizeScope>{MemorizeScope{}});

    // Listening: from the page's first verse, or from the route's verse (selection cleared).
    h.open("/mushaf?page=3&listen=1");
    // Exactly one play also means that none of the screens opened before has started the player.
    ASSERT_TRUE(spinUntil([&] { return h.player->plays.size() == 1; }));
    EXPECT_EQ(h.player->plays.last(), (testing::RecordingPlayer::Play{2, PlayRequest{.from = 6}}));
    // Page 4 begins with 2:11, but the verse in the route takes precedence, so playing starts at
    // 13.
    MushafScreen* verse = h.open("/mushaf?page=4&s=2&a=13&listen=1");
    ASSERT_TRUE(spinUntil([&] { return h.player->plays.size() == 2; }));
    EXPECT_EQ(h.player->plays.last(), (testing::RecordingPlayer::Play{2, PlayRequest{.from = 13}}));
    EXPECT_FALSE(verse->state().hasSelection());
}

TEST(MushafScreenRoute, VersesThatNameNothingAreIgnored) {
    ReaderHarness h;
    EXPECT_EQ(h.open("/mushaf?page=4&s=2&a=13")->state().selectionStart, (VerseKey{2, 13}));
    // These are a verse past the end of surah 2 in the harness's index, verse 0, surah 0, a surah
    // above 114, and a verse that is no number. Each one opens page 4 with nothing selected.
    for (const char* bad : {"/mushaf?page=4&s=2&a=41", "/mushaf?page=4&s=2&a=0", "/mushaf?page=4&s=0&a=1",
                            "/mushaf?page=4&s=200&a=1", "/mushaf?page=4&s=2&a=x"}) {
        MushafScreen* screen = h.open(bad);
        EXPECT_FALSE(screen->state().hasSelection()) << bad;
    }
    // Nothing selected means nothing played from it: listening starts at the page.
    h.open("/mushaf?page=4&s=2&a=41&listen=1");
    ASSERT_TRUE(spinUntil([&] { return !h.player->plays.isEmpty(); }));
    // 2:11 is the first verse of page 4; the rejected 41 must not reach the player.
    EXPECT_EQ(h.player->plays.last().request.from, 11);
}

// ----- page change ----------------------------------------------------------------------------

TEST(MushafScreenPageChange, SettledPagesAreStoredOnceWithTheirOwnFirstVerse) {
    ReaderHarness h({.size = {700, 1000}});
    MushafScreen* screen = h.open("/mushaf?page=2");
    // Quick turns: only the page settled last is stored.
    for (const int index : {3, 4, 5}) screen->pager()->jumpTo(index);
    ASSERT_TRUE(h.positionBecomes(5));
    // Runs on after page 5 has been stored, so that a late write for page 3 or 4 would overwrite
    // it and be noticed.
    h.spin(100);
    const auto row = h.position();
    ASSERT_TRUE(row);
    EXPECT_EQ(std::tuple(row->edition, row->view, row->surah, row->ayah, row->page),
              std::tuple(QString("madina1441"), QString("page"), qint64(2), qint64(16), qint64(5)));

    // The cover: the tracker forgets its page, nothing is stored. A page without verses
    // stores nothing either.
    const int cleared = h.trackerLog->cleared;
    screen->pager()->jumpTo(0);
    EXPECT_EQ(h.trackerLog->cleared, cleared + 1);
    // Page 40 has no verses in the harness's data, so there is no first verse to store and the
    // position stays on page 5.
    screen->pager()->jumpTo(40);
    h.spin(200);
    EXPECT_EQ(h.position()->page, 5);
}

TEST(MushafScreenPageChange, ANarrationStoresItsMappedFirstVerse) {
    ReaderHarness h({.size = {700, 1000}});
    h.installRiwaya(MushafEdition::warsh);
    h.useEdition(MushafEdition::warsh);
    MushafScreen* screen = h.open("/mushaf?page=2");
    screen->pager()->jumpTo(3);  // warsh page 3 opens with its 2:5, Hafs 2:4
    ASSERT_TRUE(h.positionBecomes(3));
    const auto row = h.position();
    // The edition is the one shown, but the verse is in Hafs numbers. That lets another edition
    // find the position again by its verse, as the saved-position test does with 2:13.
    EXPECT_EQ(std::tuple(row->edition, row->surah, row->ayah), std::tuple(QString("warsh"), qint64(2), qint64(4)));
    // The last field is the second page of a spread and is empty on single pages. In the spread
    // test it is 6, next to page 5.
    EXPECT_EQ(h.trackerLog->shown.last(), (testing::TrackerLog::Shown{3, "warsh", std::nullopt}));
}

TEST(MushafScreenPageChange, MultiSelectKeepsTheSelection) {
    ReaderHarness h({.size = {700, 1000}});
    MushafScreen* screen = h.open("/mushaf?page=4&s=2&a=13");
    // Sets the mode straight in the state, without the gesture that would start it.
    screen->update([](MushafScreenState& s) { s.multiSelect = true; });
    screen->pager()->jumpTo(5);
    EXPECT_EQ(screen->state().selectionStart, (VerseKey{2, 13}));
    screen->update([](MushafScreenState& s) {
        s.multiSelect = false;
        s.wordPick = true;
        s.reciteMode = true;
    });
    // With multi-select off this is an ordinary turn: it drops the selection and ends word picking
    // and reciting as well.
    screen->pager()->jumpTo(6);
    EXPECT_FALSE(screen->state().hasSelection());
    EXPECT_FALSE(screen->state().wordPick);
    EXPECT_FALSE(screen->state().reciteMode);
}

TEST(MushafScreenPageChange, OneChangePerDragAndTheTrackerSeesSpreads) {
    ReaderHarness h;  // 1280 × 820: spreads
    MushafScreen* screen = h.open("/mushaf?page=5");
    ASSERT_TRUE(screen->state().spreads);
    EXPECT_EQ(screen->pager()->currentIndex(), 3);
    EXPECT_EQ(h.trackerLog->shown.last(), (testing::TrackerLog::Shown{5, "madina1441", 6}));
    const qsizetype shown = h.trackerLog->shown.size();
    // A mouse drag across three items, let go: one page change, where the pager rests.
    PagerView* view = screen->pagerView();
    qint64 t = 1000;
    const auto mouse = [&](QEvent::Type type, QPoint at) {
        // As in a real drag, a move names no button of its own but reports the left one as held,
        // while the release names the left button and reports none held.
        QMouseEvent e(type, at, view->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        e.setTimestamp(ulong(t += 400));  // slow: no fling
        QApplication::sendEvent(view, &e);
    };
    mouse(QEvent::MouseButtonPress, {20, 400});
    // The drag covers 3 × 1280 = 3840 pixels to the right, from x = 20 to 3860, in steps of 300.
    // Dragging right goes forward, so index 3 becomes 6, the spread of pages 11 and 12. Many of
    // the x values lie outside the window, which does not matter because the events are sent
    // directly.
    for (int x = 320; x <= 20 + 3 * 1280; x += 300) mouse(QEvent::MouseMove, {x, 400});
    // While the button is held the screen remembers where the drag began. The spreads passed on
    // the way are not reported; the count below grows by one, after the release.
    EXPECT_TRUE(screen->state().scrollStartIndex.has_value());
    mouse(QEvent::MouseButtonRelease, {20 + 3 * 1280, 400});
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(h.trackerLog->shown.size(), shown + 1);
    EXPECT_EQ(screen->pager()->currentIndex(), 6);
    EXPECT_EQ(screen->state().page, 11);
}

// The pager builds one item on each side; what the pages beyond them read is asked for as they
// are built, so an item coming in is built once, with its frame and bundle whole.
TEST(MushafPagerReadAhead, ThePagesBeyondTheBuiltItemsAreAskedForTheirFramesAndVerses) {
    ReaderHarness h({.size = {700, 1000}});
    MushafScreen* screen = h.open("/mushaf?page=50");
    ASSERT_TRUE(settled(screen));
    ASSERT_FALSE(screen->state().spreads);
    // With page 50 shown, 49 and 51 are built, and building them asks for 48 and 52. Pages 47 and
    // 53 must stay untouched, so the read-ahead does not run on from page to page.
    for (const int page : {48, 52}) {
        EXPECT_TRUE(h.container->exists(frameInfoProvider(page))) << page;
        EXPECT_TRUE(h.container->exists(pageAyahsProvider(page))) << page;
    }
    for (const int page : {47, 53}) EXPECT_FALSE(h.container->exists(frameInfoProvider(page))) << page;
}

TEST(MushafScreenPageChange, AResizeSwitchingSpreadsKeepsThePage) {
    ReaderHarness h;
    MushafScreen* screen = h.open("/mushaf?page=5");
    ASSERT_TRUE(screen->state().spreads);
    for (const QSize size : {QSize(700, 1000), QSize(780, 600), QSize(1000, 700)}) {
        screen->resize(size);
        // The expected layout comes from wantSpreads and not from a width written here, so the
        // check holds on whichever side of its limit a size falls.
        ASSERT_TRUE(spinUntil([&] { return screen->state().spreads == wantSpreads(size, true, false); }))
            << size.width();
        EXPECT_EQ(screen->state().page, 5);
        // The index changes with the layout: page 5 is at 3 in spreads and at 5 on single pages.
        // The page is what is kept, and the index has to be found from it again.
        EXPECT_EQ(screen->pager()->currentIndex(), screen->spreads().indexOf(5));
    }
    // Spreads off in the settings: single pages, same page.
    h.saveSettings([](SettingsController& s) { return s.setTwoPageSpread(false); });
    ASSERT_TRUE(spinUntil([&] { return !screen->state().spreads; }));
    EXPECT_EQ(screen->pager()->currentIndex(), 5);
}

TEST(MushafScreenPageChange, AFarJumpFadesOnceAndStepsMoveSpreads) {
    ReaderHarness h;
    MushafScreen* screen = h.open("/mushaf?page=5");
    const qsizetype shown = h.trackerLog->shown.size();
    // Waits for the whole fade. One new entry means that neither the pages between 5 and 205 nor
    // the fade itself reported anything.
    testing::awaitFuture(screen->jumpWithFade(205));
    EXPECT_EQ(screen->state().page, 205);
    EXPECT_EQ(h.trackerLog->shown.size(), shown + 1);
    // One key step is one spread.
    key(screen, Qt::Key_Left);
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(screen->state().page, 207);
    key(screen, Qt::Key_PageUp);
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(screen->state().page, 205);
}

TEST(MushafScreenPageChange, AJumpKeepsThePreviousPictureOverTheNewPagesUntilTheySettle) {
    ReaderHarness h;
    MushafScreen* screen = h.open("/mushaf?page=5");
    ASSERT_TRUE(settled(screen));
    // Looked up again on each call, because the cover goes away by itself and a kept pointer could
    // dangle.
    const auto cover = [&] { return screen->findChild<QWidget*>(QStringLiteral("jump-cover")); };
    const auto jump = [&](int page) {
        jumpCovered(screen->pager(), screen->pagerView(), screen->spreads().indexOf(page));
    };
    // A jump to the item shown covers nothing.
    jump(screen->state().page);
    EXPECT_EQ(cover(), nullptr);
    jump(205);
    ASSERT_NE(cover(), nullptr);
    EXPECT_TRUE(cover()->isVisible());
    EXPECT_EQ(cover()->geometry(), screen->pagerView()->geometry());
    // It lies right over the pager, under the bars and sheets of the page area.
    const QObjectList siblings = cover()->parentWidget()->children();
    // Qt stacks sibling widgets in child order, later ones on top. The place right after the pager
    // therefore means above it and below everything that follows.
    EXPECT_EQ(siblings.indexOf(cover()), siblings.indexOf(screen->pagerView()) + 1);
    // The new pages settle (here their loads end without a drawing) well before the deadline.
    QElapsedTimer waited;
    waited.start();
    EXPECT_TRUE(spinUntil([&] { return cover() == nullptr; }));
    // Being quicker than the deadline shows that the settled pages lifted the cover, not its time
    // limit.
    EXPECT_LT(waited.elapsed(), JumpCover::kDeadlineMs);
    EXPECT_EQ(screen->state().page, 205);
    // A drag during the wait lifts the cover at once.
    jump(405);
    ASSERT_NE(cover(), nullptr);
    screen->pager()->beginDrag();
    screen->pager()->endDrag(0);
    // The wait is cut to 100 ms here, because the drag itself has to lift the cover, not the
    // loading of page 405.
    EXPECT_TRUE(spinUntil([&] { return cover() == nullptr; }, 100));
}

TEST(MushafScreenPageChange, WheelBurstsAndTrackpads) {
    ReaderHarness h({.size = {700, 1000}});
    MushafScreen* screen = h.open("/mushaf?page=5");
    PagerView* view = screen->pagerView();
    // Sends to the middle of the 700 by 1000 view. A mouse notch is given as an angle of 120
    // without a phase, a trackpad swipe as pixels with begin, update and end phases.
    const auto wheel = [&](QPoint angle, QPoint pixels = {}, Qt::ScrollPhase phase = Qt::NoScrollPhase) {
        const QPointF at(350, 500);
        QWheelEvent e(at, view->mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier, phase, false);
        QApplication::sendEvent(view, &e);
    };
    wheel({0, -120});  // down: next
    wheel({0, -120});  // the same burst
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(screen->state().page, 6);
    // Waits until the burst is over; a notch sent earlier would be counted as part of it and turn
    // no page.
    h.spin(WheelTurns::kBurstMs + 50);
    wheel({-120, 0});  // to the right: back
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(screen->state().page, 5);
    // A trackpad drags instead of turning by notches.
    wheel({}, {}, Qt::ScrollBegin);
    // 500 of the 700 pixels is well over half a page, and after the end phase the pager rests on
    // the next one.
    wheel({}, {500, 0}, Qt::ScrollUpdate);
    wheel({}, {}, Qt::ScrollEnd);
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(screen->state().page, 6);
}

// ----- keys, chrome, labels, announcements ---------------------------------------------------

TEST(MushafScreenKeys, SpaceEscapeAndRepeats) {
    ReaderHarness h({.size = {700, 1000}});
    MushafScreen* screen = h.open("/mushaf?page=4&s=2&a=13");
    // The verses of the page are loaded first, so Space can start playing within the key event and
    // the check below needs no waiting.
    testing::awaitFuture(h.container->read(pageAyahsProvider(4)));
    // Space: listen from the page's first verse, then pause and resume.
    key(screen, Qt::Key_Space);
    ASSERT_EQ(h.player->plays.size(), 1);
    // Space starts at 2:11, the first verse of page 4, although 2:13 is selected.
    EXPECT_EQ(h.player->plays.first(), (testing::RecordingPlayer::Play{2, PlayRequest{.from = 11}}));
    key(screen, Qt::Key_Space);
    key(screen, Qt::Key_Space);
    EXPECT_EQ(h.player->toggles, 2);
    // Escape: first the selection goes, the bars stay; then the bars toggle.
    ASSERT_TRUE(screen->state().hasSelection());
    // One Escape does one thing. The selection goes first, and the bars, hidden at this point, do
    // not react until the next press.
    key(screen, Qt::Key_Escape);
    EXPECT_FALSE(screen->state().hasSelection());
    EXPECT_FALSE(screen->state().chromeVisible);
    key(screen, Qt::Key_Escape);
    EXPECT_TRUE(screen->state().chromeVisible);
    EXPECT_TRUE(screen->layerShown(MushafLayer::scrim));
    key(screen, Qt::Key_Escape);
    EXPECT_FALSE(screen->state().chromeVisible);
    // Held arrow: every repeat turns on; the keypad modifier changes nothing.
    for (int i = 0; i < 3; ++i) {
        // The first of the three is a plain press, the others are auto-repeats. Letting each turn
        // settle gives three whole turns, from page 4 to page 7.
        key(screen, Qt::Key_Left, Qt::KeypadModifier, i > 0);
        ASSERT_TRUE(settled(screen));
    }
    EXPECT_EQ(screen->state().page, 7);
    screen->pager()->jumpTo(604);
    key(screen, Qt::Key_Left);
    // Gives an unwanted scroll time to run, since the page would still be 604 right after the key
    // in any case.
    h.spin(30);
    EXPECT_EQ(screen->state().page, 604);  // the last item: nothing moves
    // "/" opens search over the reader.
    key(screen, Qt::Key_Slash);
    EXPECT_EQ(h.container->read(appRouterProvider)->location(), QStringLiteral("/search"));
}

TEST(MushafScreenLabels, PageLabelsInBothLanguages) {
    ReaderHarness h;
    const QList<AyahRow> rows = testing::awaitFuture(h.container->read(pageAyahsProvider(4)));
    const QList<SurahRow> surahs = testing::awaitFuture(h.container->read(surahsProvider));
    const AppLocalizations& en = lookupAppLocalizations(AppLocale::en);
    const AppLocalizations& ar = lookupAppLocalizations(AppLocale::ar);
    EXPECT_EQ(pageLabel(en, 4, rows, surahs), QStringLiteral("Surah 2 : 4"));
    // The digit in the surah name belongs to the harness's data and stays as it is; the page
    // number alone is put into Arabic digits.
    EXPECT_EQ(pageLabel(ar, 4, rows, surahs), QStringLiteral("سورة 2 : ٤"));
    // Without surah names the label falls back to the bare page number, even though rows are
    // given. The rows are those of page 4, so the 50 comes from the page argument.
    EXPECT_EQ(pageLabel(ar, 50, rows, std::nullopt), QStringLiteral("٥٠"));      // surahs not loaded
    // No rows means no surah to name, so the number stands alone even with the surah names loaded.
    EXPECT_EQ(pageLabel(en, 0, QList<AyahRow>{}, surahs), QStringLiteral("0"));  // the cover
    EXPECT_EQ(pageLabel(ar, 0, QList<AyahRow>{}, surahs), QStringLiteral("٠"));
}

TEST(MushafScreenLabels, OneAnnouncementPerSettledPage) {
    for (const bool arabic : {false, true}) {
        ReaderHarness h({.arabic = arabic, .size = {700, 1000}});
        MushafScreen* screen = h.open("/mushaf?page=2");
        // Makes the announcer act as if a screen reader were running, which a test machine need
        // not have. It is set after opening, and page 2 does not appear in the count below.
        screen->announcer()->setReaderActiveForTesting([] { return true; });
        screen->pager()->jumpTo(3);
        ASSERT_TRUE(h.positionBecomes(3));
        EXPECT_EQ(screen->announcer()->count(), 1);
        EXPECT_EQ(screen->announcer()->lastText(),
                  arabic ? QStringLiteral("سورة 2 : ٣") : QStringLiteral("Surah 2 : 3"));
        for (const int index : {4, 5, 6}) screen->pager()->jumpTo(index);
        ASSERT_TRUE(h.positionBecomes(6));
        // Leaves time for a surplus announcement to arrive before the count is checked.
        h.spin(50);
        EXPECT_EQ(screen->announcer()->count(), 2);  // the quick turns announce only the last
        // The loading area and the scrim speak the interface language.
        EXPECT_EQ(screen->findChild<QWidget*>("mushaf-loading")->accessibleName(),
                  arabic ? QStringLiteral("جارٍ التحميل…") : QStringLiteral("Loading…"));
        EXPECT_EQ(screen->findChild<QWidget*>("mushaf-scrim")->accessibleName(),
                  arabic ? QStringLiteral("إخفاء القوائم") : QStringLiteral("Hide the menus"));
    }
}

// ----- services ------------------------------------------------------------------------------

TEST(MushafScreenServices, TrackerHooksDisplayAndFailedWrites) {
    ReaderHarness h({.size = {700, 1000}});
    MushafScreen* screen = h.open("/mushaf?page=3");
    EXPECT_EQ(h.awake->keeps, 1);
    // Relies on the harness having given the screen a RecordingTracker. The test calls the weight,
    // credit and session hooks through it, in place of a tracker that measures real reading time.
    auto* tracker = static_cast<testing::RecordingTracker*>(screen->tracker());
    // Every page with text weighs one madina1441 page; unknown pieces weigh 1.
    EXPECT_NEAR(tracker->weight(4, "madina1441"), 1.0, 1e-9);
    EXPECT_EQ(tracker->weight(4, "nowhere"), 1.0);
    // The harness has no verses for this page. It still weighs 1, so it counts like a page with
    // text and not as nothing.
    EXPECT_EQ(tracker->weight(300, "madina1441"), 1.0);
    // Loads the edition's page list first, because the credit below is checked right after the
    // call, without waiting.
    testing::awaitFuture(h.container->read(editionPagesProvider({MushafEdition::madina1441})));

    // A credited page goes to the plan service with the screen's entry point, which finds its verses.
    const PageCredit credit{QDateTime::currentDateTime(), "madina1441", 3, "s"};
    tracker->credit(credit);
    ASSERT_EQ(h.khatma->pagesRead.size(), 1);
    EXPECT_EQ(h.khatma->pagesRead.first(), (testing::RecordingKhatma::PageRead{credit, EntryPoint::other}));
    // A finished session goes to two places: the plan service and the list of reading days that
    // the review prompt keeps in the preferences.
    tracker->session(TrackedSession{.sessionUuid = "s"});
    EXPECT_EQ(h.khatma->sessions.size(), 1);
    EXPECT_EQ(h.prefs->getStringList(ReviewPrompt::readingDaysKey)->size(), 1);

    // A pointer-down anywhere on the screen is activity.
    const int touches = h.trackerLog->touches;
    // Positioned for the screen but sent to the pager view below, so it shows that a press on a
    // child widget counts as activity too.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), screen->mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(screen->pagerView(), &press);
    EXPECT_EQ(h.trackerLog->touches, touches + 1);

    // A refused write is logged and reading goes on.
    testing::awaitFuture(h.user->customStatement(
        "CREATE TRIGGER refuse BEFORE INSERT ON reading_positions BEGIN SELECT RAISE(FAIL, 'disk full'); END"));
    // A Qt message handler is a plain function pointer, so the lambda can capture nothing and the
    // list has to be static. It is cleared because a static list would keep its lines if the test
    // ran twice in one process.
    static QStringList logged;
    logged.clear();
    const auto previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { logged.append(text); });
    screen->pager()->jumpTo(4);
    const bool seen = spinUntil([] {
        return std::any_of(logged.begin(), logged.end(), [](const QString& line) {
            return line.startsWith("MushafScreen: reading position not saved (") && line.contains("disk full");
        });
    });
    // The earlier handler is put back before the result is checked, so a failure here does not
    // leave later tests logging into this list.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(seen) << logged.join('\n').toStdString();
    EXPECT_EQ(screen->state().page, 4);

    // Closing must give back what opening took: one keep at the start, one release here. The
    // tracker may be ended more than once, hence the lower bound for it.
    h.closeScreen();
    EXPECT_EQ(h.awake->releases, 1);
    EXPECT_GE(h.trackerLog->ends, 1);
}

}  // namespace
}  // namespace norvex
