/*
 * Pins down the pure rules of memorisation: when a verse is mastered, how accuracies and marks
 * become a grade, how strengths move, and how records, pages and units are summed up. Nothing here
 * touches a database or the event loop. Most tests are tables of inputs and expected results with
 * values on both sides of a bound, so a shifted threshold breaks a row.
 */
#include "features/hifz/domain/hifz_unit.h"
#include "features/hifz/domain/mastery.h"
#include "features/hifz/domain/recitation_record.h"
#include "features/hifz/domain/strength.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using Accuracies = QList<std::optional<double>>;
// Stands for a missing accuracy in the tables. It is unrelated to Strength::none, which is a real
// value.
constexpr auto none = std::nullopt;

TEST(HifzRulesTest, MasteryBoundIsJustUnderNineTenths) {
    // The bound lies between these two inputs, so an average that misses 0.9 by a rounding error
    // still counts as mastered.
    EXPECT_TRUE(isMastered(0.899999999));
    EXPECT_FALSE(isMastered(0.8999999));
    EXPECT_TRUE(isMastered(1.0));
    EXPECT_FALSE(isMastered(std::nullopt));
}

TEST(HifzRulesTest, GradeFromAccuracies) {
    // Taken as means, the rows read 0.975 good, 0.8 hard, 0.7 again and 0.75 hard. A missing
    // accuracy is left out: counted as zero, the first row would fall to 1.95 / 3 = 0.65 and grade
    // as again. With nothing left to average there is no grade.
    const std::pair<Accuracies, std::optional<Grade>> cases[] = {
        {{1.0, 0.95, none}, Grade::good}, {{1.0, 0.6}, Grade::hard},    {{0.7, 0.7}, Grade::again},
        {{0.75, 0.75}, Grade::hard},      {{none, none}, std::nullopt}, {{}, std::nullopt},
    };
    for (const auto& [accuracies, grade] : cases) EXPECT_EQ(gradeFromAccuracies(accuracies), grade);
}

TEST(HifzRulesTest, GradeFromVerseMarks) {
    using R = VerseResult;
    // The share remembered decides: 3 of 4 is hard, 1 of 2 is again, 2 of 2 is good. Unlike the
    // accuracies above, an empty list still gets a grade, because no marks means nothing was
    // missed.
    const std::pair<QList<VerseResult>, Grade> cases[] = {
        {{R::remembered, R::remembered, R::remembered, R::missed}, Grade::hard},
        {{R::remembered, R::missed}, Grade::again},
        {{R::remembered, R::remembered}, Grade::good},
        {{}, Grade::good},
    };
    for (const auto& [marks, grade] : cases) EXPECT_EQ(gradeFromVerseResults(marks), grade);
}

// Words and doubtful words default to zero, which gives the verse no weight in a weighted
// accuracy. That is enough for tests that look at single verses.
VerseResultRecord verse(qint64 position, std::optional<double> accuracy, qint64 words = 0, qint64 doubtful = 0) {
    VerseResultRecord v;
    v.verse = position;
    v.accuracy = accuracy;
    v.words = words;
    v.doubtful = doubtful;
    return v;
}

TEST(HifzRulesTest, RecordRangeAndWeightedAccuracy) {
    RecitationRecord record;
    // Listed backwards, so the range must come from the smallest and largest position and not from
    // the first and last entry.
    record.verses = {verse(9, 1.0, 10), verse(4, 0.5, 30)};
    EXPECT_EQ(record.fromVerse(), 4);
    EXPECT_EQ(record.toVerse(), 9);
    // Weighted by words: (1.0 * 10 + 0.5 * 30) / 40 = 0.625.
    EXPECT_DOUBLE_EQ(*record.accuracy(), 0.625);
    // The second verse has more doubtful words than words. Its weight must not drop to -10, which
    // would give -5 / -10 = 0.5 instead of the plain mean.
    record.verses = {verse(9, 1.0, 10, 10), verse(4, 0.5, 30, 40)};  // all doubtful: plain mean
    EXPECT_DOUBLE_EQ(*record.accuracy(), 0.75);
    // The verse without an accuracy takes its 5 words out of the sum too: 18 / 20 = 0.9, where 18
    // / 25 would give 0.72.
    record.verses = {verse(8, 1.0, 10), verse(9, 0.8, 10), verse(10, none, 5)};
    EXPECT_DOUBLE_EQ(*record.accuracy(), 0.9);
    record.verses = {verse(1, none), verse(2, none)};
    EXPECT_EQ(record.accuracy(), std::nullopt);
    record.verses.clear();
    // An empty record has no range, so asking for one is an error and not position zero.
    EXPECT_THROW(record.fromVerse(), StateError);
}

