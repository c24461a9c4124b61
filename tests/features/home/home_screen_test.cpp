/*
 * Drives the home screen inside a test window: the layout chosen by width, where cards and tiles
 * lead, the daily portion of a plan, and the notices shown at the start. A harness takes options
 * and provider overrides; the tests then resize, click or navigate, let events run with settle,
 * and read widgets, the router's location and stored preferences. Rebuilds and notices arrive
 * through the event loop, so checks normally follow a settle, while some tests act before it runs.
 * Navigation can replace the screen, so widgets are looked up again after it.
 */
#include "features/home/presentation/home_screen.h"

#include "core/privacy/store_privacy_prompt.h"
#include "core/ui/kit/look_ornaments.h"
#include "core/ui/kit/look_scaffold.h"
#include "features/home/presentation/back_twice_to_exit.h"
#include "features/home/presentation/home_sections.h"
#include "features/mushaf/packs/pack_providers.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QTest>

#include "features/khatma/khatma_test_support.h"
#include "features/khatma/recording_khatma.h"
#include "home_test_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using home::HomeLayout;
using testing::HomeHarness;
using testing::HomeOptions;

// The width the body has beside the rail at a window width.
int bodyWidth(HomeHarness& h) {
    // Measures the stack inside the scaffold and not the window, because the layout limit applies
    // to the room left beside the rail.
    return h.screen()->scaffold()->stack()->width();
}

TEST(HomeScreen, ChoosesTheWideLayoutFrom760InsideTheScaffold) {
    HomeHarness h({.window = {1000, 820}});
    ASSERT_NE(h.screen(), nullptr);
    for (const auto& [body, expected] : {std::pair{760, HomeLayout::wide}, std::pair{759, HomeLayout::narrow}}) {
        // The rail's width depends on the window's: aim, measure, aim again.
        for (int i = 0; i < 3 && bodyWidth(h) != body; ++i) h.resize({h.window()->width() + body - bodyWidth(h), 820});
        // If the aiming missed the exact width, the checks below would say nothing about the
        // limit. A body 20 too wide at window 1000, for example, makes the loop ask for 980 next.
        ASSERT_EQ(bodyWidth(h), body);
        EXPECT_EQ(h.screen()->layout(), expected) << body;
        EXPECT_EQ(h.find<home::WideColumns>() != nullptr, expected == HomeLayout::wide) << body;
        EXPECT_EQ(h.find<home::HomeMedallions>() != nullptr, expected == HomeLayout::narrow) << body;
        EXPECT_NE(h.find<home::ContinueCard>(), nullptr) << body;
    }
}

TEST(HomeScreen, TheTopBarShowsTheTitleFromA900WideWindow) {
    // 900 and 899 lie on the two sides of the limit. The wordmark stands in where the title is
    // missing, so exactly one of the two is present.
    for (const auto& [width, title] : {std::pair{900, true}, std::pair{899, false}, std::pair{1440, true}}) {
        HomeHarness h({.window = {width, 820}});
        auto* bar = h.find<home::TopBar>(QStringLiteral("home-top-bar"));
        ASSERT_NE(bar, nullptr) << width;
        EXPECT_EQ(bar->showsTitle(), title) << width;
        EXPECT_EQ(bar->findChild<NorvexWordmark*>() == nullptr, title) << width;
    }
}

TEST(HomeScreen, TheElderlyLayoutBuildsNoStandardCardButStillRunsTheNotices) {
    HomeHarness h({.elderly = true, .whatsNewSeen = false});
    ASSERT_NE(h.screen(), nullptr);
    EXPECT_EQ(h.screen()->layout(), HomeLayout::elderly);
    EXPECT_EQ(h.find<home::ContinueCard>(), nullptr);
    EXPECT_EQ(h.find<home::TodayCard>(), nullptr);
    EXPECT_EQ(h.find<home::JourneyCard>(), nullptr);
    EXPECT_EQ(h.find<home::HomeBento>(), nullptr);
    EXPECT_EQ(h.find<home::HomeMedallions>(), nullptr);
    EXPECT_EQ(h.find<home::BigAction>(QStringLiteral("home-elderly-continue"))->primary(), true);
    // No plan: no "Today" action; the other five are there.
    EXPECT_EQ(h.find<home::BigAction>(QStringLiteral("home-elderly-today")), nullptr);
    int shown = 0;
    // findChildren also returns hidden actions, so each one adds 1 only if it is visible.
    for (home::BigAction* a : h.window()->findChildren<home::BigAction*>()) shown += a->isVisible();
    EXPECT_EQ(shown, 5);
    // The start notices do not depend on the layout: here too the tag is stored as seen and the
    // sheet opens.
    EXPECT_EQ(h.prefs().getString(kWhatsNewSeenKey), kWhatsNewTag);
    EXPECT_NE(h.whatsNewSheet(), nullptr);
}

