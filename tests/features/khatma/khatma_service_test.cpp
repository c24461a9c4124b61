/*
 * Checks the plan service together with its store and providers, from a recorded reading to the
 * status a screen shows. A reading is stored under its session, and each plan's counting mode
 * decides whether it becomes a credit, a question to the user or nothing. Results are then read
 * back from the store, the service and the providers. The service works through futures, so a test
 * waits for each call before checking, except where overlapping calls are the point. The fixed
 * dates take 10 March 2024 as today.
 */
#include "features/khatma/plan_service_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;

// Google Test builds a new fixture for each test, so plans and sessions made in one do not reach
// another. The helpers used in the test bodies come from PlanServiceWorld.
class KhatmaServiceTest : public ::testing::Test, protected testing::PlanServiceWorld {};

TEST_F(KhatmaServiceTest, AReadingCreditsEveryCountingPlanAndOffersAskingOnes) {
    const Khatmah whole = plan();
    const Khatmah part = plan(CountingMode::automatic, 40, 80);
    const Khatmah manual = plan(CountingMode::manual);
    const Khatmah confirm = plan(CountingMode::wirdConfirm);
    const Khatmah ask = plan(CountingMode::ask);

    // Verses 50 to 60 lie inside the range 40 to 80 of `part`, so both automatic plans get the
    // full reading.
    read(QStringLiteral("s1"), IntervalSet::range(50, 60));
    ASSERT_EQ(creditsOf(whole.uuid).size(), 1);
    EXPECT_EQ(creditsOf(whole.uuid)[0].ranges, IntervalSet::range(50, 60));
    ASSERT_EQ(creditsOf(part.uuid).size(), 1);
    EXPECT_EQ(creditsOf(part.uuid)[0].ranges, IntervalSet::range(50, 60));
    // An asking plan gets no credit yet; its verses wait in the pending list checked below.
    for (const Khatmah& k : {manual, confirm, ask}) EXPECT_TRUE(creditsOf(k.uuid).isEmpty()) << k.uuid.toStdString();
    const QList<PendingCredit> pending = awaitFuture(container->read(pendingCreditsProvider));
    // Plans counted by hand or by confirming the wird raise no question, so the asking plan is
    // alone here.
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].khatmaUuid, ask.uuid);
    EXPECT_EQ(pending[0].ranges, IntervalSet::range(50, 60));
}

TEST_F(KhatmaServiceTest, VersesReadAgainAreCreditedOnce) {
    const Khatmah whole = plan();
    read(QStringLiteral("s1"), IntervalSet::range(1, 10));
    // The same session reports the same verses again: the credit stays as it was and no second
    // session row appears.
    read(QStringLiteral("s1"), IntervalSet::range(1, 10));
    ASSERT_EQ(creditsOf(whole.uuid).size(), 1);
    EXPECT_EQ(creditsOf(whole.uuid)[0].ranges, IntervalSet::range(1, 10));
    // A new session is stored even if its verses were counted before, so there are two sessions
    // but still one credit.
    read(QStringLiteral("s2"), IntervalSet::range(1, 10));
    EXPECT_EQ(creditsOf(whole.uuid).size(), 1);
    EXPECT_EQ(dbs.count("reading_session"), 2);
}

TEST_F(KhatmaServiceTest, ASessionBegunBeforeTheDayStartHourCountsForTheDayBefore) {
    const Khatmah whole = plan();
    read(QStringLiteral("night"), IntervalSet::range(1, 5), QDateTime(QDate(2024, 3, 11), QTime(2, 50), Qt::LocalTime));
    // The start of the session decides the day. The part reported at 03:10 joins the credit of 10
    // March instead of opening one for the 11th.
    read(QStringLiteral("night"), IntervalSet::range(6, 9), QDateTime(QDate(2024, 3, 11), QTime(3, 10), Qt::LocalTime));
    const QList<Credit> credits = creditsOf(whole.uuid);
    ASSERT_EQ(credits.size(), 1);
    EXPECT_EQ(credits[0].day, (Day{2024, 3, 10}));
    EXPECT_EQ(credits[0].ranges, IntervalSet::range(1, 9));
}

TEST_F(KhatmaServiceTest, EmptyRangesStoreNothingAndPrepareNothing) {
    awaitFuture(service().recordReading(QStringLiteral("s"), IntervalSet(), dbs.clock().now(), SessionSource::reader));
    EXPECT_EQ(dbs.count("reading_session"), 0);
    // The caches are still unprepared, so the call returned before any of the usual setup.
    EXPECT_FALSE(service().cachesReady());
}

