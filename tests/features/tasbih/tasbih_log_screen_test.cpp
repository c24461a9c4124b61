/*
 * Opens the tasbih log page over a real temporary database and checks its texts, its day rows and
 * where its start button leads, in English and Arabic. LogWorld feeds the providers; the fixture
 * builds the page by name through ScreenRegistry and puts it in a window. The store delivers its
 * log asynchronously, so a test waits on shown() before it reads view(). The tests at the end need
 * no window: they call the functions that name a day and word a row directly, with fixed dates and
 * counts.
 */
#include "features/tasbih/presentation/tasbih_log_screen.h"

#include "core/router/router_providers.h"
#include "core/router/screen_registry.h"
#include "core/settings/settings_test_support.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/look_cards.h"
#include "features/tasbih/presentation/tasbih_log_screen_rules.h"
#include "features/tasbih/presentation/tasbih_log_screen_view.h"
#include "features/tasbih/tasbih_support.h"
#include "l10n/app_localizations.h"
#include "tasbih_fixture/tasbih_sample.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::spinUntil;

// The log's store over a real user database in a temporary folder, in-memory preferences, a
// manual clock, the sample built-in adhkar and the looks the page's frame reads.
class LogWorld {
public:
    LogWorld()
        : clock_(std::make_shared<ManualClock>(QDateTime(QDate(2026, 3, 30), QTime(12, 0), Qt::LocalTime))),
          prefs_(std::make_shared<PreferenceStore>()) {
        // The clock is installed through a free function, outside this object, so the destructor
        // has to take it back before clock_ is gone.
        setUserDatabaseClock(clock_);
        db_ = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir_.path()), clock_);
        // The provider's value is a bare pointer, so clock_ must outlive container_. The local
        // variable also makes the override's type Clock* rather than ManualClock*.
        Clock* clock = clock_.get();
        container_ = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(sharedPreferencesProvider, prefs_), overrideValue(userDatabaseProvider, db_),
            overrideValue(tasbihClockProvider, clock),
            overrideValue(themeRegistryProvider, testing::standardRegistry()),
            overrideFactory(appAdhkarProvider, [](Ref&) {
                // Parsing runs asynchronously, so the built-in adhkar may still be loading when
                // the constructor returns; settle() waits for them.
                return std::make_shared<AppAdhkar>(
                    runAsync(nullptr, [] { return parseAdhkar(testing::sampleAdhkarDocument()); }));
            })});
    }
    // The order matters: the container goes first because its providers were handed the database,
    // then the close is awaited so that the file is no longer in use when dir_ removes the folder,
    // and the clock is withdrawn last.
    ~LogWorld() {
        container_.reset();
        awaitFuture(db_->close());
        setUserDatabaseClock(nullptr);
    }
    ProviderContainer& container() { return *container_; }
    PreferenceStore& prefs() { return *prefs_; }
    ManualClock& clock() { return *clock_; }
    UserDatabase& db() { return *db_; }
    void settle() {
        spinUntil([this] {
            return !container_->read(appAdhkarProvider).loading() && container_->read(myAdhkarProvider).value();
        });
    }

private:
    // Declared first and so destroyed last: the folder has to exist before the database opens in
    // it and to outlast the database.
    QTemporaryDir dir_;
    std::shared_ptr<ManualClock> clock_;
    std::shared_ptr<PreferenceStore> prefs_;
    std::shared_ptr<UserDatabase> db_;
    std::unique_ptr<ProviderContainer> container_;
};

const AppLocalizations& l10nOf(bool arabic) {
    return lookupAppLocalizations(arabic ? AppLocale::ar : AppLocale::en);
}

// The log page in a window of its own, in one language, over the world's store.
class TasbihLogScreenTest : public ::testing::Test {
protected:
    // ScreenRegistry::build finds the page by its name, so the page must be registered before
    // open() runs.
    void SetUp() override { registerTasbihLogScreen(); }

    // Assigning the new window destroys the one before it together with its page, so a screen
    // pointer from an earlier open() is dead after this call.
    TasbihLogScreen* open(bool arabic) {
        window = test::kitWindow({.arabic = arabic, .size = {760, 900}});
        RouteMatch match;
        match.screen = QStringLiteral("TasbihLogScreen");
        auto* screen = qobject_cast<TasbihLogScreen*>(ScreenRegistry::build(match, world.container()));
        EXPECT_NE(screen, nullptr);
        // From here the window owns the page; nothing else deletes it.
        screen->setParent(window.get());
        screen->resize(window->size());
        window->show();
        return screen;
    }
    // Waits until the page shows the log as the store holds it.
    bool shown(TasbihLogScreen* screen, qsizetype days) {
        return spinUntil([&] {
            // A page that has not loaded yet could also pass for one with 0 days, so the log must
            // have a value first. The view is tested for null before its days are read.
            return world.container().read(tasbihLogProvider).value() && screen->view() &&
                   screen->view()->days().size() == days;
        });
    }
    static QStringList labelTexts(QWidget* w) {
        QStringList texts;
        for (const QLabel* label : w->findChildren<QLabel*>()) texts << label->text();
        return texts;
    }
    // The sample is written around the world's own clock, so that its two newest days are the ones
    // the page titles Today and Yesterday.
    void seed() {
        world.settle();
        tasbih_fixture::seedSample(world.db(), world.clock().now(), {QStringLiteral("app:a"), QStringLiteral("app:t")});
    }