TEST(HomeScreen, TheWideLayoutSettlesAfterTwoPassesAndThenRebuildsNoMore) {
    HomeHarness h({.window = {1440, 900}});
    auto* columns = h.find<home::WideColumns>();
    ASSERT_NE(columns, nullptr);
    // The left column's height is measured and reported, and the tiles are sized from it; that
    // change must not set off a third pass.
    ASSERT_TRUE(HomeHarness::waitFor([&] { return columns->passes() == 2; }));
    const int builds = h.screen()->builds();
    // Five rounds of events give a layout loop time to show itself, since a further pass or build
    // would change the counts.
    for (int i = 0; i < 5; ++i) HomeHarness::settle();
    EXPECT_EQ(columns->passes(), 2);
    EXPECT_EQ(h.screen()->builds(), builds);
    // The tiles end level with the measured left column.
    ASSERT_TRUE(columns->reportedHeight().has_value());
    auto* bento = qobject_cast<home::HomeBento*>(columns->side());
    ASSERT_NE(bento, nullptr);
    // The tiles follow the measured height but do not go below bentoHeight(128), so a short left
    // column does not squeeze them.
    EXPECT_NEAR(bento->height(), std::max(*columns->reportedHeight(), home::bentoHeight(128)), 1.0);
}

// The two columns share the width five to six at any window size: at 1000 the hero's own
// minimum width once took most of the row and cut the tiles' labels.
TEST(HomeScreen, TheWideColumnsShareTheWidthFiveToSix) {
    for (const QSize window : {QSize(1000, 700), QSize(1280, 820), QSize(1440, 900)}) {
        SCOPED_TRACE(window.width());
        HomeHarness h({.window = window});
        auto* columns = h.find<home::WideColumns>();
        ASSERT_NE(columns, nullptr);
        ASSERT_TRUE(HomeHarness::waitFor([&] { return columns->passes() == 2; }));
        HomeHarness::settle();
        const QList<QWidget*> both = {columns->findChild<home::Measured*>(), columns->side()};
        ASSERT_NE(both[0], nullptr);
        ASSERT_NE(both[1], nullptr);
        // 32 is taken off for the space between the columns. Columns 1132 wide would share 1100 as
        // 500 and 600; the tolerance of 1.5 leaves room for rounding to whole pixels.
        const double shared = columns->width() - 32;
        EXPECT_NEAR(both[0]->width(), shared * 5 / 11, 1.5);
        EXPECT_NEAR(both[1]->width(), shared * 6 / 11, 1.5);
    }
}

TEST(HomeScreen, TheTwelveTilesOpenTheirRoutes) {
    HomeHarness h;
    const QList<FeatureTile> tiles = h.screen()->tiles();
    ASSERT_EQ(tiles.size(), 12);
    const QStringList labels{"Mushaf",     "Listen", "Tafsir",       "Khatma", "Memorize",   "Tasbih",
                             "Recitation", "Search", "Prayer times", "Qibla",  "My prayers", "Adhkar"};
    const struct {
        int tile;
        QString location;
    } cases[] = {{0, "/mushaf?entry=home"},
                 {1, "/mushaf/audio"},
                 {2, "/mushaf/tafsir?s=1&a=1"},
                 {3, "/khatma"},
                 {4, "/hifz"},
                 {5, "/tasbih"},
                 {6, "/tasmee"},
                 {7, "/search"},
                 {8, "/prayer"},
                 {9, "/prayer/qibla"},
                 {10, "/prayer/tracker"},
                 {11, "/adhkar"}};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(tiles[i].label, labels[i]);
    for (const auto& c : cases) {
        // Each round starts from home again, as the tile before led away from it, and the tiles
        // are then fetched from whichever screen is current.
        h.router().go(QStringLiteral("/"));
        HomeHarness::settle();
        h.screen()->tiles()[c.tile].onTap();
        HomeHarness::settle();
        EXPECT_EQ(h.router().location(), c.location) << c.tile;
    }
}

