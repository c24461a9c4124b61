/*
 * Checks which pages are prepared ahead from the saved reading position, in what order and when.
 * The harness puts the wrapper over the reader fixture's container but gives it a manual clock and
 * a callback that notes each page. A test may save a position first, then runs a frame and drives
 * clock rounds until the queued work has come through. Pages put into the failing or held sets
 * before that frame make the callback return a failed or an unfinished future.
 */
#include "features/mushaf/presentation/continue_prewarm.h"
#include "core/async/clock.h"
#include "core/ui/frame_scheduler.h"
#include "features/mushaf/presentation/reader_harness.h"

#include <QPromise>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::ReaderHarness;

// A home wrapper over the reader fixture whose pages are prepared by a recording stand-in.
struct PrewarmHarness {
    struct Prepared {
        MushafEdition edition;
        int page;
        bool operator==(const Prepared&) const = default;
    };

    PrewarmHarness() {
        wrapper = std::make_unique<ContinuePrewarm>(
            *h.container, new QWidget, &clock, [this](MushafEdition edition, int page) -> QFuture<void> {
                prepared.append({edition, page});
                if (failing.contains(page))
                    return QtFuture::makeExceptionalFuture(std::make_exception_ptr(std::runtime_error("boom")));
                if (held.contains(page)) {
                    // A null entry in the map is enough to mark a page as held. Preparing the page
                    // puts a started promise there, and its future stays unfinished until the test
                    // calls finish() on it.
                    auto& promise = held[page];
                    promise = std::make_shared<QPromise<void>>();
                    promise->start();
                    return promise->future();
                }
                return QtFuture::makeReadyFuture();
            });
        // The position comes from the user database's thread, which a loaded machine may answer
        // only after the rounds a test drives; every case starts from the loaded position.
        EXPECT_TRUE(::norvex::testing::spinUntil([&] { return h.container->read(readingPositionProvider).loaded(); }));
    }
    // The wrapper was given the clock's address and a callback that captures this object, so it
    // goes before the members they reach.
    ~PrewarmHarness() { wrapper.reset(); }

    void savePosition(const QString& edition, int page) {
        ::norvex::testing::awaitFuture(h.user->saveReadingPosition(edition, "page", 2, 1, page));
        // The save being done does not mean the provider has caught up, so the helper waits for
        // the new row. A failure here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(::norvex::testing::spinUntil([&] {
            const auto& row = h.container->read(readingPositionProvider).state();
            return row && row->page == page && row->edition == edition;
        }));
    }
    // Time passes and the queued continuations run, the scheduler idle, until nothing more comes.
    void drive(int rounds = 12) {
        // Time moves in small steps with the event loop run after each: a wait begun by a
        // continuation can run out only in a later step, so one long advance would not carry the
        // work through.
        for (int i = 0; i < rounds; ++i) {
            clock.advance(ContinuePrewarm::kIdleRoundMs);
            ::norvex::testing::spinFor(5);
        }
    }
    void firstFrame() {
        frames.runFrame();
        drive();
    }

    ReaderHarness h;
    ManualFrameScheduler frames;
    ManualClock clock{QDateTime::fromMSecsSinceEpoch(0)};
    QList<Prepared> prepared;
    QSet<int> failing;
    QHash<int, std::shared_ptr<QPromise<void>>> held;
    std::unique_ptr<ContinuePrewarm> wrapper;
};

using P = PrewarmHarness::Prepared;
constexpr auto M = MushafEdition::madina1441;

TEST(ContinuePrewarm, PreparesTheSavedPageThenTheNextThenThePreviousWithinTheBook) {
    struct Case {
        std::optional<int> saved;
        QList<P> pages;
    };
    // No saved position counts as page 1. Page 50 gives 50, 51, 49; page 604 has none after it, so
    // 603 comes second, and for page 1 the list ends at 2.
    for (const Case& c : {Case{std::nullopt, {{M, 1}, {M, 2}}}, Case{604, {{M, 604}, {M, 603}}},
                          Case{1, {{M, 1}, {M, 2}}}, Case{50, {{M, 50}, {M, 51}, {M, 49}}}}) {
        PrewarmHarness p;
        if (c.saved) p.savePosition("madina1441", *c.saved);
        p.drive();
        EXPECT_TRUE(p.prepared.isEmpty()) << "nothing before the first frame";
        p.firstFrame();
        EXPECT_EQ(p.prepared, c.pages) << c.saved.value_or(0);
    }
}

