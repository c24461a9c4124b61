/*
 * Exercises the khatma providers and the listening path of the service on a PlanServiceWorld,
 * which brings its own container, database and settable clock. Tests write through the service,
 * the settings or the clock, then look at what the providers give back. Some results land after
 * the call that caused them, so those are waited for with spinUntil, and a short spinFor comes
 * before some checks that nothing happened. The listening fixture adds short calls for starting,
 * stopping and hearing a verse.
 */
#include "core/settings/settings_controller.h"
#include "features/audio/data/reciter_providers.h"
#include "features/khatma/plan_service_support.h"
#include "fixtures/mushaf/riwaya_pack.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;

class PlanProvidersTest : public ::testing::Test, protected testing::PlanServiceWorld {};

TEST_F(PlanProvidersTest, OnlyTheDayStartHourRebuildsTheBookAndTheDay) {
    testing::ChangeCount book, today;
    book.follow(*container, khatmahBookProvider);
    today.follow(*container, todayProvider);
    awaitFuture(container->read(settingsProvider).setCountListening(false));
    awaitFuture(container->read(settingsProvider).setLanguage(LanguageSetting::en));
    // A late rebuild needs time to arrive; counts of zero read straight after the writes would
    // prove nothing.
    testing::spinFor(20);
    EXPECT_EQ(book.count, 0);
    EXPECT_EQ(today.count, 0);
}

TEST(PlanProvidersHour, TheBookAndTheDayUseTheStoredHour) {
    // The hour is stored by the set-up callback while the world is being built, so the first read
    // of either provider already finds 23.
    testing::PlanServiceWorld world({}, [](PreferenceStore& prefs) {
        testing::awaitFuture(prefs.setInt(QStringLiteral("settings.khatma.dayStartHour"), 23));
    });
    // 21:30 is before 23:00: still the reading day of 9 March.
    EXPECT_EQ(world.container->read(todayProvider).state(), (Day{2024, 3, 9}));
    EXPECT_EQ(testing::awaitFuture(world.container->read(khatmahBookProvider)).dayStartHour(), 23);
}

TEST_F(PlanProvidersTest, AfterMidnightTheDayStaysUntilARefresh) {
    EXPECT_EQ(container->read(todayProvider).state(), (Day{2024, 3, 10}));
    // The provider keeps its day when the clock moves. Although 04:00 already belongs to 11 March,
    // its state stays at 10 March until refresh() runs.
    dbs.clock().setNow(QDateTime(QDate(2024, 3, 11), QTime(4, 0), Qt::LocalTime));
    EXPECT_EQ(container->read(todayProvider).state(), (Day{2024, 3, 10}));
    awaitFuture(service().refresh());
    EXPECT_EQ(container->read(todayProvider).state(), (Day{2024, 3, 11}));
}