    // Declared before the window, so the page is destroyed while the container it was built over
    // still exists.
    LogWorld world;
    std::unique_ptr<QWidget> window;
};

// Nothing is seeded here, so the wait is for a loaded log without days. The start button belongs
// to this state: once there are days, startButton() is null.
TEST_F(TasbihLogScreenTest, AnEmptyStoreShowsTheIntroductionAndTheInvitation) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic);
        TasbihLogScreen* screen = open(arabic);
        ASSERT_TRUE(shown(screen, 0));
        ASSERT_NE(screen->view()->startButton(), nullptr);
        EXPECT_EQ(screen->view()->startButton()->text(),
                  arabic ? QStringLiteral("ابدأ التسبيح") : QStringLiteral("Start counting"));
        const QStringList texts = labelTexts(screen->view());
        EXPECT_TRUE(
            texts.contains(arabic ? QStringLiteral("لم تعدّ شيئًا بعد.") : QStringLiteral("Nothing counted yet.")));
        EXPECT_TRUE(texts.contains(arabic
                                       ? QStringLiteral("مجموع كل ذكر في يومه، لآخر ثلاثين يومًا.")
                                       : QStringLiteral("Each dhikr's total for its day, for the last thirty days.")));
        EXPECT_EQ(screen->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
    }
}

TEST_F(TasbihLogScreenTest, StartCountingGoesBackWhenThereIsAPageElseOpensTheCounter) {
    world.prefs().setBool(QStringLiteral("settings.onboardingDone"), true);
    const std::shared_ptr<AppRouter>& router = world.container().read(appRouterProvider);
    // This page stands in its own window and is not the one the router pushes below. Its button
    // reaches the same router through the container, so the test can lay out the stack by hand and
    // click the same button in both cases.
    TasbihLogScreen* screen = open(false);
    ASSERT_TRUE(shown(screen, 0));
    // Opened over the home screen: back to it.
    router->go(QStringLiteral("/"));
    (void)router->push(QStringLiteral("/tasbih/log"));
    // The size expected after going back: if the home screen and the log make a stack of 2, the
    // click must leave 1.
    const qsizetype below = router->stack().size() - 1;
    screen->view()->startButton()->click();
    EXPECT_EQ(router->stack().size(), below);
    EXPECT_EQ(router->location(), QStringLiteral("/"));
    // Nothing to go back to: the counter.
    router->go(QStringLiteral("/"));
    // If a page could still be popped, the click would go back again and the counter case would
    // not be tested.
    ASSERT_FALSE(router->canPop());
    screen->view()->startButton()->click();
    EXPECT_EQ(router->location(), QStringLiteral("/tasbih"));
}

