/*
 * Drives the two bindings that turn verses on screen into khatma credit, one for a scrolling list
 * and one for a single shown verse. Screen supplies what they need: a provider container with a
 * recording khatma service, a widget, and a tracker whose time moves only when a test advances the
 * clock. A binding reports the visible verses to the tracker, which credits a verse after enough
 * dwell and ends a session when the application is hidden. The tests then read the credits,
 * readings and sessions the service recorded.
 */
#include "core/async/clock.h"
#include "core/prefs/preference_store.h"
#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"
#include "features/khatma/bindings/continuous_list_reading.h"
#include "features/khatma/bindings/one_verse_reading.h"
#include "features/khatma/data/khatma_providers.h"
#include "features/khatma/services/reading_tracker.h"
#include "khatma_test_support.h"
#include "recording_khatma.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::builtQuranIndex;
using testing::RecordingKhatma;

// Five items fill the screen, and the reading band is its middle half, from 250 to 750.
constexpr int kItemHeight = 200;
constexpr int kScreenHeight = 1000;

// An index that fails to load leaves the verses at their default weight, so two seconds of dwell
// are enough in most tests.
QFuture<QuranIndex> noIndex() {
    return QtFuture::makeExceptionalFuture<QuranIndex>(std::make_exception_ptr(std::runtime_error("no index")));
}

// A verse screen over a stand-in list: verse v's item spans [(v - 1) × 200 − scroll, + 200) in the
// screen's coordinates, and the real tracker runs on a manual clock.
struct Screen {
    explicit Screen(QFuture<QuranIndex> index = noIndex()) {
        // Built in the constructor's body, when the members it refers to already exist; the
        // factory keeps this and hands out the address of clock, so the Screen must stay where it
        // is.
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(khatmaServiceProvider, std::static_pointer_cast<KhatmaService>(khatma)),
            overrideValue(sharedPreferencesProvider, prefs),
            overrideValue(themeRegistryProvider, testing::standardRegistry()), overrideValue(quranIndexProvider, index),
            overrideValue(readingTrackerFactoryProvider,
                          std::make_shared<ReadingTrackerFactory>(
                              [this](ReadingTracker::Duration perUnit, ReadingTracker::OnPage onPage,
                                     ReadingTracker::OnSession onSession, ReadingTracker::Options options) {
                                  // Replaces whatever clock the binding chose, while its other
                                  // options pass through unchanged.
                                  options.clock = &clock;
                                  return std::make_unique<ReadingTracker>(perUnit, std::move(onPage),
                                                                          std::move(onSession), std::move(options));
                              }))});
        widget.resize(400, kScreenHeight);
    }

    QList<ListItemBox> items() const {
        QList<ListItemBox> boxes;
        // Out of order, as a list's items may come.
        for (int v : {6, 2, 1, 3, 5, 4, 7, 8, 9, 10}) {
            // With a scroll of 600, verse 5 spans 200 to 400 and so reaches into the band.
            const double top = (v - 1) * kItemHeight - scroll;
            boxes.append({v, top, top + kItemHeight});
        }
        return boxes;
    }
    // The items are given as a callback, so each reading of the list sees the scroll of that
    // moment.
    ContinuousListReading* list(EntryPoint entry = EntryPoint::other, std::optional<int> openedAt = std::nullopt) {
        return new ContinuousListReading(
            *container, &widget, entry, [] { return QStringLiteral("madina1441"); }, [this] { return items(); },
            openedAt);
    }
    // Two rounds, so that work queued while the first one runs is handled before the test goes on.
    void show() {
        widget.show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Verses at ids 1.. fill the screen from the top: a scroll of 200 × k moves verse k + 1 to it.
    void scrollTo(int pixels, ContinuousListReading& binding) {
        scroll = pixels;
        binding.recompute();
    }
    // Ranges include both ends. Ids come out in the order of crediting and repeats are kept, so a
    // verse credited twice would break the comparisons.
    QList<int> creditedVerses() const {
        QList<int> ids;
        for (const IntervalSet& set : khatma->credited)
            for (const IdRange& r : set.ranges())
                for (int v = r.from; v <= r.to; ++v) ids.append(v);
        return ids;
    }

    std::shared_ptr<RecordingKhatma> khatma = std::make_shared<RecordingKhatma>();
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    ManualClock clock{QDateTime(QDate(2025, 2, 10), QTime(9, 0), Qt::UTC)};
    std::unique_ptr<ProviderContainer> container;
    // Declared after the container and the clock, so it is destroyed while both still exist.
    QWidget widget;
    double scroll = 0;
};

