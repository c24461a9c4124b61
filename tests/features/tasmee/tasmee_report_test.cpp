#include "features/tasmee/domain/tasmee_report.h"
#include "features/tasmee/domain/tasmee_record.h"

#include "features/tasmee/tasmee_test_verses.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::StringLiterals;

TasmeeEngine fatihaEngine() {
    TasmeeEngineOptions options;
    options.strictness = MatchStrictness::medium;
    return TasmeeEngine(testing::tasmeeWords(VerseRange{1, 1, 1, 7}), options);
}

// Feeds the words one transcript at a time.
void recite(TasmeeEngine& engine, const QString& words) {
    for (const QString& w : words.split(u' ')) engine.feed({w});
}

TEST(TasmeeReportTest, VersesAreCountedByStatusAndHint) {
    TasmeeEngine engine = fatihaEngine();
    // 1:1 exact; 1:2 with one wrong word (لله heard كتب); 1:3 cut short; later verses unreached.
    recite(engine, u"بسم الله الرحمن الرحيم الحمد كتب رب العالمين الرحمن"_s);
    engine.flush();

    const TasmeeReport report = engine.report({});
    ASSERT_EQ(report.verses.size(), 3);
    EXPECT_EQ(report.verses.at(0), (VerseReport{1, 1, 1, 4, 4, 0, 0, 0, 0, 0, 4}));
    EXPECT_EQ(report.verses.at(1), (VerseReport{2, 1, 2, 4, 3, 1, 0, 0, 0, 0, 4}));
    EXPECT_EQ(report.verses.at(2), (VerseReport{3, 1, 3, 2, 1, 0, 0, 0, 0, 0, 1}));
    EXPECT_DOUBLE_EQ(*report.verses.at(1).accuracy(), 0.75);
    EXPECT_DOUBLE_EQ(*report.accuracy(), 8.0 / 9.0);
    EXPECT_EQ(report.totalCorrect(), 8);
    EXPECT_EQ(report.totalWrong(), 1);

    // A verse with a wrong word, and one cut short, need review; the exact one does not.
    QList<qint64> review;
    for (const VerseReport& v : report.needingReview()) review.append(v.verseId);
    EXPECT_EQ(review, (QList<qint64>{2, 3}));
    EXPECT_EQ(report.forVerse(2)->wrong, 1);
    EXPECT_EQ(report.forVerse(5), std::nullopt);  // never reached

    // One hinted word of an unreached verse: present, reached 1, accuracy 0.
    const TasmeeReport hinted = engine.report({12});  // الدين of 1:4
    ASSERT_EQ(hinted.verses.size(), 4);
    const VerseReport& v4 = hinted.verses.at(3);
    EXPECT_EQ(v4.verseId, 4);
    EXPECT_EQ(v4.reached, 1);
    EXPECT_EQ(v4.hinted, 1);
    EXPECT_DOUBLE_EQ(*v4.accuracy(), 0.0);
    EXPECT_EQ(hinted.totalHinted(), 1);
}

TEST(TasmeeReportTest, DoubtfulWordsAreLeftOutOfTheAccuracy) {
    TasmeeReport report;
    report.verses = {VerseReport{1, 1, 1, 2, 0, 0, 0, 0, 2, 0, 2}, VerseReport{2, 1, 2, 4, 3, 0, 1, 0, 0, 0, 4}};
    EXPECT_EQ(report.verses.at(0).accuracy(), std::nullopt);
    EXPECT_DOUBLE_EQ(*report.accuracy(), 0.75);
    EXPECT_EQ(report.totalDoubtful(), 2);
    EXPECT_EQ(report.totalSkipped(), 1);
    EXPECT_EQ(TasmeeReport{}.accuracy(), std::nullopt);
    const TasmeeReport allDoubtful{{VerseReport{1, 1, 1, 2, 0, 0, 0, 0, 2, 0, 2}}};
    EXPECT_EQ(allDoubtful.accuracy(), std::nullopt);
}

TEST(TasmeeReportTest, RecitationRecordOfAFinishedCheck) {
    TasmeeEngine engine = fatihaEngine();
    // 1:2: كتب for لله is wrong; رب is hinted although it was then recited; then 1:3 with its
    // last word skipped.
    recite(engine, u"بسم الله الرحمن الرحيم الحمد كتب رب العالمين الرحمن مالك يوم الدين"_s);
    engine.flush();
    ASSERT_EQ(engine.statusOf(9), WordStatus::skipped);
    const QSet<qint64> hinted{6};
    const TasmeeReport report = engine.report(hinted);
    const QDateTime start(QDate(2026, 3, 1), QTime(20, 0));
    const QDateTime end = start.addSecs(95);

    const RecitationRecord record = recitationRecordOf(end, engine, hinted, report, u"medium"_s, start, engine.words());
    EXPECT_EQ(record.kind, RecitationKind::voice);
    EXPECT_EQ(record.startedAt, start);
    EXPECT_EQ(record.endedAt, end);
    EXPECT_EQ(record.sensitivity, u"medium"_s);
    ASSERT_EQ(record.verses.size(), 4);
    EXPECT_EQ(record.verses.at(1), (VerseResultRecord{2, 2.0 / 4.0, 4, 1, 0, 0, 0}));
    EXPECT_EQ(record.verses.at(2), (VerseResultRecord{3, 1.0 / 2.0, 2, 0, 1, 0, 0}));
    // The hinted word is no slip even though it was recited.
    EXPECT_EQ(record.slips, (QList<RecitationSlip>{{false, 2, 2}, {true, 3, 2}}));
    EXPECT_EQ(report.forVerse(2)->hinted, 1);
    EXPECT_EQ(report.forVerse(2)->correct, 2);
}

}  // namespace
}  // namespace norvex
