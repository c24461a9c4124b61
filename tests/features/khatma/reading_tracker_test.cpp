#include "features/khatma/domain/reading_tracker.h"

#include <gtest/gtest.h>

#include <memory>

namespace norvex {
namespace {

using namespace std::chrono_literals;
using Duration = ReadingTracker::Duration;

const QDateTime kOrigin(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);

// A tracker on a manual clock whose callbacks are written down as lines of text, with times in
// seconds from the start.
struct Tracked {
    explicit Tracked(Duration perUnit = 20s, ReadingTracker::Options options = {}) {
        options.clock = &clock;
        if (!options.onVersesRead)
            options.onVersesRead = [this](const VerseCredit& c) {
                log.append(QStringLiteral("verses %1 at %2").arg(c.verses.toString()).arg(secondsOf(c.at)));
            };
        int n = 0;
        options.newSessionId = [n]() mutable { return QStringLiteral("s%1").arg(++n); };
        tracker = std::make_unique<ReadingTracker>(
            perUnit,
            [this](const PageCredit& c) {
                log.append(QStringLiteral("page %1 at %2 in %3").arg(c.page).arg(secondsOf(c.at)).arg(c.sessionUuid));
            },
            [this](const TrackedSession& s) {
                sessions.append(s);
                log.append(QStringLiteral("session %1 pages=%2 verses=%3 active=%4")
                               .arg(s.sessionUuid)
                               .arg(s.pages)
                               .arg(s.verses.toString())
                               .arg(s.activeSeconds));
            },
            std::move(options));
    }
    static qint64 secondsOf(const QDateTime& t) { return kOrigin.secsTo(t); }
    // Moves the time to `ms` milliseconds after the start.
    void at(qint64 ms) { clock.setNow(kOrigin.addMSecs(ms)); }
    QStringList take() { return std::exchange(log, {}); }