TEST_F(KhatmaServiceTest, OverlappingCreditsOfOneSessionKeepBothVerseSets) {
    const Khatmah whole = plan();
    const QDateTime at(QDate(2024, 3, 10), QTime(22, 0), Qt::LocalTime);
    // Fired without waiting, as the reader and the player do.
    QFuture<void> first = service().recordReading("s", IntervalSet::range(1, 5), at, SessionSource::audio);
    // Started before the first call has been waited for. If both read the stored session before
    // either wrote it, the later write would drop the verses of the other, so the service has to
    // run them one after the other or merge them.
    QFuture<void> second = service().recordReading("s", IntervalSet::range(100, 105), at, SessionSource::audio);
    awaitFuture(first);
    awaitFuture(second);
    const IntervalSet both = IntervalSet::range(1, 5).unionWith(IntervalSet::range(100, 105));
    EXPECT_EQ(awaitFuture(store().session("s"))->ranges, both);
    ASSERT_EQ(creditsOf(whole.uuid).size(), 1);
    // The single credit must hold both parts too, not just the session row.
    EXPECT_EQ(creditsOf(whole.uuid)[0].ranges, both);
}

TEST_F(KhatmaServiceTest, TheReminderLimitRefusesBeforeWriting) {
    // Fills all twenty places, each with a reminder time of its own from minute 600 to 619.
    for (int i = 0; i < 20; ++i) plan(CountingMode::automatic, 1, 6236, 600 + i);
    Khatmah extra = testing::wholePlan(Day{2024, 3, 1});
    extra.reminderTime = 540;
    // Caught by hand because both message texts are compared, which EXPECT_THROW cannot do.
    try {
        awaitFuture(service().createKhatmah(extra));
        ADD_FAILURE() << "a 21st reminder was accepted";
    } catch (const KhatmaLimitException& e) {
        EXPECT_EQ(e.english(), QStringLiteral("Reminders can be enabled for up to 20 open khatmas."));
        EXPECT_EQ(e.arabic(), QStringLiteral("يمكن تفعيل التذكيرات لعشرين ختمة مفتوحة كحد أقصى."));
    }
    // Still 20 rows: the limit is checked before the plan is written, so a refusal leaves nothing
    // behind.
    EXPECT_EQ(dbs.count("khatma"), 20);

    const Khatmah quiet = plan();  // no reminder: accepted
    EXPECT_EQ(dbs.count("khatma"), 21);
    // The limit also holds for adding a reminder to a stored plan, and the refused time must not
    // be saved.
    EXPECT_THROW(awaitFuture(service().setReminderTime(480, quiet.uuid)), KhatmaLimitException);
    EXPECT_FALSE(awaitFuture(store().byUuid(quiet.uuid))->reminderTime.has_value());
    // Changing a reminder that exists, or clearing one, is no 21st.
    const QString first = awaitFuture(store().khatmahs(true))[0].uuid;
    // This plan already has one of the twenty places, so a new time for it is accepted at the
    // limit.
    awaitFuture(service().setReminderTime(700, first));
    EXPECT_EQ(awaitFuture(store().byUuid(first))->reminderTime, 700);
    // Clearing frees a place, which is why the call refused above now succeeds for `quiet`. The
    // order of these two calls matters.
    awaitFuture(service().setReminderTime(std::nullopt, first));
    awaitFuture(service().setReminderTime(480, quiet.uuid));
    EXPECT_EQ(awaitFuture(store().byUuid(quiet.uuid))->reminderTime, 480);
}

TEST_F(KhatmaServiceTest, TheFirstOpenPlanIsMadePrimary) {
    const Khatmah first = plan();
    // The plan was not asked to be primary; creating it while no other is open gives it that role.
    EXPECT_TRUE(first.isPrimary);
    EXPECT_FALSE(first.uuid.isEmpty());
    // A later plan leaves the role with the first one.
    const Khatmah second = plan();
    EXPECT_FALSE(second.isPrimary);
    EXPECT_NE(first.uuid, second.uuid);
}