TEST(HifzRulesTest, MasteryChangeCountsAgainstTheEarlierResults) {
    const VerseLatestMap before{{1, {0.95, {}}}, {2, {0.5, {}}}};
    const QList<VerseResultRecord> scored{verse(1, 0.97), verse(2, 0.95), verse(3, 0.95), verse(4, 0.4)};
    // Verses 1, 2 and 3 are mastered. Two of them are new: verse 2 rose from 0.5 and verse 3 had
    // no earlier result, while verse 1 was mastered before. Verse 4 is the one to review.
    EXPECT_EQ(masteryChangeOf(scored, before), (MasteryChange{true, 3, 2, 1}));
    EXPECT_EQ(masteryChangeOf({}, before), (MasteryChange{true, 0, 0, 0}));
}

TEST(HifzRulesTest, MasteryChangeSummaryInBothLanguages) {
    const auto& en = lookupAppLocalizations(AppLocale::en);
    const auto& ar = lookupAppLocalizations(AppLocale::ar);
    // With no newly mastered verse the totals are listed. With two new ones the next line names
    // that count and drops the total of 3, and when all counts are zero the first sentence stands
    // alone.
    EXPECT_EQ(masteryChangeSummary({true, 3, 0, 2}, en), QStringLiteral("Result saved · Mastered: 3 · To review: 2"));
    EXPECT_EQ(masteryChangeSummary({true, 3, 2, 0}, en), QStringLiteral("Result saved · Newly mastered verses: 2"));
    EXPECT_EQ(masteryChangeSummary({true, 0, 0, 0}, en), QStringLiteral("Result saved"));
    // The Arabic text differs in more than words: it uses Arabic-Indic digits and another
    // separator sign.
    EXPECT_EQ(masteryChangeSummary({true, 3, 0, 12}, ar), QStringLiteral("حُفظت النتيجة • متقن: ٣ • تحتاج مراجعة: ١٢"));
}

TEST(HifzRulesTest, StrengthSteps) {
    // Stored numbers outside the scale are clamped to its ends, and a missing one reads as none.
    EXPECT_EQ(strengthOf(7), Strength::strong);
    EXPECT_EQ(strengthOf(-1), Strength::none);
    EXPECT_EQ(strengthOf(std::nullopt), Strength::none);
    // Each lower bound belongs to the higher step: exactly 3, 14 and 60 days already give fair,
    // good and strong.
    const std::pair<double, Strength> stabilities[] = {{2.99, Strength::weak}, {3, Strength::fair},
                                                       {13.9, Strength::fair}, {14, Strength::good},
                                                       {59.9, Strength::good}, {60, Strength::strong}};
    for (const auto& [days, strength] : stabilities) EXPECT_EQ(unitStrength(days), strength) << days;

    struct Recited {
        Strength before;
        std::optional<double> accuracy;
        Strength after;
    };
    // A mastered recitation lifts the strength one step but at least to good, so weak jumps to
    // good, good goes to strong and strong stays. Anything below the bound, or no accuracy at all,
    // drops to weak from any height.
    const Recited recited[] = {{Strength::strong, 0.5, Strength::weak},  {Strength::weak, 0.95, Strength::good},
                               {Strength::good, 0.95, Strength::strong}, {Strength::strong, 1.0, Strength::strong},
                               {Strength::none, 0.9, Strength::good},    {Strength::fair, none, Strength::weak}};
    for (const Recited& r : recited) EXPECT_EQ(strengthAfterRecitation(r.before, r.accuracy), r.after);

    // A remembered mark proves less than a scored recitation: it lifts the verse to fair and no
    // further, and leaves a higher strength alone. A missed mark drops even strong to weak.
    EXPECT_EQ(strengthAfterMark(Strength::none, VerseResult::remembered), Strength::fair);
    EXPECT_EQ(strengthAfterMark(Strength::weak, VerseResult::remembered), Strength::fair);
    EXPECT_EQ(strengthAfterMark(Strength::strong, VerseResult::remembered), Strength::strong);
    EXPECT_EQ(strengthAfterMark(Strength::strong, VerseResult::missed), Strength::weak);
}