TEST(HomeScreen, ContinueKeepsThePendingKeyOnlyForAnExactPictureAndRecordsTheOrigin) {
    // The reader that opens takes the request at once: what it was asked for is kept here.
    struct Recording : ContinueSnapshots {
        // The key as it stood just before the base class cleared it, or nullopt if nothing was
        // pending. The copy has to come before the base call, which drops the key.
        std::optional<SnapshotKey> taken;
        void clearRequest() override {
            taken = pendingKey();
            ContinueSnapshots::clearRequest();
        }
    };
    auto recording = std::make_shared<Recording>();
    HomeHarness h(
        {.overrides = {overrideValue(continueSnapshotsProvider, std::shared_ptr<ContinueSnapshots>(recording))}});
    auto snapshots = h.container().read(continueSnapshotsProvider);
    // The look depends on the palette of the machine running the test, so the brightness is worked
    // out from its window colour: a lightness below 128 is dark.
    const QString lookKey =
        h.container()
            .read(settingsProvider)
            .state()
            .lookKey(QGuiApplication::palette().color(QPalette::Window).lightness() < 128 ? Brightness::dark
                                                                                          : Brightness::light);
    const SnapshotKey exact{
        .edition = "madina1441", .page = 1, .look = lookKey, .landscape = true, .width = 1280, .height = 820};
    // The second key differs from the first only in its page, 2 instead of 1, and that is enough
    // for it to be dropped.
    for (const auto& [held, kept] :
         {std::pair{exact, true}, std::pair{SnapshotKey{exact.edition, 2, lookKey, true, 1280, 820}, false}}) {
        h.router().go(QStringLiteral("/"));
        HomeHarness::settle();
        // After the reader of the last round has gone (it pictures its page as it leaves).
        snapshots->hold(held, QImage(4, 4, QImage::Format_RGB32));
        // An origin left over from the round before could make the last check pass without this
        // click having recorded one.
        pendingContinueOrigin().reset();
        auto* card = h.find<home::ContinueCard>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->label(), "Start reading");
        // Taken before the click, because afterwards the reader has replaced home and the card may
        // be gone.
        const QRect global(card->mapToGlobal(QPoint(0, 0)), card->size());
        recording->taken.reset();
        card->button()->click();
        HomeHarness::settle();
        EXPECT_EQ(h.router().location(), "/mushaf?page=1&entry=home");
        // A kept key is either still pending or was already taken by the reader; a dropped one is
        // found in neither place.
        EXPECT_EQ((snapshots->pendingKey() ? snapshots->pendingKey() : recording->taken).has_value(), kept);
        EXPECT_EQ(pendingContinueOrigin(), global);
    }
}

TEST(HomeScreen, ContinueFromAPositionInAnotherEditionClearsThePendingKey) {
    HomeHarness h;
    // Waits for the first reading position to load, so that the saved one reaches a running screen
    // as a change.
    HomeHarness::waitFor([&] { return h.container().read(readingPositionProvider).loaded(); });
    (void)testing::awaitFuture(
        h.container().read(userDatabaseProvider).saveReadingPosition("warsh", "page", 2, 5, 7).then([] { return 0; }));
    // Looks the card up on each try, since a rebuild may have put a new one in place. Its start
    // input turns false once the saved position has arrived.
    ASSERT_TRUE(HomeHarness::waitFor([&] {
        auto* card = h.find<home::ContinueCard>();
        return card && !card->inputs().start;
    }));
    auto* card = h.find<home::ContinueCard>();
    EXPECT_EQ(card->label(), "Continue reading");
    EXPECT_EQ(card->inputs().meta, "Surah 2 | verse 5 · page 7");
    EXPECT_EQ(card->accessibleName(), "Continue reading. Surah 2 | verse 5 · page 7");
    card->button()->click();
    HomeHarness::settle();
    // The route names no page, unlike the fresh start with page=1, and no picture key stays
    // pending.
    EXPECT_EQ(h.router().location(), "/mushaf?entry=home");
    EXPECT_FALSE(h.container().read(continueSnapshotsProvider)->pendingKey().has_value());
}

