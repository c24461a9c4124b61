/*
 * Feeds presses, moves and releases to PageGestures and checks which callback of the installed
 * PageInteraction answers. Hit testing comes from fakeHits, which is plain arithmetic, and Log
 * builds an interaction whose callbacks append to one list, so a single comparison covers the
 * kind, number and order of calls. Time moves only when a test advances its ManualClock, which
 * makes the long press exact to the millisecond.
 */
#include "features/mushaf/presentation/widgets/page/page_gestures.h"

#include <QLineF>

#include <gtest/gtest.h>

#include <memory>

namespace norvex {
namespace {

// A page where view and page units agree: verse 2:5 spans x 0..100, its marker sits at (50, 50);
// anything right of 100 hits nothing.
PageHits fakeHits() {
    return PageHits{
        [](QPointF v) { return std::optional(v); },
        [](QPointF v) {
            return v.x() <= 100 ? std::optional(VerseKey{2, 5}) : std::nullopt;
        },
        [](QPointF p) {
            // The reach is a circle with its edge included: (58, 57) is √113, about 10.6, from the
            // centre and still counts. Such a point is inside the verse as well, so it shows which
            // of the two is asked first.
            return QLineF(p, QPointF(50, 50)).length() <= 11.4 ? std::optional(VerseKey{2, 5}) : std::nullopt;
        },
    };
}

// The callbacks capture this, so a Log must stay in place and outlive the gestures that call it;
// the tests declare it before them.
struct Log {
    QStringList calls;
    PageInteraction interaction(bool pointTap, bool masking, bool verseTap, bool wordRange) {
        PageInteraction i;
        i.onPageTap = [this] { calls << "page"; };
        i.onVerseLongPress = [this](VerseKey) { calls << "verseLong"; };
        i.onMarkerTap = [this](VerseKey) { calls << "marker"; };
        i.onHandleDrag = [this](bool start, VerseKey) { calls << (start ? "dragStart" : "dragEnd"); };
        i.onLongPressEmpty = [this] { calls << "emptyLong"; };
        i.onMaskedVerseTap = [this](VerseKey) { calls << "masked"; };
        if (pointTap)
            i.onPointTap = [this](QPointF, std::optional<VerseKey> v) { calls << (v ? "pointVerse" : "point"); };
        // An empty set still switches masking on, because what matters is that a set is present,
        // not what it holds.
        if (masking) i.maskedVerses = QSet<VerseKey>{};
        if (verseTap) i.onVerseTap = [this](VerseKey, QPointF) { calls << "verse"; };
        if (wordRange)
            i.onWordRange = [this](QPointF a, QPointF b) {
                calls << QStringLiteral("range %1-%2").arg(a.x()).arg(b.x());
            };
        return i;
    }
};

TEST(PageGestures, TapsFollowTheContractOrder) {
    struct Case {
        const char* name;
        bool pointTap, masking, verseTap;
        QPointF at;
        const char* expected;
    };
    // At (50, 50) both verse and marker are hit, so the first and third rows prove precedence: a
    // point tap wins over the marker, and so does masking.
    const Case cases[] = {
        {"point tap takes a marker", true, false, true, {50, 50}, "pointVerse"},
        {"point tap off the verses", true, false, false, {150, 10}, "point"},
        {"masking takes a verse before its marker", false, true, true, {50, 50}, "masked"},
        {"masking leaves the empty page", false, true, true, {150, 10}, "page"},
        {"a marker within reach", false, false, true, {58, 57}, "marker"},
        {"a verse with a verse tap", false, false, true, {10, 10}, "verse"},
        {"a verse without one is the page", false, false, false, {10, 10}, "page"},
        {"nothing is the page", false, false, true, {150, 10}, "page"},
    };
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        PageGestures gestures(clock, fakeHits());
        gestures.setInteraction(
            std::make_shared<const PageInteraction>(log.interaction(c.pointTap, c.masking, c.verseTap, false)));
        // The clock stands still between press and release, so this can't turn into a long press.
        gestures.press(c.at);
        gestures.release(c.at);
        EXPECT_EQ(log.calls, QStringList{QString::fromLatin1(c.expected)});
    }
}

TEST(PageGestures, LongPressesAreTimedOnTheClockAndRightClicksAreLongPresses) {
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC)};
    Log log;
    PageGestures gestures(clock, fakeHits());
    gestures.setInteraction(std::make_shared<const PageInteraction>(log.interaction(false, false, true, false)));

    gestures.press({10, 10});
    clock.advance(PageGestures::kLongPressMs - 1);
    EXPECT_TRUE(log.calls.isEmpty());
    clock.advance(1);
    gestures.release({10, 10});  // no tap after a long press
    // The second argument marks a right click, which reports its long press with no clock advance.
    gestures.press({150, 10}, true);
    gestures.release({150, 10});
    // A drag is neither a tap nor a long press.
    gestures.press({10, 10});
    gestures.move({40, 10});
    clock.advance(PageGestures::kLongPressMs);
    gestures.release({40, 10});
    gestures.handleDrag(true, {10, 10});
    gestures.handleDrag(false, {150, 10});  // over no verse: nothing
    EXPECT_EQ(log.calls, QStringList({"verseLong", "emptyLong", "dragStart"}));
}

TEST(PageGestures, AWordRangeRunsFromThePressPoint) {
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC)};
    Log log;
    PageGestures gestures(clock, fakeHits());
    gestures.setInteraction(std::make_shared<const PageInteraction>(log.interaction(false, false, true, true)));
    gestures.press({10, 10});
    // With a word range callback the long press reports a range, not verseLong, and starts it with
    // both ends at the press point.
    clock.advance(PageGestures::kLongPressMs);
    gestures.move({30, 10});
    gestures.move({60, 12});
    gestures.release({60, 12});
    EXPECT_EQ(log.calls, QStringList({"range 10-10", "range 10-30", "range 10-60"}));
}

}  // namespace
}  // namespace norvex