TEST_F(TasbihLogScreenTest, EachDayListsItsAdhkarWithRoundsAndTimes) {
    seed();
    // The expected wording differs by more than its digits: Arabic uses its own numerals for 3 and
    // 99, and writes a single round in words without a numeral.
    const struct {
        bool arabic;
        QStringList titles;  // today, yesterday
        QString roundsOf99, timesOf99, count99, oneRound;
    } cases[] = {
        {false,
         {QStringLiteral("Today"), QStringLiteral("Yesterday")},
         QStringLiteral("3 rounds"),
         QStringLiteral("99 times"),
         QStringLiteral("99"),
         QStringLiteral("1 round")},
        {true,
         {QStringLiteral("اليوم"), QStringLiteral("أمس")},
         QStringLiteral("٣ دورات"),
         QStringLiteral("٩٩ مرة"),
         QStringLiteral("٩٩"),
         QStringLiteral("دورة واحدة")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arabic);
        TasbihLogScreen* screen = open(c.arabic);
        // The sample covers three days; the checks below look at the two newest.
        ASSERT_TRUE(shown(screen, 3));
        const TasbihLogView* view = screen->view();
        EXPECT_EQ(view->startButton(), nullptr);
        EXPECT_EQ(view->dayTitle(0), c.titles[0]);
        EXPECT_EQ(view->dayTitle(1), c.titles[1]);
        // Today: this device's 89 and another device's 10 of the same dhikr make one row of 99.
        const QList<TasbihLogRow*> today = view->rowsOf(0);
        ASSERT_EQ(today.size(), 2);
        EXPECT_EQ(today[0]->texts().title, QStringLiteral("alpha"));
        EXPECT_EQ(today[0]->texts().subtitle, c.roundsOf99);
        EXPECT_EQ(today[0]->texts().count, c.count99);
        // The row shows the bare number, while the accessible name gives the whole phrase, "99
        // times" beside a visible "99".
        EXPECT_EQ(today[0]->countView()->accessibleName(), c.timesOf99);
        EXPECT_EQ(today[1]->texts().subtitle, c.oneRound);
        // Yesterday: the deleted dhikr keeps its counts under its own title, without rounds.
        const QList<TasbihLogRow*> yesterday = view->rowsOf(1);
        ASSERT_EQ(yesterday.size(), 2);
        EXPECT_EQ(yesterday[1]->texts().title,
                  c.arabic ? QStringLiteral("ذكر محذوف") : QStringLiteral("Deleted dhikr"));
        // QString compares null and empty as equal, so either one passes for a missing subtitle.
        EXPECT_EQ(yesterday[1]->texts().subtitle, QString());
        EXPECT_EQ(yesterday[1]->texts().countLabel, c.arabic ? QStringLiteral("٢٠ مرة") : QStringLiteral("20 times"));
    }
}

// The page is opened before the sample is written and is not opened again, so it can get from 0
// days to 3 only by following the store.
TEST_F(TasbihLogScreenTest, FollowsTheStoreAsItChanges) {
    TasbihLogScreen* screen = open(false);
    ASSERT_TRUE(shown(screen, 0));
    seed();
    ASSERT_TRUE(shown(screen, 3));
}

TEST(TasbihLogScreenDays, NamesTodayYesterdayAndOtherDays) {
    // At half past midnight, yesterday has to come from the calendar date and not from taking off
    // 24 hours. Where clocks go forward on 29 March 2026 that day has 23 hours, and 24 hours
    // before 00:30 on the 30th is 23:30 on the 28th.
    const TasbihLogDays days = TasbihLogDays::at(QDateTime(QDate(2026, 3, 30), QTime(0, 30), Qt::LocalTime));
    EXPECT_EQ(days.today, QStringLiteral("2026-03-30"));
    EXPECT_EQ(days.yesterday, QStringLiteral("2026-03-29"));
    const struct {
        QString key;
        QString en, ar;
    } cases[] = {
        {QStringLiteral("2026-03-30"), QStringLiteral("Today"), QStringLiteral("اليوم")},
        {QStringLiteral("2026-03-29"), QStringLiteral("Yesterday"), QStringLiteral("أمس")},
        {QStringLiteral("2026-03-27"), QStringLiteral("Friday, March 27"), QStringLiteral("الجمعة، ٢٧ مارس")},
        // Keys that are no real date (rows restored from elsewhere) are shown as they stand.
        {QStringLiteral("2026-02-30"), QStringLiteral("2026-02-30"), QStringLiteral("2026-02-30")},
        {QStringLiteral("2026-13-01"), QStringLiteral("2026-13-01"), QStringLiteral("2026-13-01")},
        {QStringLiteral("restored"), QStringLiteral("restored"), QStringLiteral("restored")},
        {QString(), QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        EXPECT_EQ(tasbihDayName(l10nOf(false), c.key, days), c.en);
        EXPECT_EQ(tasbihDayName(l10nOf(true), c.key, days), c.ar);
    }
}

TEST(TasbihLogScreenDays, ARowWithoutRoundsHasNoSubtitle) {
    // The map lacks app:b on purpose of the second case: an id without a name gets the deleted
    // title but keeps its count and rounds. Its 2 times and 2 rounds use the Arabic dual, one word
    // with no numeral.
    const QHash<QString, QString> names{{QStringLiteral("app:a"), QStringLiteral("alpha")}};
    const TasbihLogRowTexts none = tasbihLogRowTexts(l10nOf(false), {QStringLiteral("app:a"), 5, 0}, names);
    EXPECT_EQ(none.subtitle, QString());
    EXPECT_EQ(none.countLabel, QStringLiteral("5 times"));
    const TasbihLogRowTexts two = tasbihLogRowTexts(l10nOf(true), {QStringLiteral("app:b"), 2, 2}, names);
    EXPECT_EQ(two.title, QStringLiteral("ذكر محذوف"));
    EXPECT_EQ(two.subtitle, QStringLiteral("دورتان"));
    EXPECT_EQ(two.countLabel, QStringLiteral("مرتان"));
}

}  // namespace
}  // namespace norvex
