/*
 * Moves a manual clock by hand between calls to a ListeningTracker and checks which sessions reach
 * its record callback. An update names the playing state and the reciter, and the session's length
 * comes from the clock alone. The last test takes the tracker from a provider container, whose
 * destruction has to close the open session.
 */
#include "features/audio/domain/listening_tracker.h"

#include "features/audio/data/reciter_providers.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

struct Recorded {
    QDateTime start;
    qint64 seconds = 0;
    qint64 reciterId = 0;
    bool operator==(const Recorded&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints readable values on a mismatch.
void PrintTo(const Recorded& r, std::ostream* os) {
    *os << r.start.toString(Qt::ISODateWithMs).toStdString() << ' ' << r.seconds << "s reciter " << r.reciterId;
}

const QDateTime t0(QDate(2026, 3, 1), QTime(20, 0));

struct TrackerHarness {
    ManualClock clock{t0};
    QList<Recorded> recorded;
    // The tracker comes last, so the clock and list it refers to are built before it and destroyed
    // after it.
    ListeningTracker tracker{clock, [this](const QDateTime& start, qint64 seconds, qint64 reciterId) {
                                 recorded.append({start, seconds, reciterId});
                             }};
};

TEST(ListeningTracker, OnlySessionsOfTenWholeSecondsAreRecorded) {
    // Milliseconds are cut, not rounded: 9900 is 9 whole seconds and too short, 12999 counts as
    // 12.
    const std::pair<qint64, std::optional<qint64>> cases[] = {
        {9900, std::nullopt}, {10000, 10}, {12999, 12}, {0, std::nullopt}};
    for (const auto& [ms, seconds] : cases) {
        SCOPED_TRACE(ms);
        TrackerHarness h;
        h.tracker.update(true, 4);
        h.clock.advance(ms);
        h.tracker.update(false, 4);
        if (seconds)
            EXPECT_EQ(h.recorded, (QList<Recorded>{{t0, *seconds, 4}}));
        else
            EXPECT_TRUE(h.recorded.isEmpty());
        EXPECT_FALSE(h.tracker.sessionOpen());
    }
}

TEST(ListeningTracker, AReciterChangeSplitsTheSessionAndARepeatKeepsItsStart) {
    TrackerHarness h;
    h.tracker.update(true, 1);
    h.clock.advance(5000);
    h.tracker.update(true, 1);  // the same reciter again: the session goes on
    h.clock.advance(10000);
    h.tracker.update(true, 2);
    h.clock.advance(4000);
    h.tracker.update(true, 3);  // 4 s of reciter 2: dropped
    h.clock.advance(11000);
    h.tracker.update(false, 3);
    h.tracker.update(false, 3);  // nothing open: nothing more
    h.tracker.end();
    // Reciter 1 has 5 + 10 = 15 s. Reciter 2 runs from 15 to 19, so reciter 3 starts at t0 + 19 s.
    EXPECT_EQ(h.recorded, (QList<Recorded>{{t0, 15, 1}, {t0.addSecs(19), 11, 3}}));
}

TEST(ListeningTracker, ASessionOpenAtShutdownIsRecorded) {
    ManualClock clock(t0);
    QList<Recorded> recorded;
    {
        ProviderContainer container(
            {overrideValue(audioClockProvider, static_cast<Clock*>(&clock)),
             overrideValue(listeningRecordProvider,
                           ListeningRecord([&recorded](const QDateTime& start, qint64 seconds, qint64 reciterId) {
                               recorded.append({start, seconds, reciterId});
                           }))});
        // No stopping update follows; the 42 s are recorded while the container is destroyed, so
        // clock and list must outlive it.
        container.read(listeningTrackerProvider)->update(true, 6);
        clock.advance(42000);
    }
    EXPECT_EQ(recorded, (QList<Recorded>{{t0, 42, 6}}));
}

}  // namespace
}  // namespace norvex