TEST_F(KhatmaServiceTest, ConfirmingTheWirdNeedsAPlanWithAPortionToday) {
    // Without a plan the call finishes quietly, with no exception and no session row.
    awaitFuture(service().confirmWird());  // no plan: nothing
    EXPECT_EQ(dbs.count("reading_session"), 0);

    Khatmah resting = testing::wholePlan(Day{2024, 3, 1});
    resting.targetDate = Day{2024, 4, 1};
    // The rest day is set to today's weekday, so the plan is open but has nothing to confirm.
    resting.restWeekdays = {Day{2024, 3, 10}.weekday()};
    // The stored plan replaces the local copy, so the uuid used below is that of the saved row.
    resting = awaitFuture(service().createKhatmah(resting));
    awaitFuture(service().confirmWird());  // a rest day has no portion
    EXPECT_TRUE(creditsOf(resting.uuid).isEmpty());

    const Khatmah reading = plan();
    // Read before confirming, because the credit is compared with the portion as it stood at that
    // moment.
    const auto status = awaitFuture(service().statusOf(reading.uuid));
    ASSERT_TRUE(status && status->wird());
    awaitFuture(service().confirmWird(reading.uuid));
    const QList<Credit> credits = creditsOf(reading.uuid);
    ASSERT_EQ(credits.size(), 1);
    // A confirmed portion is marked as the user's own decision, although the plan itself counts
    // automatically.
    EXPECT_EQ(credits[0].decidedBy, DecidedBy::manual);
    EXPECT_EQ(credits[0].ranges, status->wird()->ranges);
}

TEST_F(KhatmaServiceTest, StatusesListOpenPlansPrimaryFirst) {
    const Khatmah first = plan();
    const Khatmah second = plan();
    const Khatmah third = plan();
    // One plan is promoted, one paused and one deleted, so the list has to be reordered, keep the
    // paused plan as open and drop the deleted one.
    awaitFuture(service().makePrimary(third.uuid));
    awaitFuture(service().pauseKhatmah(second.uuid));
    awaitFuture(service().deleteKhatmah(first.uuid));
    const QList<KhatmaStatus> statuses = awaitFuture(service().statuses());
    ASSERT_EQ(statuses.size(), 2);
    EXPECT_EQ(statuses[0].khatmah().uuid, third.uuid);
    EXPECT_EQ(statuses[1].khatmah().status, KhatmahStatus::paused);
    // A deleted plan gives an empty result, not an exception.
    EXPECT_FALSE(awaitFuture(service().statusOf(first.uuid)).has_value());
    EXPECT_EQ(awaitFuture(service().primaryStatus())->khatmah().uuid, third.uuid);
}

TEST_F(KhatmaServiceTest, EachPlansStatusCountsOnlyItsOwnCredits) {
    // The statuses read every plan's credits in one pass; a credit must still reach only its plan.
    const Khatmah counted = plan();
    const Khatmah manual = plan(CountingMode::manual);
    read(QStringLiteral("s1"), IntervalSet::range(1, 7));
    const QList<KhatmaStatus> statuses = awaitFuture(service().statuses());
    // Without this check a short list would let the loop below pass with little or nothing
    // compared.
    ASSERT_EQ(statuses.size(), 2);
    // Verses 1 to 7 fill page 1, so the counting plan shows that page. The manual plan must show
    // none, though it covers the same verses.
    for (const KhatmaStatus& status : statuses)
        EXPECT_EQ(status.readPages(), status.khatmah().uuid == counted.uuid ? QList<int>{1} : QList<int>{})
            << status.khatmah().uuid.toStdString();
    EXPECT_TRUE(creditsOf(manual.uuid).isEmpty());
}

TEST_F(KhatmaServiceTest, CatchUpActionsSaveTheChangedPlan) {
    // Nine days behind: nothing read since 1 March. Each action on a plan of its own.
    for (const RecoveryAction action :
         {RecoveryAction::today, RecoveryAction::gradually, RecoveryAction::spread, RecoveryAction::extend}) {
        const Khatmah before = plan();
        awaitFuture(service().applyRecovery(action, before.uuid));
        const Khatmah after = *awaitFuture(store().byUuid(before.uuid));
        // The pauses of the saved plan are copied into the old one first, so a change of pauses
        // alone would not pass: the action must alter some other field.
        EXPECT_NE(before.copyWith({.pauses = after.pauses}), after) << int(action);
    }
    // An unknown uuid is passed over without an exception.
    awaitFuture(service().applyRecovery(RecoveryAction::today, QStringLiteral("missing")));
}

