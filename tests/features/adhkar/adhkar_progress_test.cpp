/*
 * Checks the tap counts of one day, kept by time and item order, and their JSON form in a
 * PreferenceStore. The controller tests put a clock of their own in place, tap or reset through
 * the controller, then compare its state or the exact stored string. They declare the clock guard
 * first, so it is in place before the controller is built and goes away after it. Reading stored
 * text is tested apart through readAdhkarProgress, which yields empty progress for text that is
 * malformed or not dated today.
 */
#include "features/adhkar/data/adhkar_progress.h"

#include "core/util/day_key.h"
#include "support/await_future.h"

#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace norvex::adhkar {
namespace {

// Puts a clock of the test's own in place of the controller's, and the old one back.
class ClockGuard {
public:
    // The lambda captures this and reads at_ on every call, so set() takes effect at once. It also
    // means the guard has to stay at the address where it was built.
    explicit ClockGuard(QDateTime start) : saved_(AdhkarProgressController::now), at_(std::move(start)) {
        AdhkarProgressController::now = [this] { return at_; };
    }
    // The clock is static and shared by all tests. Restoring it here also covers a test that
    // returns early from a failed assertion.
    ~ClockGuard() { AdhkarProgressController::now = saved_; }
    void set(const QDateTime& at) { at_ = at; }

private:
    std::function<QDateTime()> saved_;
    QDateTime at_;
};

// Sets the two fields these tests depend on: the order is the key a count is stored under, and the
// count is the number of taps that completes the item.
AdhkarItem itemOf(int order, int count) {
    AdhkarItem item;
    item.order = order;
    item.count = count;
    return item;
}

// Its date is the 2025-03-07 written out in the stored texts below; change them together.
const QDateTime kMarch7 = QDateTime(QDate(2025, 3, 7), QTime(9, 0), Qt::LocalTime);

TEST(AdhkarProgress, SavesTheDayAndBothTimesInTheirForm) {
    ClockGuard clock(kMarch7);
    PreferenceStore prefs;
    AdhkarProgressController progress(prefs);
    // Each tap returns the new count, so three taps on an item of three give 1, 2 and 3.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(testing::awaitFuture(progress.tap(AdhkarTime::morning, itemOf(1, 3))), i + 1);
    EXPECT_EQ(testing::awaitFuture(progress.tap(AdhkarTime::morning, itemOf(4, 1))), 1);
    // The exact text fixes the member order and the absence of spaces. QJsonObject sorts its keys
    // and would put evening before morning. A time without taps is still written, as an empty
    // object.
    EXPECT_EQ(prefs.getString(kAdhkarProgressKey),
              std::optional<QString>(R"({"date":"2025-03-07","morning":{"1":3,"4":1},"evening":{}})"));
}

TEST(AdhkarProgress, TappingACompleteItemChangesAndWritesNothing) {
    ClockGuard clock(kMarch7);
    PreferenceStore prefs;
    AdhkarProgressController progress(prefs);
    EXPECT_EQ(testing::awaitFuture(progress.tap(AdhkarTime::evening, itemOf(2, 1))), 1);
    // The spies start after the first tap, so they see only the second one, made when the item
    // already stands at 1 of 1.
    QSignalSpy writes(&prefs, &PreferenceStore::changed);
    QSignalSpy changes(&progress, &AdhkarProgressController::changed);
    EXPECT_EQ(testing::awaitFuture(progress.tap(AdhkarTime::evening, itemOf(2, 1))), 1);
    EXPECT_EQ(writes.count(), 0);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(progress.countOf(AdhkarTime::evening, 2), 1);
}

TEST(AdhkarProgress, ReadsStoredTextForTodayOnly) {
    const QString today = dayKey(kMarch7);
    struct Case {
        const char* name;
        QString stored;
        AdhkarProgress expected;
    };
    // One bad entry discards both times: the key x1 under morning also loses the valid evening
    // count of 8. An absent time is merely empty. 4294967296 is 2^32, which would turn into 0 if
    // cut to 32 bits, and 2.7 is truncated to 2.
    const QList<Case> cases{
        {"today", R"({"date":"2025-03-07","morning":{"1":3},"evening":{"8":2}})", {{{1, 3}}, {{8, 2}}}},
        {"yesterday", R"({"date":"2025-03-06","morning":{"1":3},"evening":{}})", {}},
        {"a key x1", R"({"date":"2025-03-07","morning":{"1":3,"x1":1},"evening":{"8":2}})", {}},
        {"a count text", R"({"date":"2025-03-07","morning":{"1":"3"}})", {}},
        {"a count beyond 32 bits", R"({"date":"2025-03-07","morning":{"1":4294967296}})", {}},
        {"a real count truncated", R"({"date":"2025-03-07","morning":{"1":2.7}})", {{{1, 2}}, {}}},
        {"an absent time", R"({"date":"2025-03-07","evening":{"2":1}})", {{}, {{2, 1}}}},
        {"no date", R"({"morning":{"1":3}})", {}},
        {"not JSON", "{", {}},
        {"not an object", "[1]", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(readAdhkarProgress(c.stored, today), c.expected) << c.name;
    EXPECT_EQ(readAdhkarProgress(std::nullopt, today), AdhkarProgress());
}

TEST(AdhkarProgress, ResetOfOneTimeKeepsTheOther) {
    ClockGuard clock(kMarch7);
    PreferenceStore prefs;
    (void)prefs.setString(kAdhkarProgressKey, R"({"date":"2025-03-07","morning":{"1":2},"evening":{"7":1}})");
    // Built after the text is stored, so that there are counts for both times to start from.
    AdhkarProgressController progress(prefs);
    testing::awaitFuture(progress.reset(AdhkarTime::evening));
    EXPECT_EQ(progress.state(), (AdhkarProgress{{{1, 2}}, {}}));
    // The reset must reach the store too, or the cleared count would come back from the old text.
    EXPECT_EQ(prefs.getString(kAdhkarProgressKey),
              std::optional<QString>(R"({"date":"2025-03-07","morning":{"1":2},"evening":{}})"));
}

TEST(AdhkarProgress, CrossingMidnightStartsTheNewDayEmpty) {
    ClockGuard clock(QDateTime(QDate(2025, 3, 7), QTime(23, 59), Qt::LocalTime));
    PreferenceStore prefs;
    AdhkarProgressController progress(prefs);
    EXPECT_EQ(testing::awaitFuture(progress.tap(AdhkarTime::evening, itemOf(8, 3))), 1);
    // Only two minutes pass, but the day key changes from 2025-03-07 to 2025-03-08.
    clock.set(QDateTime(QDate(2025, 3, 8), QTime(0, 1), Qt::LocalTime));
    // Read after midnight, and tapped: yesterday's count is neither shown nor carried over.
    EXPECT_EQ(progress.countOf(AdhkarTime::evening, 8), 0);
    // Gives 1, not 2. This first tap of the new day also replaces the stored record, date
    // included.
    EXPECT_EQ(testing::awaitFuture(progress.tap(AdhkarTime::evening, itemOf(8, 3))), 1);
    EXPECT_EQ(prefs.getString(kAdhkarProgressKey),
              std::optional<QString>(R"({"date":"2025-03-08","morning":{},"evening":{"8":1}})"));
}

TEST(AdhkarProgress, DayKeyIsTheDateInTheTimesOwnZone) {
    EXPECT_EQ(dayKey(QDateTime(QDate(2025, 1, 5), QTime(12, 0), Qt::LocalTime)), QStringLiteral("2025-01-05"));
    // 23:30 at UTC+14 is already the 6th in most places; the key keeps the time's own date.
    EXPECT_EQ(dayKey(QDateTime(QDate(2025, 1, 5), QTime(23, 30), QTimeZone(14 * 3600))), QStringLiteral("2025-01-05"));
    // The year is not padded, so 987 keeps three digits, while month and day are padded to two, as
    // in 01-05 above.
    EXPECT_EQ(dayKey(QDateTime(QDate(987, 11, 30), QTime(1, 0), QTimeZone::utc())), QStringLiteral("987-11-30"));
}

}  // namespace
}  // namespace norvex::adhkar