TEST_F(PlanProvidersTest, ARiwayaEditionHasAPageMapOnlyWithItsData) {
    // Not the edition in use and not installed: none.
    EXPECT_FALSE(awaitFuture(container->read(editionPagesProvider({MushafEdition::warsh}))).has_value());
    EXPECT_FALSE(awaitFuture(container->read(editionRiwayaDataProvider({MushafEdition::warsh}))));
    // Installed: read from its pack, and its pages follow the riwaya's own page numbers.
    const PagePackInstaller qalun{packs, pagePackSpecOf(MushafEdition::qalun)};
    testing::RiwayaPackFixture{}.writeTo(qalun.directory());
    QFile marker(QDir(qalun.directory()).filePath(QStringLiteral(".installed")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    // The data and the marker file were written directly to disk, so the bump is what announces
    // the install. It comes last, when both are in place.
    container->read(packInstallsProvider).bump();
    const auto map = awaitFuture(container->read(editionPagesProvider({MushafEdition::qalun})));
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(map->startPageOf(1), 1);  // Al-Fatiha on page 1
    EXPECT_EQ(map->startPageOf(8), 2);  // 2:1 on page 2
    // The Hafs editions come from the index.
    EXPECT_EQ(awaitFuture(container->read(editionPagesProvider({MushafEdition::madina1441}))),
              testing::builtQuranIndex().madina1441());
}

TEST_F(PlanProvidersTest, TheCompletedStatusFamilyAnswersOnlyForCompletedPlans) {
    const Khatmah small = plan(CountingMode::automatic, 1, 7);
    const Khatmah whole = plan();
    // Verses 1 to 7 are the whole of the small plan but only a start on the other, so one reading
    // yields a completed and an open plan. An open plan and an unknown uuid both answer with an
    // empty optional.
    read(QStringLiteral("s"), IntervalSet::range(1, 7));
    const auto done = awaitFuture(container->read(completedKhatmaStatusProvider(small.uuid)));
    ASSERT_TRUE(done.has_value());
    EXPECT_TRUE(done->isComplete());
    EXPECT_FALSE(awaitFuture(container->read(completedKhatmaStatusProvider(whole.uuid))).has_value());
    EXPECT_FALSE(awaitFuture(container->read(completedKhatmaStatusProvider(QStringLiteral("none")))).has_value());
    // The list is polled because it may catch up later than the status read above; rows is tested
    // first, as there may be no value yet.
    EXPECT_TRUE(testing::spinUntil([&] {
        const auto& rows = container->read(completedKhatmasProvider).value();
        return rows && rows->size() == 1 && rows->first().uuid == small.uuid;
    }));
}

TEST_F(PlanProvidersTest, EveryCreditWriteRecomputesStatusesAndPendingCredits) {
    const Khatmah whole = plan();
    // The asking plan keeps the "reading" path's verses pending, which gives the "accepted" path
    // something to accept. The paths therefore depend on their order.
    const Khatmah ask = plan(CountingMode::ask);
    (void)ask;
    struct Path {
        const char* name;
        std::function<void()> write;
    };
    const std::vector<Path> paths{
        {"reading", [&] { read(QStringLiteral("r"), IntervalSet::range(1, 3)); }},
        {"by hand", [&] { awaitFuture(service().markRead(whole.uuid, IntervalSet::range(4, 6))); }},
        {"accepted",
         [&] {
             const auto pending = awaitFuture(container->read(pendingCreditsProvider));
             // A failed ASSERT leaves only this lambda, not the test; the loop then goes on to its
             // own check.
             ASSERT_FALSE(pending.isEmpty());
             awaitFuture(service().acceptPending(pending.first()));
         }},
    };
    for (const Path& p : paths) {
        // Both providers are computed and left to settle before they are followed. Otherwise a
        // change still under way from an earlier step could be counted as the answer to this
        // write.
        awaitFuture(container->read(khatmaStatusesProvider));
        awaitFuture(container->read(pendingCreditsProvider));
        testing::spinFor(50);  // the cache rebuild after preparing has landed
        testing::ChangeCount statuses, pending;
        statuses.follow(*container, khatmaStatusesProvider);
        pending.follow(*container, pendingCreditsProvider);
        p.write();
        EXPECT_TRUE(testing::spinUntil([&] { return statuses.count > 0 && pending.count > 0; })) << p.name;
    }
}

// Pending credits have to update even when no plan is credited: verses 10 to 12 lie outside the
// automatic plan's 6000 to 6236, and the asking plan waits for an answer.
TEST_F(PlanProvidersTest, AReadingOnlyAnAskingPlanTakesIsOfferedAtOnce) {
    plan(CountingMode::automatic, 6000, 6236);  // elsewhere: the reading credits it nothing
    const Khatmah ask = plan(CountingMode::ask);
    EXPECT_TRUE(awaitFuture(container->read(pendingCreditsProvider)).isEmpty());
    read(QStringLiteral("r"), IntervalSet::range(10, 12));
    EXPECT_TRUE(testing::spinUntil([&] {
        // The checks for a finished future and a present result come before result(), which would
        // otherwise block the polling until the provider was done.
        const auto f = container->read(pendingCreditsProvider);
        return f.isFinished() && f.resultCount() > 0 && f.result().size() == 1 &&
               f.result().first().khatmaUuid == ask.uuid;
    }));
}

// ----- listening ------------------------------------------------------------------------------

class ListeningCreditTest : public PlanProvidersTest {
protected:
    void hear(int surah, int ayah) { awaitFuture(service().onListenedAyah(surah, ayah)); }
    void playing(bool on) {
        awaitFuture(service().onPlayerState(on));
        testing::spinFor(30);  // the session is merged without waiting
    }
    // Only sessions with the audio source are counted, so sessions read on the page cannot disturb
    // the numbers.
    qint64 audioSessions() { return dbs.count("reading_session", "source = 'audio'"); }
};

TEST_F(ListeningCreditTest, HeardVersesCreditOncePerSessionAndAgainOnlyWhatIsUnread) {
    const Khatmah whole = plan();
    const Khatmah ask = plan(CountingMode::ask);
    (void)ask;
    playing(true);
    hear(1, 1);
    hear(1, 1);
    hear(1, 2);
    // The credits land without being awaited: wait for them, not for a fixed time.
    EXPECT_TRUE(testing::spinUntil([&] {
        const auto credits = creditsOf(whole.uuid);
        return credits.size() == 1 && credits[0].ranges == IntervalSet::range(1, 2);
    }));
    // The wait above only records a failure and carries on. This ASSERT stops the test before an
    // empty list is indexed.
    ASSERT_EQ(creditsOf(whole.uuid).size(), 1);
    EXPECT_EQ(creditsOf(whole.uuid)[0].ranges, IntervalSet::range(1, 2));
    // The clock moves 60,000 ms while the player is on, which becomes the 60 active seconds in the
    // stored row.
    dbs.clock().advance(60'000);
    playing(false);
    EXPECT_TRUE(testing::spinUntil([&] { return audioSessions() == 1; }));
    const auto rows = dbs.rows("SELECT mode, ranges, active_seconds FROM reading_session WHERE source = 'audio'");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text(u"mode"), QStringLiteral("audio"));
    EXPECT_EQ(IntervalSet::decode(rows[0].text(u"ranges")), IntervalSet::range(1, 2));
    EXPECT_EQ(rows[0].integer(u"active_seconds"), 60);

    // A later session offers the verse again; the ledger has read it, so nothing new is credited.
    playing(true);
    hear(1, 1);
    playing(false);
    EXPECT_TRUE(testing::spinUntil([&] { return audioSessions() == 2; }));
    EXPECT_EQ(creditsOf(whole.uuid).size(), 1);
}

TEST_F(ListeningCreditTest, NothingIsCreditedWithoutAVerseOrWithCountingOff) {
    const Khatmah whole = plan();
    playing(true);
    // Stopping includes a short wait, and that gives a session stored by mistake the time to show
    // up before the count is checked.
    playing(false);
    EXPECT_EQ(audioSessions(), 0);  // playing without a verse stores no session

    awaitFuture(container->read(settingsProvider).setCountListening(false));
    playing(true);
    hear(2, 255);
    playing(false);
    EXPECT_EQ(audioSessions(), 0);
    EXPECT_TRUE(creditsOf(whole.uuid).isEmpty());
}

TEST_F(ListeningCreditTest, ARiwayaEditionWithoutDataCreditsNothing) {
    const Khatmah whole = plan();
    // This edition has no riwaya data here, so the verse heard cannot turn into a credit, although
    // listening still counts in the settings.
    useEdition(MushafEdition::warsh);
    playing(true);
    hear(1, 1);
    playing(false);
    EXPECT_TRUE(creditsOf(whole.uuid).isEmpty());
    hear(999, 1);  // outside the index: swallowed
}

TEST_F(ListeningCreditTest, ListeningSpansAreStoredFromTenSecondsPerReciter) {
    awaitFuture(container->read(settingsProvider).setCountListening(false));  // spans are kept all the same
    ListeningTracker& tracker = *container->read(listeningTrackerProvider);
    // 9 s (dropped), then 10 s with reciter 2 ending at a switch to reciter 3 for 12 s.
    tracker.update(true, 1);
    // One millisecond below the limit: 9,999 ms is dropped, while the 10,000 ms of the next span
    // is just enough to be kept.
    dbs.clock().advance(9'999);
    tracker.update(false, 1);
    tracker.update(true, 2);
    dbs.clock().advance(10'000);
    // No stop is sent before the new reciter. The change of reciter alone closes the span of
    // reciter 2 and opens one for reciter 3 at the same moment.
    tracker.update(true, 3);
    dbs.clock().advance(12'000);
    tracker.update(false, 3);
    EXPECT_TRUE(testing::spinUntil([&] { return dbs.count("listening_session") == 2; }));
    const auto rows = dbs.rows("SELECT reciter_id, seconds FROM listening_session ORDER BY id");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].integer(u"reciter_id"), 2);
    EXPECT_EQ(rows[0].integer(u"seconds"), 10);
    EXPECT_EQ(rows[1].integer(u"reciter_id"), 3);
    EXPECT_EQ(rows[1].integer(u"seconds"), 12);
    // Each stored span also has its row in the outbox; the dropped one leaves no trace in either
    // table.
    EXPECT_EQ(dbs.count("outbox", "table_name = 'listening_session'"), 2);
}

}  // namespace
}  // namespace norvex