TEST_F(KhatmaServiceTest, AfterARestorePlansAreConvertedAgainAndScreensReload) {
    // Inserted as a bare row, past the service, so its range_start is not filled yet.
    dbs.insertPlanRow("old", {{"daily_portion", 2.0}});
    // The result is not needed. Asking for the statuses prepares the caches and converts old rows
    // on the way.
    awaitFuture(service().statuses());
    EXPECT_TRUE(service().cachesReady());
    EXPECT_EQ(dbs.scalar("SELECT range_start IS NOT NULL FROM khatma WHERE uuid = 'old'"), 1);

    // The restore brings back a plan of an older version.
    dbs.insertPlanRow("restored", {{"daily_portion", 1.0}});
    // The counters have to follow the providers before the restore, or they would miss its
    // changes.
    testing::ChangeCount statuses, book;
    statuses.follow(*container, khatmaStatusesProvider);
    book.follow(*container, khatmahBookProvider);
    // The second row arrived when the caches were already prepared, so a normal call would not
    // look for old rows again. This call has to prepare them anew.
    awaitFuture(service().afterRestore());
    EXPECT_TRUE(service().cachesReady());
    EXPECT_EQ(dbs.scalar("SELECT range_start IS NOT NULL FROM khatma WHERE uuid = 'restored'"), 1);
    // At least one reload is asked for, since the exact number is no part of the promise.
    EXPECT_GE(statuses.count, 1);
    EXPECT_GE(book.count, 1);

    // The whole list is compared, names and order alike, so adding or moving a provider means
    // changing this expectation.
    QStringList order;
    for (const RestoreTarget& t : afterRestoreProviders()) order.append(t.name);
    EXPECT_EQ(order, (QStringList{"khatmahBookProvider", "khatmaStatusProvider", "khatmaStatusesProvider",
                                  "completedKhatmaStatusProvider", "pendingCreditsProvider", "hifzProgressProvider",
                                  "verseCellsProvider", "tasmeeSettingsProvider"}));
}

TEST_F(KhatmaServiceTest, ReadingTheWholeRangeCompletesThePlanAndTellsTheScreens) {
    const Khatmah small = plan(CountingMode::automatic, 1, 7);
    read(QStringLiteral("s"), IntervalSet::range(1, 7));
    // The plan covers just verses 1 to 7, so this one reading finishes it without a separate call.
    EXPECT_EQ(awaitFuture(store().byUuid(small.uuid))->status, KhatmahStatus::completed);
    const auto& change = container->read(khatmahEventsProvider).state();
    // The state is empty until a change has been reported, so it is checked before being
    // dereferenced.
    ASSERT_TRUE(change.has_value());
    ASSERT_EQ(change->completed.size(), 1);
    EXPECT_EQ(change->completed[0].uuid, small.uuid);
}

TEST_F(KhatmaServiceTest, PagesTheReaderCreditsShowInTheStatuses) {
    const Khatmah k = plan();
    const QDateTime at(QDate(2024, 3, 10), QTime(22, 0), Qt::LocalTime);
    // The three pages arrive one by one under the same session uuid and are gathered in one
    // session.
    for (const int page : {1, 2, 3})
        awaitFuture(service().recordPageRead({at, QStringLiteral("madina1441"), page, QStringLiteral("reader-1")},
                                             EntryPoint::home));
    // A page of another edition follows in the same session. The expected pages stay 1 to 3, so it
    // adds no page 4.
    awaitFuture(
        service().recordPageRead({at, QStringLiteral("warsh"), 4, QStringLiteral("reader-1")}, EntryPoint::home));
    const QList<KhatmaStatus> statuses = awaitFuture(service().statuses());
    ASSERT_EQ(statuses.size(), 1);
    EXPECT_EQ(statuses[0].readPages(), (QList<int>{1, 2, 3}));
    // The provider must agree with the direct call, as it may have kept an older list.
    const QList<KhatmaStatus> watched = awaitFuture(container->read(khatmaStatusesProvider));
    ASSERT_EQ(watched.size(), 1);
    EXPECT_EQ(watched[0].readPages(), (QList<int>{1, 2, 3}));

    // The tracker's summary at the end keeps the source and entry the credits stored.
    awaitFuture(service().saveReaderSession(SessionRecord{.uuid = QStringLiteral("reader-1"),
                                                          .startedAt = at,
                                                          .endedAt = at.addSecs(90),
                                                          .ranges = IntervalSet::range(1, 5),
                                                          .activeSeconds = 80,
                                                          .pages = 3,
                                                          .edition = QString()},
                                            EntryPoint::search));
    const auto session = awaitFuture(store().session(QStringLiteral("reader-1")));
    ASSERT_TRUE(session.has_value());
    // The summary named `search`, but the entry point stored with the first page stays.
    EXPECT_EQ(session->entryPoint, EntryPoint::home);
    // The page count and the active seconds do come from the summary.
    EXPECT_EQ(session->pages, 3);
    EXPECT_EQ(session->activeSeconds, 80);
    // The summary's edition was empty and must not erase the stored one.
    EXPECT_EQ(session->edition, QStringLiteral("madina1441"));
    // The stored verses are those of pages 1 to 3, not the shorter 1 to 5 of the summary. Those
    // five lie on page 1 and add nothing.
    EXPECT_EQ(session->ranges, k.verses().intersect(testing::pagesOf(testing::builtQuranIndex(), 1, 3)));
    (void)k;
}

}  // namespace
}  // namespace norvex