TEST(ContinuePrewarm, PreparesNothingForAPositionOfAnotherEdition) {
    PrewarmHarness p;
    p.savePosition("warsh", 7);
    p.firstFrame();
    EXPECT_TRUE(p.prepared.isEmpty());
    EXPECT_FALSE(p.wrapper->lastTarget());
}

TEST(ContinuePrewarm, WaitsForTheFrameSchedulerToGoIdle) {
    PrewarmHarness p;
    p.frames.setBusy(true);
    p.frames.runFrame();
    p.drive(10);
    EXPECT_TRUE(p.prepared.isEmpty()) << "an animation is running";
    p.frames.setBusy(false);
    p.drive();
    EXPECT_EQ(p.prepared, (QList<P>{{M, 1}, {M, 2}}));
    // Never longer than 40 rounds.
    PrewarmHarness q;
    // Here the scheduler never goes idle, so only the limit lets pages through: 40 x 2 + 20 = 100
    // rounds, 80 for the two waits and 20 to spare.
    q.frames.setBusy(true);
    q.frames.runFrame();
    // Two pages, each after its 40 rounds.
    q.drive(ContinuePrewarm::kIdleRounds * 2 + 20);
    EXPECT_EQ(q.prepared, (QList<P>{{M, 1}, {M, 2}}));
}

TEST(ContinuePrewarm, ALookChangeStartsANewPrewarmOfTheSamePagesAndNoChangeNone) {
    PrewarmHarness p;
    p.savePosition("madina1441", 30);
    p.firstFrame();
    const QList<P> once{{M, 30}, {M, 31}, {M, 29}};
    ASSERT_EQ(p.prepared, once);
    const int generation = p.wrapper->generation();
    p.h.saveSettings([](SettingsController& s) { return s.setKeepScreenOn(true); });
    p.wrapper->maybePrewarm();
    p.drive();
    EXPECT_EQ(p.prepared, once) << "not a look setting";
    EXPECT_EQ(p.wrapper->generation(), generation);
    // Changed and changed back: two new prewarms of the same pages.
    const bool names = p.h.container->read(settingsProvider).state().highlightDivineNames;
    p.h.saveSettings([names](SettingsController& s) { return s.setHighlightDivineNames(!names); });
    p.drive();
    p.h.saveSettings([names](SettingsController& s) { return s.setHighlightDivineNames(names); });
    p.drive();
    // Going back to the first look prepares its pages once more, nine entries in all: having been
    // prepared earlier does not spare them.
    EXPECT_EQ(p.prepared, once + once + once);
}

TEST(ContinuePrewarm, ANewerTargetStopsTheRunningPrewarmAtItsNextPage) {
    PrewarmHarness p;
    p.savePosition("madina1441", 30);
    p.held.insert(30, nullptr);
    p.firstFrame();
    ASSERT_EQ(p.prepared, (QList<P>{{M, 30}}));
    p.savePosition("madina1441", 40);
    p.drive();
    // The page under way finishes; the old run prepares nothing after it.
    p.held[30]->finish();
    p.drive();
    // Pages 31 and 29 of the old run never come. The list leaves open whether page 40 was prepared
    // before or after page 30 was finished.
    EXPECT_EQ(p.prepared, (QList<P>{{M, 30}, {M, 40}, {M, 41}, {M, 39}}));
}

TEST(ContinuePrewarm, AFailingPageIsReportedAndTheNextIsStillPrepared) {
    PrewarmHarness p;
    p.savePosition("madina1441", 30);
    p.failing.insert(31);
    static QStringList lines;
    lines.clear();
    const auto previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { lines.append(text); });
    p.firstFrame();
    qInstallMessageHandler(previous);
    EXPECT_EQ(p.prepared, (QList<P>{{M, 30}, {M, 31}, {M, 29}}));
    EXPECT_TRUE(lines.contains("ContinuePrewarm: page 31 not prepared (boom)")) << lines.join('\n').toStdString();
}

}  // namespace
}  // namespace norvex
