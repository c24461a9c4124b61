/*
 * Checks the rules that decide which khatma prompts the reader sees and how they are worded. A
 * status from portionStatus goes through readerWirdOf, whose optional portion is handed to
 * wirdBannerFor with the visible pages and the last dismissed key, so an empty portion also means
 * no banner. The credit question is separate: askCreditOf picks one entry from a list of pending
 * credits. The table-driven tests print the case name on failure.
 */
#include "features/khatma/domain/reader_prompts.h"
#include "features/khatma/presentation/reader_prompt_texts.h"
#include "khatma_test_support.h"

#include <gtest/gtest.h>

namespace norvex::prompt_rules_test {
namespace {

using testing::portionStatus;

const Day kToday{2025, 2, 10};

// Rebuilds the status around another plan and portion and passes the other parts on from `s`.
// Nothing is recalculated, so a test can pair a paused plan with a portion, or an active plan with
// none.
KhatmaStatus withPlan(const KhatmaStatus& s, const Khatmah& plan, std::optional<Wird> wird) {
    return KhatmaStatus(s.row(), plan, s.ledger(), s.edition(), s.pageMap(), s.day(), std::move(wird), s.recovery(),
                        s.progress(), s.projectedEnd());
}

TEST(ReaderWirdTest, PortionPagesReadOfTotal) {
    struct Case {
        const char* name;
        QList<int> read;  // of the portion, pages 10..14
        KhatmahStatus planStatus;
        bool withWird;
        std::optional<std::pair<int, int>> expected;  // read, total
    };
    const std::vector<Case> cases{
        {"three of five", {10, 12, 13}, KhatmahStatus::active, true, std::pair{3, 5}},
        {"all read", {10, 11, 12, 13, 14}, KhatmahStatus::active, true, std::pair{5, 5}},
        {"nothing yet", {}, KhatmahStatus::active, true, std::pair{0, 5}},
        {"a paused plan", {10}, KhatmahStatus::paused, true, std::nullopt},
        {"no portion today", {10}, KhatmahStatus::active, false, std::nullopt},
    };
    for (const Case& c : cases) {
        const KhatmaStatus base = portionStatus(kToday, 10, 14, c.read);
        Khatmah plan = base.khatmah();
        plan.status = c.planStatus;
        const auto wird = readerWirdOf(withPlan(base, plan, c.withWird ? base.wird() : std::nullopt));
        // Both sides must agree on having a value before either is dereferenced below. A failed
        // ASSERT leaves the whole test, so later cases do not run.
        ASSERT_EQ(wird.has_value(), c.expected.has_value()) << c.name;
        if (!wird) continue;
        EXPECT_EQ(wird->read, c.expected->first) << c.name;
        EXPECT_EQ(wird->total, c.expected->second) << c.name;
        EXPECT_EQ(wird->done(), c.expected->first == c.expected->second) << c.name;
    }
}

TEST(ReaderWirdTest, ACompletePlanShowsNoPortion) {
    const KhatmaStatus s = portionStatus(kToday, 600, 604, {600, 601, 602, 603, 604});
    // Guards the premise: if the fixture were not complete, a missing portion below could have
    // another cause.
    ASSERT_TRUE(s.isComplete());
    EXPECT_FALSE(readerWirdOf(s));
}

TEST(WirdBannerTest, OnlyOnTheEndPageOfAPortionNotDoneAndNotAnswered) {
    // The dismissal key joins plan and day, so "Later" lasts for that day and that plan only.
    // Yesterday's key or another plan's key does not match and the banner returns.
    const QString todayKey = QStringLiteral("plan_") + kToday.key();
    struct Case {
        const char* name;
        QList<int> read;
        // The pages on screen, one or two. The banner needs page 14 among them: {13, 14} and {14,
        // 15} show it, {12, 13} does not.
        QList<int> pages;
        QString dismissed;
        bool shown;
    };
    const std::vector<Case> cases{
        {"the end page", {10}, {14}, {}, true},
        {"the end page on the right of a spread", {10}, {13, 14}, {}, true},
        {"the end page on the left of a spread", {}, {14, 15}, {}, true},
        {"an earlier page of the portion", {10}, {12, 13}, {}, false},
        {"the page after the portion", {10}, {15}, {}, false},
        {"Later today", {10}, {14}, todayKey, false},
        {"Later yesterday", {10}, {14}, QStringLiteral("plan_") + kToday.add(-1).key(), true},
        {"Later for another plan", {10}, {14}, QStringLiteral("other_") + kToday.key(), true},
        {"the portion done", {10, 11, 12, 13, 14}, {14}, {}, false},
    };
    for (const Case& c : cases) {
        const auto wird = readerWirdOf(portionStatus(kToday, 10, 14, c.read));
        const auto key = wirdBannerFor(wird, c.pages, c.dismissed);
        EXPECT_EQ(key.has_value(), c.shown) << c.name;
        // A shown banner hands back the very key that, passed in as dismissed, hides it in the
        // "Later today" case.
        if (key) {
            EXPECT_EQ(*key, todayKey) << c.name;
        }
    }
    EXPECT_FALSE(wirdBannerFor(std::nullopt, {14}, {}));
}

TEST(WirdBannerTest, TodaysCreditedWeightReachingThePortionsHidesIt) {
    // Reading elsewhere today can fill the portion's weight while its own pages stay unread.
    const KhatmaStatus base = portionStatus(kToday, 10, 14, {10});
    Wird wird = *base.wird();
    // The page count stays at 1 of 5, which would show the banner on page 14; only the credited
    // weight makes the portion done here.
    wird.doneToday = wird.weight;
    EXPECT_FALSE(wirdBannerFor(readerWirdOf(withPlan(base, base.khatmah(), wird)), {14}, {}));
}

// Credits differ only in session, plan and time, counted in minutes from 08:00 UTC, so the choice
// can rest on nothing else.
PendingCredit pending(const QString& session, const QString& plan, int minute) {
    return {.sessionUuid = session,
            .khatmaUuid = plan,
            .ranges = IntervalSet::range(1, 7),
            .day = kToday,
            .at = QDateTime(QDate(2025, 2, 10), QTime(8, 0), Qt::UTC).addSecs(minute * 60)};
}

TEST(AskCreditLineTest, ChoosesTheLatestUnansweredCreditThatIsNotRunning) {
    // Both s2 credits are at 08:30 and both s1 credits at 08:00. With s2 running, the two s1
    // credits tie and the earlier in the list, plan "a", wins.
    const QList<PendingCredit> list{pending("s1", "a", 0), pending("s2", "a", 30), pending("s1", "b", 0),
                                    pending("s2", "b", 30)};
    struct Case {
        const char* name;
        QString running;
        // Answers are kept per session and plan, so a No for s2 with plan "a" still leaves s2 with
        // plan "b" to ask about.
        QSet<CreditPair> handled;
        std::optional<CreditPair> expected;
    };
    const std::vector<Case> cases{
        {"the latest, the first of equal times", {}, {}, CreditPair{"s2", "a"}},
        {"after No on the first, the second plan", {}, {{"s2", "a"}}, CreditPair{"s2", "b"}},
        {"the running session never asked", "s2", {}, CreditPair{"s1", "a"}},
        {"all handled", "s2", {{"s1", "a"}, {"s1", "b"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = askCreditOf(list, c.running, c.handled);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (got) {
            EXPECT_EQ((CreditPair{got->sessionUuid, got->khatmaUuid}), *c.expected) << c.name;
        }
    }
}

TEST(ReaderPromptTextsTest, BothLanguages) {
    // The plan's title goes in verbatim: its angle brackets are neither stripped nor escaped.
    EXPECT_EQ(askCreditText(QStringLiteral("<b>Ramadan</b>"), false),
              QStringLiteral("Your last reading is part of “<b>Ramadan</b>”. Count it?"));
    EXPECT_EQ(askCreditText(QStringLiteral("رمضان"), true),
              QStringLiteral("قراءتك الأخيرة تدخل في «رمضان». أتُحتسب لها؟"));
    EXPECT_EQ(portionText(3, 5, false), QStringLiteral("Today's portion: 3 of 5"));
    // Arabic text also takes Arabic-Indic digits, so 3 and 5 become ٣ and ٥.
    EXPECT_EQ(portionText(3, 5, true), QStringLiteral("ورد اليوم: ٣ من ٥"));
    // The label is the portion text followed by the action, and a finished 5 of 5 keeps the same
    // form.
    EXPECT_EQ(wirdIndicatorLabel(3, 5, false), QStringLiteral("Today's portion: 3 of 5. Continue my khatma"));
    EXPECT_EQ(wirdIndicatorLabel(5, 5, true), QStringLiteral("ورد اليوم: ٥ من ٥. متابعة ختمتي"));
}

}  // namespace
}  // namespace norvex::prompt_rules_test