// An item counts when it overlaps 250 to 750 by more than a shared edge: a bottom of 250 is out,
// 251 is in. An item larger than the band counts as well.
TEST(ReadingBand, TheMiddleHalfOfTheScreenSorted) {
    const struct {
        const char* what;
        double top, bottom;
        bool inBand;
    } cases[] = {
        {"ends at the band's top", 100, 250, false},
        {"ends just inside", 100, 251, true},
        {"starts at the band's bottom", 750, 900, false},
        {"starts just inside", 749, 900, true},
        {"covers the band", -500, 1500, true},
        {"above", -300, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(versesInReadingBand({{7, c.top, c.bottom}}, 1000), c.inBand ? QList<int>{7} : QList<int>{});
    }
    // The order is by verse id, not by place on the screen.
    EXPECT_EQ(versesInReadingBand({{9, 300, 400}, {3, 400, 500}, {5, 500, 600}}, 1000), (QList<int>{3, 5, 9}));
}

TEST(ContinuousListReading, TheFirstFrameShowsTheBandAndTheDwellCreditsIt) {
    Screen s;
    auto* binding = s.list(EntryPoint::home);
    QList<int> positions;
    // Connected before the screen is shown, so the position sent with the first frame is not
    // missed.
    QObject::connect(binding, &ContinuousListReading::readingPosition, [&](int v) { positions.append(v); });
    s.show();
    // Items 2..4 overlap 250..750; verses of the default weight need 2 seconds.
    ASSERT_FALSE(positions.isEmpty());
    // Verse 1 ends at 200, above the band, so verse 2 is the first one in it.
    EXPECT_EQ(positions.last(), 2);
    // One millisecond short of the two seconds; the next advance completes them exactly.
    s.clock.advance(1999);
    binding->recompute();
    EXPECT_TRUE(s.khatma->credited.isEmpty());
    s.clock.advance(1);
    binding->recompute();
    EXPECT_EQ(s.creditedVerses(), (QList<int>{2, 3, 4}));
    // Three verses reaching their time together make one reading, not three.
    ASSERT_EQ(s.khatma->readings.size(), 1);
    EXPECT_EQ(s.khatma->readings[0],
              (RecordingKhatma::Reading{QStringLiteral("madina1441"), EntryPoint::home, QStringLiteral("continuous")}));
}

TEST(ContinuousListReading, DwellAddsUpAcrossScrollsAndStartsAgainAfterTheSessionEnds) {
    Screen s;
    auto* binding = s.list();
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 2000);
    // Connected before followScroll, because slots run in the order of connection: the scroll must
    // be updated before the binding asks for the items.
    QObject::connect(&bar, &QScrollBar::valueChanged, [&](int v) { s.scroll = v; });
    binding->followScroll(&bar);
    s.show();
    s.clock.advance(1000);
    bar.setValue(600);  // verses 5..7 in the band; 2..4 leave after one second
    // Below two seconds, so verses 5 to 7 earn nothing on the way.
    s.clock.advance(1500);
    bar.setValue(0);  // back: 2..4 have one second more to go
    EXPECT_EQ(s.creditedVerses(), (QList<int>{}));
    s.clock.advance(1000);
    // A move of one pixel keeps verses 2 to 4 in the band but makes the bar emit valueChanged,
    // which it would not do for an unchanged value. Their time is now 1000 + 1000 milliseconds.
    bar.setValue(1);
    EXPECT_EQ(s.creditedVerses(), (QList<int>{2, 3, 4}));

    // The application is hidden: the session ends, and with it what each verse had gathered.
    bar.setValue(1200);  // verses 8..10
    s.clock.advance(1500);
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationHidden);
    ASSERT_EQ(s.khatma->sessions.size(), 1);
    EXPECT_EQ(s.khatma->sessions[0].mode, QStringLiteral("continuous"));
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
    // Had the 1500 milliseconds from before the hiding been kept, verses 8 to 10 would stand at
    // 3000 and be credited here; they need another 500.
    s.clock.advance(1500);
    bar.setValue(1201);
    EXPECT_EQ(s.creditedVerses(), (QList<int>{2, 3, 4}));
    s.clock.advance(500);
    bar.setValue(1202);
    EXPECT_EQ(s.creditedVerses(), (QList<int>{2, 3, 4, 8, 9, 10}));
}