TEST(HomeScreen, WithoutASurahListTheHeroHasNoNameAndNoLine) {
    HomeHarness h({.surahs = std::nullopt});
    auto* card = h.find<home::ContinueCard>();
    ASSERT_NE(card, nullptr);
    // The line is left out whole instead of being filled with bare numbers, and the accessible
    // name ends after the label.
    EXPECT_FALSE(card->inputs().surahRow.has_value());
    EXPECT_FALSE(card->inputs().meta.has_value());
    EXPECT_EQ(card->accessibleName(), "Start reading");
}

// The plan service answering for the screen, and the plan's status on the day the test says.
std::vector<ProviderOverride> planOf(const std::shared_ptr<testing::RecordingKhatma>& khatma,
                                     const std::optional<KhatmaStatus>& status) {
    // The screen shares the very object the test holds, so the test can read routesAsked
    // afterwards and release held answers. The status is a finished future and needs no plan
    // calculation.
    return {overrideValue(khatmaServiceProvider, std::static_pointer_cast<KhatmaService>(khatma)),
            overrideValue(khatmaStatusProvider, QtFuture::makeReadyFuture(status))};
}

const Day kToday{2024, 3, 10};

TEST(HomeScreen, TheTodayCardShowsWhatIsLeftAndOpensItsPageThroughThePlanService) {
    // The ring is the share of the portion already read: with page 12 out of 10 to 13 it is 1 / 4
    // = 0.25, and the link still starts at 10, the first unread page. With 10 and 11 read, the
    // portion shrinks to 12 to 13 and the ring starts over at 0.
    const struct {
        const char* name;
        std::optional<KhatmaStatus> status;
        LanguageSetting language;
        std::optional<QString> accessibleName;  // none: no card
        double ring;
        QString link;
    } cases[] = {
        // Page 12 read out of turn: three of the portion's four pages are left.
        {"partly read", testing::portionStatus(kToday, 10, 13, {12}, MushafEdition::warsh), LanguageSetting::en,
         "Today. Today's portion: Pages 10 to 13", 0.25, "?page=10&edition=warsh"},
        {"arabic", testing::portionStatus(kToday, 10, 13, {12}), LanguageSetting::ar,
         "اليوم. ورد اليوم: من صفحة ١٠ إلى صفحة ١٣", 0.25, "?page=10&edition=madina1441"},
        // Pages 10 and 11 read: the portion continues at 12.
        {"continued", testing::portionStatus(kToday, 10, 13, {10, 11}), LanguageSetting::en,
         "Today. Today's portion: Pages 12 to 13", 0.0, "?page=12&edition=madina1441"},
        {"nothing read", testing::portionStatus(kToday, 1, 2, {}), LanguageSetting::en,
         "Today. Today's portion: Pages 1 to 2", 0.0, "?page=1&edition=madina1441"},
        {"all read",
         testing::portionStatus(kToday, 10, 13, {10, 11, 12, 13}),
         LanguageSetting::en,
         std::nullopt,
         0,
         {}},
        {"no plan", std::nullopt, LanguageSetting::en, std::nullopt, 0, {}},
    };
    for (const auto& c : cases) {
        auto khatma = std::make_shared<testing::RecordingKhatma>();
        // The fake answers with /search, which is not where a portion link points, so arriving
        // there proves that the screen follows the service's answer.
        khatma->route = QStringLiteral("/search");
        HomeHarness h({.language = c.language, .overrides = planOf(khatma, c.status)});
        auto* card = h.find<home::TodayCard>(QStringLiteral("home-today"));
        ASSERT_EQ(card != nullptr, c.accessibleName.has_value()) << c.name;
        if (!card) continue;
        EXPECT_EQ(card->accessibleName(), *c.accessibleName) << c.name;
        EXPECT_NEAR(card->ring()->value(), c.ring, 1e-9) << c.name;
        card->click();
        HomeHarness::settle();
        EXPECT_EQ(khatma->routesAsked, (QList<testing::RecordingKhatma::RouteAsked>{{QUrl(c.link), EntryPoint::home}}))
            << c.name;
        EXPECT_EQ(h.router().location(), "/search") << c.name;
    }
}