TEST(HifzRulesTest, StrengthLabelsAndColours) {
    EXPECT_EQ(strengthLabel(Strength::none, lookupAppLocalizations(AppLocale::en)), QStringLiteral("Not memorized"));
    EXPECT_EQ(strengthLabel(Strength::strong, lookupAppLocalizations(AppLocale::ar)), QStringLiteral("متقن"));
    EXPECT_EQ(strengthColor(Strength::fair, ThemeModeId::light).rgba(), 0xFFEBB65Eu);
    for (ThemeModeId mode : {ThemeModeId::white, ThemeModeId::night, ThemeModeId::black})
        EXPECT_EQ(strengthColor(Strength::fair, mode).rgba(), 0xFF8C6418u);
    // No strength means no tint, so the colour must be fully transparent.
    EXPECT_EQ(strengthColor(Strength::none, ThemeModeId::night).alpha(), 0);

    const QColor dark = QColor::fromRgba(0xFF1A1A1A);
    const QColor white(Qt::white);
    // Weak takes dark text in the light theme and white at night, and strong does the reverse. The
    // red argument is the fallback colour, which comes back solely for none.
    EXPECT_EQ(strengthTextColor(Strength::weak, ThemeModeId::light, Qt::red), dark);
    EXPECT_EQ(strengthTextColor(Strength::strong, ThemeModeId::light, Qt::red), white);
    EXPECT_EQ(strengthTextColor(Strength::strong, ThemeModeId::night, Qt::red), dark);
    EXPECT_EQ(strengthTextColor(Strength::weak, ThemeModeId::night, Qt::red), white);
    EXPECT_EQ(strengthTextColor(Strength::none, ThemeModeId::light, Qt::red), QColor(Qt::red));
}

TEST(HifzRulesTest, StrengthByPageKeepsTheWeakestAndSkipsNone) {
    const VerseStrengthMap strengths{{"1:1", 3}, {"1:2", 1}, {"2:1", 0}, {"2:5", 4}};
    // Page 1 holds good and weak, so weak wins. Page 2 holds none and strong: counting none as the
    // weakest would hide the strong verse. 2:5 lies on two pages and colours both.
    const QHash<QString, QList<qint64>> pages{{"1:1", {1}}, {"1:2", {1}}, {"2:1", {2}}, {"2:5", {2, 3}}};
    const auto byPage = strengthByPage(strengths, [&](const QString& key) { return pages.value(key); });
    const QMap<qint64, Strength> expected{{1, Strength::weak}, {2, Strength::strong}, {3, Strength::strong}};
    EXPECT_EQ(byPage, expected);
    // A page whose verses are all none is left out, not entered as none.
    EXPECT_TRUE(strengthByPage({{"2:1", 0}}, [&](const QString& key) { return pages.value(key); }).isEmpty());
}

TEST(HifzRulesTest, VerseKeysAndUnits) {
    EXPECT_EQ(joinRef(2, 255), QStringLiteral("2:255"));
    // The unit crosses from surah 2 into surah 3, so its verse numbers run from 250 to 4.
    HifzUnit unit;
    unit.first.surah = 2;
    unit.first.number = 250;
    unit.last.surah = 3;
    unit.last.number = 4;
    EXPECT_EQ(unit.fromRef(), QStringLiteral("2:250"));
    // Surah must be compared before number: 286 is larger than the unit's last number 4, yet 2:286
    // comes before 3:4.
    EXPECT_TRUE(unitContainsVerse(unit, 2, 286));
    EXPECT_TRUE(unitContainsVerse(unit, 3, 4));
    // One verse before the start and one past the end are outside, while the last verse itself
    // belongs to the unit.
    EXPECT_FALSE(unitContainsVerse(unit, 2, 249));
    EXPECT_FALSE(unitContainsVerse(unit, 3, 5));
}

}  // namespace
}  // namespace norvex