    ManualClock clock{kOrigin};
    QStringList log;
    QList<TrackedSession> sessions;
    std::unique_ptr<ReadingTracker> tracker;
};

TEST(ReadingTrackerTest, DwellThresholdsFollowSpeedWeightAndFloors) {
    struct Case {
        Duration perUnit;
        double pageWeight;
        double verseWeight;
        QList<int> pages;
        Duration neededPages;
        Duration neededVerse;
    };
    for (const Case& c : {
             Case{20s, 1.0, 1.0 / 15, {3}, 20s, 2s},  // default speed: 20/15 s is below the verse floor
             Case{20s, 1.0, 0.2, {3, 4}, 40s, 4s},    // a spread weighs both pages
             Case{20s, 0.1, 0.2, {3}, 5s, 4s},        // the page floor, not 2 s
             Case{20s, 0.1, 0.2, {3, 4}, 10s, 4s},    // the floor counts per page
             Case{30s, 1.0, 1.0 / 15, {3}, 30s, 2s},  // slow: exactly 2 s for a verse
             Case{12s, 1.5, 1.0 / 15, {3}, 18s, 2s},  // fast
             Case{20s, 1.0 / 3, 1.0 / 3, {3}, 6'666'667us, 6'666'667us},  // to whole microseconds
         }) {
        Tracked t(c.perUnit, {.pageWeight = [w = c.pageWeight](int, const QString&) { return w; },
                              .verseWeight = [w = c.verseWeight](int) { return w; }});
        EXPECT_EQ(t.tracker->neededForPages(c.pages), c.neededPages) << c.pageWeight;
        EXPECT_EQ(t.tracker->neededForVerse(7), c.neededVerse) << c.verseWeight;
    }
    EXPECT_DOUBLE_EQ(ReadingTracker::_oneVerse(1), 0.06666666666666667);
}

TEST(ReadingTrackerTest, APageIsCreditedOnceItsWholeDwellIsReached) {
    Tracked t;
    // Exactly the needed time counts; 15 of 20 seconds credits nothing and coming back starts over.
    t.tracker->showPage(3, "madina1441", std::nullopt);
    t.at(20'000);
    t.tracker->showPage(4, "madina1441", std::nullopt);
    t.at(35'000);
    t.tracker->showPage(3, "madina1441", std::nullopt);  // page 3 again: already credited
    t.at(50'000);
    t.tracker->showPage(4, "madina1441", std::nullopt);
    t.at(69'999);
    t.tracker->clearPage();
    EXPECT_EQ(t.take(), QStringList({"page 3 at 20 in s1"}));

    // A spread is credited as a whole; the floor keeps the looked-up page out.
    t.tracker->pageFloor = 50;
    t.tracker->showPage(50, "madina1441", 51);
    t.at(109'999);
    t.tracker->showPage(52, "madina1441", 53);
    t.at(148'999);  // 39 of the 40 seconds the spread needs
    t.tracker->end();
    EXPECT_EQ(t.take(), QStringList({"page 51 at 109 in s1", "session s1 pages=2 verses={} active=148"}));
}

TEST(ReadingTrackerTest, SessionsAreReportedOnlyWhenWorthItAndAnotherEditionStartsANewOne) {
    Tracked t;
    // Nothing credited and under 20 s of activity: dropped.
    t.tracker->showPage(3, "madina1441", std::nullopt);
    t.at(19'900);
    t.tracker->end();
    EXPECT_TRUE(t.take().isEmpty());
    EXPECT_FALSE(t.tracker->sessionRunning());

    // 20 s of activity is worth a summary even without a credit.
    t.tracker->showPage(3, "madina1441", std::nullopt);
    t.at(29'900);
    t.tracker->showPage(4, "madina1441", std::nullopt);
    t.at(39'900);
    t.tracker->clearPage();
    t.tracker->end();
    EXPECT_EQ(t.take(), QStringList({"session s2 pages=0 verses={} active=20"}));

    // Whole seconds, the fraction dropped: 59.9 s is 59.
    t.tracker->showPage(7, "madina1441", std::nullopt);
    t.at(99'800);
    t.tracker->end();
    EXPECT_EQ(t.take(), QStringList({"page 7 at 99 in s3", "session s3 pages=1 verses={} active=59"}));

    // A page of another edition ends the running session and opens a new one.
    t.tracker->showPage(8, "madina1441", std::nullopt);
    t.at(130'000);
    t.tracker->showPage(2, "warsh", std::nullopt);
    EXPECT_EQ(t.take(), QStringList({"page 8 at 130 in s4", "session s4 pages=1 verses={} active=30"}));
    EXPECT_EQ(t.tracker->sessionUuid(), "s5");
    EXPECT_EQ(t.sessions.last().edition, "madina1441");
    EXPECT_EQ(t.sessions.last().startedAt, kOrigin.addMSecs(99'800));
    EXPECT_EQ(t.sessions.last().endedAt, kOrigin.addSecs(130));
    EXPECT_EQ(t.sessions.last().mode, "page");
}

TEST(ReadingTrackerTest, ActiveTimeStopsAtTheIdleCapButDwellDoesNot) {
    Tracked t;
    t.tracker->showPage(3, "madina1441", std::nullopt);
    t.at(600'000);  // ten minutes on one page without a sign of the reader
    t.tracker->end();
    EXPECT_EQ(t.take(), QStringList({"page 3 at 600 in s1", "session s1 pages=1 verses={} active=180"}));
}

TEST(ReadingTrackerTest, PausingAndFreezingStopTheCountAndRestartTheInterval) {
    Tracked t;
    t.tracker->showPage(3, "madina1441", std::nullopt);
    t.at(10'000);
    t.tracker->setPaused(true);  // 10 of 20 seconds: lost
    t.at(100'000);
    t.tracker->setPaused(false);
    t.at(119'000);
    t.tracker->freeze(true);  // 19 s since the resume
    t.at(130'000);
    t.tracker->freeze(false);
    t.at(150'000);
    t.tracker->freeze(true);  // 20 s: credited at the freeze
    EXPECT_EQ(t.take(), QStringList({"page 3 at 150 in s1"}));
    t.at(400'000);
    t.tracker->end();
    // Active: 10 before the pause, 19 after the resume, 20 after the first freeze.
    EXPECT_EQ(t.take(), QStringList({"session s1 pages=1 verses={} active=49"}));
}

TEST(ReadingTrackerTest, ListedVersesAddUpTheirTimeAcrossScrollsWithinASession) {
    Tracked t;
    t.tracker->verseFloor = 1;
    t.tracker->showVerses({1, 2, 3}, "madina1441");
    t.at(1'000);
    t.tracker->showVerses({2, 3, 4}, "");
    t.at(1'500);
    t.tracker->showVerses({1, 4}, "");  // 2 and 3 leave after 1.5 s; 1 reached 1 s
    t.at(2'500);
    t.tracker->showVerses({3, 2}, "");  // 1 reaches 2 s but sits below the floor; 4 has 1.5 s
    t.at(3'000);
    t.tracker->touch();
    t.tracker->showVerses({3}, "");  // 2 and 3 reach 2 s
    EXPECT_EQ(t.take(), QStringList({"verses {2-3} at 3"}));
    t.tracker->end();
    EXPECT_EQ(t.take(), QStringList({"session s1 pages=0 verses={2-3} active=3"}));

    // After the end the sums start from zero: 1.5 s more of verse 4 is not enough.
    t.tracker->showVerses({4}, "");
    t.at(4'500);
    t.tracker->end();
    EXPECT_TRUE(t.take().isEmpty());
}

TEST(ReadingTrackerTest, OneVerseAtATimeNeedsItsOwnUninterruptedDwell) {
    Tracked t;
    t.tracker->mode = "verse";
    t.tracker->showVerse(10, "madina1441");
    t.at(1'999);
    t.tracker->showVerse(11, "");
    t.at(4'000);
    t.tracker->showVerse(10, "");
    t.at(6'000);
    t.tracker->end();
    EXPECT_EQ(t.take(),
              QStringList({"verses {11} at 4", "verses {10} at 6", "session s1 pages=0 verses={10-11} active=6"}));
    EXPECT_EQ(t.sessions.last().mode, "verse");
    EXPECT_EQ(t.sessions.last().edition, "madina1441");
}

TEST(ReadingTrackerTest, AChangedWallClockNeitherCreditsNorAddsActiveTime) {
    Tracked t;
    t.tracker->showPage(3, "madina1441", std::nullopt);
    t.clock.advance(5'000);
    t.clock.jumpWallTime(kOrigin.addSecs(3'600));  // a time sync an hour ahead
    t.tracker->showPage(4, "madina1441", std::nullopt);
    t.clock.advance(10'000);
    t.clock.jumpWallTime(kOrigin.addSecs(-3'600));  // and back two hours
    t.clock.advance(10'000);
    t.tracker->end();
    // Page 3 had 5 s; page 4 had its 20 s whatever the wall clock said; 25 s of activity.
    ASSERT_EQ(t.sessions.size(), 1);
    EXPECT_EQ(t.sessions[0].pages, 1);
    EXPECT_EQ(t.sessions[0].activeSeconds, 25);
    EXPECT_EQ(t.sessions[0].startedAt, kOrigin);
    EXPECT_EQ(t.sessions[0].endedAt, kOrigin.addSecs(-3'590));
}

TEST(ReadingTrackerTest, OperationsWithoutASessionDoNothing) {
    Tracked t;
    t.tracker->touch();
    t.tracker->clearPage();
    t.tracker->setPaused(true);
    t.tracker->setPaused(false);
    t.tracker->end();
    EXPECT_FALSE(t.tracker->sessionRunning());
    EXPECT_TRUE(t.take().isEmpty());
    EXPECT_TRUE(t.tracker->counting());
}

}  // namespace
}  // namespace norvex