TEST(HomeScreen, TheElderlyTodayContinuesThePlanOrOpensThePlansWhenTheDayIsRead) {
    // Unlike the card, this action stays when the day is read: it then asks the service for
    // nothing and opens /khatma itself. With pages left it sends the plan's continue link, which
    // names no page.
    const struct {
        const char* name;
        KhatmaStatus status;
        std::optional<QString> note;
        QList<testing::RecordingKhatma::RouteAsked> asked;
        QString location;
    } cases[] = {
        {"left",
         testing::portionStatus(kToday, 10, 13, {12}),
         "Today's portion: Pages 10 to 13",
         {{QUrl("norvex://khatmah/plan/continue"), EntryPoint::home}},
         "/search"},
        {"read", testing::portionStatus(kToday, 10, 13, {10, 11, 12, 13}), "Today's portion is read", {}, "/khatma"},
    };
    for (const auto& c : cases) {
        auto khatma = std::make_shared<testing::RecordingKhatma>();
        khatma->route = QStringLiteral("/search");
        HomeHarness h({.elderly = true, .overrides = planOf(khatma, c.status)});
        auto* today = h.find<home::BigAction>(QStringLiteral("home-elderly-today"));
        ASSERT_NE(today, nullptr) << c.name;
        EXPECT_EQ(today->note(), c.note) << c.name;
        today->click();
        HomeHarness::settle();
        EXPECT_EQ(khatma->routesAsked, c.asked) << c.name;
        EXPECT_EQ(h.router().location(), c.location) << c.name;
    }
}

// The user left home while the plan service was still working out where today's page is.
TEST(HomeScreen, ARouteAnsweredAfterHomeHasGoneIsDropped) {
    auto khatma = std::make_shared<testing::RecordingKhatma>();
    // Holding the answer keeps the click's request open while the test navigates away.
    khatma->holdRoutes = true;
    khatma->route = QStringLiteral("/search");
    HomeHarness h({.overrides = planOf(khatma, testing::portionStatus(kToday, 10, 13, {12}))});
    auto* card = h.find<home::TodayCard>(QStringLiteral("home-today"));
    ASSERT_NE(card, nullptr);
    card->click();
    HomeHarness::settle();
    // Makes sure that the request went out before home is left; otherwise the final check would
    // hold with no answer to drop.
    ASSERT_EQ(khatma->routesAsked.size(), 1);
    h.router().go(QStringLiteral("/adhkar"));
    HomeHarness::settle();
    // If the late answer were still followed, it would pull the user from /adhkar to /search.
    khatma->answerHeldRoutes();
    HomeHarness::settle();
    EXPECT_EQ(h.router().location(), "/adhkar");
}

TEST(HomeScreen, WhatsNewDueOpensOnlyTheSheetAndTheConsentWaitsForALaterBuild) {
    HomeHarness h({.whatsNewSeen = false,
                   .consentAsked = false,
                   .overrides = {overrideValue(crashReportingAvailableProvider, true)}});
    BottomSheet* sheet = h.whatsNewSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(h.prefs().getString(kWhatsNewSeenKey), kWhatsNewTag);
    EXPECT_FALSE(h.prefs().getBool(kCrashConsentAskedKey).has_value());
    // Rebuilds while the sheet is open ask nothing more.
    (void)h.container().read(settingsProvider).setElderlyMode(true);
    HomeHarness::settle();
    EXPECT_FALSE(h.prefs().getBool(kCrashConsentAskedKey).has_value());
    sheet->close();
    HomeHarness::settle();
    // Closing the sheet clears the way: the consent question comes up and is stored as asked.
    EXPECT_TRUE(h.prefs().getBool(kCrashConsentAskedKey).value_or(false));
    EXPECT_EQ(h.whatsNewSheet(), nullptr);
}