// With a look-up entry opened at verse 3, verses 2 and 3 earn nothing, while verse 4 below still
// does. Coming from home, the same opening verse holds nothing back.
TEST(ContinuousListReading, OpenedToLookAVerseUpItEarnsNoCredit) {
    const struct {
        EntryPoint entry;
        std::optional<int> openedAt;
        QList<int> credited;
    } cases[] = {
        {EntryPoint::search, 3, {4}},
        {EntryPoint::tafsir, 3, {4}},
        {EntryPoint::memorization, 3, {4}},
        {EntryPoint::home, 3, {2, 3, 4}},
        {EntryPoint::search, std::nullopt, {2, 3, 4}},  // the list does not hold it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toName(c.entry).toStdString());
        Screen s;
        auto* binding = s.list(c.entry, c.openedAt);
        s.show();
        s.clock.advance(2000);
        binding->recompute();
        EXPECT_EQ(s.creditedVerses(), c.credited);
    }
}

TEST(ContinuousListReading, VerseWeightsComeFromTheIndexOnceLoaded) {
    // 2:282, the longest verse, needs far more than the two seconds of a verse of default weight.
    const int longest = builtQuranIndex().verseId(2, 282);
    // Both runs give the same single item, filling the screen, the same two seconds; only the
    // loaded index changes the outcome.
    for (const bool indexed : {false, true}) {
        SCOPED_TRACE(indexed);
        Screen s(indexed ? QtFuture::makeReadyFuture(builtQuranIndex()) : noIndex());
        auto* binding = new ContinuousListReading(
            *s.container, &s.widget, EntryPoint::other, [] { return QStringLiteral("madina1441"); },
            [longest] {
                return QList<ListItemBox>{{longest, 0, kScreenHeight}};
            },
            std::nullopt);
        s.show();
        s.clock.advance(2000);
        binding->recompute();
        EXPECT_EQ(s.creditedVerses(), indexed ? QList<int>{} : QList<int>{longest});
    }
}

// When the entry is a look-up, the first verse shown, 10, is the one kept out; verse 11, reached
// by a swipe, counts.
TEST(OneVerseReading, EachVerseBroughtOnScreenAndTheLookedUpOneKeptOut) {
    // A session that credited nothing and was active under 20 seconds is not stored.
    const struct {
        EntryPoint entry;
        QList<int> credited;
        // From home both sessions credit a verse, so two are stored. In the look-up cases the
        // first one credits nothing in its three seconds and is dropped, leaving one.
        qsizetype sessions;
    } cases[] = {{EntryPoint::search, {11}, 1}, {EntryPoint::memorization, {11}, 1}, {EntryPoint::home, {10, 11}, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(toName(c.entry).toStdString());
        Screen s;
        auto* binding =
            new OneVerseReading(*s.container, &s.widget, c.entry, [] { return QStringLiteral("madina1441"); });
        s.show();
        binding->showVerse(10);
        s.clock.advance(2000);
        binding->showVerse(11);  // a swipe
        // Half of what verse 11 needs; hiding discards it, so the full two seconds have to pass
        // after the return.
        s.clock.advance(1000);
        // Hidden and back: the verse is shown again and its time starts afresh.
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationHidden);
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
        s.clock.advance(2000);
        // Must come before the checks: nothing else happens after the last advance, so verse 11
        // gets its credit and the last session its record here.
        delete binding;  // disposal ends the session
        EXPECT_EQ(s.creditedVerses(), c.credited);
        EXPECT_EQ(s.khatma->sessions.size(), c.sessions);
        for (const auto& reading : s.khatma->readings) EXPECT_EQ(reading.mode, QStringLiteral("verse"));
    }
}

}  // namespace
}  // namespace norvex