TEST(HomeScreen, SeveralBuildsBeforeTheFirstFrameShowOneNotice) {
    HomeHarness h({.whatsNewSeen = false});
    // Leaves home so that the sheet of the first build can be closed. The older tag stored
    // afterwards makes the notice due again for a fresh screen.
    h.router().go(QStringLiteral("/khatma"));
    HomeHarness::settle();
    for (BottomSheet* s : h.window()->findChildren<BottomSheet*>()) s->close();
    HomeHarness::settle();
    (void)h.prefs().setString(kWhatsNewSeenKey, QStringLiteral("build-41"));
    h.router().go(QStringLiteral("/"));
    // Built on show; two more builds follow before any event is processed.
    ASSERT_NE(h.screen(), nullptr);
    // Called directly with no event loop in between, so all three builds come before the callback
    // that opens the sheet.
    h.screen()->rebuild();
    h.screen()->rebuild();
    HomeHarness::settle();
    int open = 0;
    // A closed sheet can still be a child of the window, so only those not closed are counted.
    for (BottomSheet* s : h.window()->findChildren<BottomSheet*>(QStringLiteral("whats-new"))) open += !s->isClosed();
    EXPECT_EQ(open, 1);
}

TEST(HomeScreen, AStorePrivacyPromptDueShowsOnlyItsDialog) {
    HomeHarness h({.whatsNewSeen = false,
                   .consentAsked = false,
                   .overrides = {overrideValue(storePrivacyPromptProvider, true),
                                 overrideValue(crashReportingAvailableProvider, true)}});
    EXPECT_TRUE(storePrivacyPromptPending());
    EXPECT_EQ(h.whatsNewSheet(), nullptr);
    // The tag stays unseen, so the sheet is still due later; marking it here would use up a notice
    // nobody saw.
    EXPECT_NE(h.prefs().getString(kWhatsNewSeenKey), kWhatsNewTag);
    EXPECT_FALSE(h.prefs().getBool(kCrashConsentAskedKey).has_value());
}

TEST(HomeScreen, AHomeGoneBeforeTheCallbackShowsNothing) {
    HomeHarness h;
    (void)h.prefs().setString(kWhatsNewSeenKey, QStringLiteral("build-41"));
    // A screen built and gone within one event: its notice is marked but never shown.
    auto* screen = new HomeScreen(h.container(), h.window());
    screen->show();
    EXPECT_EQ(screen->builds(), 1);
    // The flag goes up during the build, before the sheet itself exists.
    EXPECT_TRUE(whatsNewShowing());
    delete screen;
    HomeHarness::settle();
    EXPECT_EQ(h.whatsNewSheet(), nullptr);
    // The flag has to come down with the deleted screen, or it would go on reporting a sheet that
    // did not open.
    EXPECT_FALSE(whatsNewShowing());
    EXPECT_EQ(h.prefs().getString(kWhatsNewSeenKey), kWhatsNewTag);
}

TEST(BackTwiceToExit, ShowsThePageUnchangedAndGoesQuietly) {
    HomeHarness h;
    BackTwiceToExit* wrapper = h.screen()->wrapper();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->child(), h.screen()->scaffold());
    EXPECT_EQ(wrapper->child()->geometry(), wrapper->rect());
    // No timer exists on a page where back has not been pressed.
    EXPECT_EQ(wrapper->timer(), nullptr);
    // Builds keep the wrapper and change only its child. Answers still on their way (the plan
    // statuses) rebuild once more when they arrive: counted from a settled screen.
    for (int last = -1; last != h.screen()->builds();) {
        // The loop ends once a round of events adds no build; starting from -1 makes sure that at
        // least one round runs.
        last = h.screen()->builds();
        HomeHarness::settle();
    }
    const int builds = h.screen()->builds();
    h.screen()->rebuild();
    HomeHarness::settle();
    EXPECT_EQ(h.screen()->builds(), builds + 1);
    EXPECT_EQ(h.screen()->wrapper(), wrapper);
    EXPECT_EQ(wrapper->child(), h.screen()->scaffold());
    auto* lone = new BackTwiceToExit;
    delete lone;  // no timer: nothing to stop
}

}  // namespace
}  // namespace norvex
