/*
 * Checks how a query vector is scored against stored passages and how the best rows become at most
 * one hit for each verse. Passages are built in memory as int8 rows with one float scale each,
 * laid out source by source with the verses in order inside each source. The tests compare rank
 * with hand-worked scores or with a slow recomputation from scores, and compare two threads with
 * one down to the bits. Files whose header, shapes or types do not fit are refused in the
 * constructor, and a query of the wrong width in rank.
 */
#include "features/search/semantic/embedding_ranker.h"

#include "features/search/semantic/best_per_verse.h"
#include "features/search/semantic/semantic_errors.h"
#include "features/search/semantic/semantic_test_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>
#include <numeric>

namespace norvex {
namespace {

using testing::TensorFileBuilder;

// Passages of width 1 holding 1, so that a query [1] scores each row exactly its scale.
TensorFile passagesScoring(const std::vector<float>& scales) {
    TensorFileBuilder b;
    b.header()["dim"] = 1;
    const auto rows = qint64(scales.size());
    b.addI8("passages", {rows, 1}, std::vector<std::int8_t>(scales.size(), 1));
    b.addF32("passages.scale", {rows}, scales);
    return TensorFile::fromBytes(b.build());
}

TensorFile randomPassages(qint64 rows, int dim, std::uint64_t seed) {
    // Values are drawn first and scales after them from one generator, so the same arguments
    // always give the same file. The thread test builds its passages three times and relies on
    // that.
    testing::SplitMix64 rng(seed);
    TensorFileBuilder b;
    b.header()["dim"] = dim;
    std::vector<std::int8_t> values(static_cast<std::size_t>(rows * dim));
    for (auto& v : values) v = rng.weight();
    std::vector<float> scales(static_cast<std::size_t>(rows));
    for (float& s : scales) s = rng.uniform(0.001, 0.01);
    b.addI8("passages", {rows, dim}, values);
    b.addF32("passages.scale", {rows}, scales);
    return TensorFile::fromBytes(b.build());
}

TEST(EmbeddingRankerTest, TwoPassagesOfOneVerseGiveOneHitWithTheBetterSource) {
    // Two sources over three verses: rows 0..2 are source 10, rows 3..5 source 20.
    const QList<VerseKey> verses = testing::versesOf({{1, 3}});
    // A row number is source index × 3 + verse index. Row 4 = 1 × 3 + 1 is verse 2 of source 20,
    // whose 0.95 beats the 0.9 of row 1 for the same verse.
    const EmbeddingRanker ranker(passagesScoring({0.2f, 0.9f, 0.1f, 0.3f, 0.95f, 0.5f}), {10, 20}, verses, 1);
    const QList<MeaningHit> hits = ranker.rank({1.0f}, 50);
    // Scores are floats widened to double, so the expected values take the same route; the double
    // 0.95 differs from double(0.95f).
    const QList<MeaningHit> expected = {{1, 2, 20, double(0.95f)}, {1, 3, 20, double(0.5f)}, {1, 1, 20, double(0.3f)}};
    EXPECT_EQ(hits, expected);
    // A limit of 1 looks at 1 × 2 rows, 0.95 and 0.9. Both belong to verse 2, so they still make
    // one hit.
    EXPECT_EQ(ranker.rank({1.0f}, 1), expected.mid(0, 1));
    EXPECT_TRUE(ranker.rank({1.0f}, 0).isEmpty());
}

TEST(EmbeddingRankerTest, TheBestLimitTimesSourcesRowsAreReducedToAtMostLimitVerses) {
    const QList<VerseKey> verses = testing::versesOf({{2, 60}, {3, 40}});
    const QList<qint64> sources = {4, 5, 6};
    const EmbeddingRanker ranker(randomPassages(300, 16, 5), sources, verses, 16);
    std::vector<float> query(16);
    testing::SplitMix64 rng(9);
    for (float& q : query) q = rng.uniform(-0.3, 0.3);
    const QList<MeaningHit> hits = ranker.rank(query, 50);
    // A verse has three rows, one for each source, so the best 150 rows cover at least 150 / 3 =
    // 50 verses and the limit is always filled.
    ASSERT_EQ(hits.size(), 50);

    // The same from the row scores: the best 150 rows in order, then the best of each verse.
    const std::vector<float> scores = ranker.scores(query);
    std::vector<std::size_t> order(scores.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // A stable sort leaves equal scores in row order, the same rule the ranker has to follow.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return scores[a] > scores[b]; });
    QList<MeaningHit> best;
    for (std::size_t i = 0; i < 150; ++i) {
        const std::size_t p = order[i];
        // There are 100 verses, so row 250 is verse index 50 and source index 2, which is source
        // 6.
        best.append({verses[qsizetype(p % 100)].surah, verses[qsizetype(p % 100)].ayah, sources[qsizetype(p / 100)],
                     double(scores[p])});
    }
    EXPECT_EQ(hits, bestPerVerse(best, 50));
    // A row below the best 150 is never looked at, even when its verse would fit in the 50.
    const std::size_t outside = order[150];
    const MeaningHit outsider{verses[qsizetype(outside % 100)].surah, verses[qsizetype(outside % 100)].ayah,
                              sources[qsizetype(outside / 100)], double(scores[outside])};
    EXPECT_FALSE(hits.contains(outsider));

    // Fewer rows than limit × sources: every row counts.
    const EmbeddingRanker small(randomPassages(30, 16, 6), sources, testing::versesOf({{1, 10}}), 16);
    // Only 30 rows exist where 50 × 3 = 150 are asked for, so the row count has to be capped. Ten
    // verses then give ten hits.
    EXPECT_EQ(small.rank(query, 50).size(), 10);
}

TEST(EmbeddingRankerTest, EqualScoresKeepRowOrderAndBrokenScoresSortLast) {
    // NaN compares false with everything, so a plain "greater than" gives no valid sort order once
    // it appears. The ranker has to place it explicitly.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const QList<VerseKey> verses = testing::versesOf({{1, 4}});
    // Rows 0 to 3 are source 1 and rows 4 to 7 source 2. Verse 1 has NaN in row 0 and 0.5 in row
    // 4, so its hit must come from source 2.
    const EmbeddingRanker ranker(passagesScoring({nan, 0.5f, 0.5f, 0.5f, 0.5f, 0.7f, nan, 0.5f}), {1, 2}, verses, 1);
    const QList<MeaningHit> hits = ranker.rank({1.0f}, 50);
    ASSERT_EQ(hits.size(), 4);
    EXPECT_EQ(hits[0], (MeaningHit{1, 2, 2, double(0.7f)}));
    // 0.5 rows in row order: verse 2 (taken), 3, 4 of source 1, then verse 1 of source 2.
    EXPECT_EQ(hits[1], (MeaningHit{1, 3, 1, double(0.5f)}));
    // Verse 4 scores 0.5 in rows 3 and 7; the earlier row wins, which makes it source 1.
    EXPECT_EQ(hits[2], (MeaningHit{1, 4, 1, double(0.5f)}));
    EXPECT_EQ(hits[3], (MeaningHit{1, 1, 2, double(0.5f)}));
    EXPECT_EQ(ranker.rank({1.0f}, 50), hits);
}

TEST(EmbeddingRankerTest, TwoThreadsGiveTheBitsOfOne) {
    // 333 verses × 3 sources make 999 rows, an odd number that two threads cannot share equally.
    const QList<VerseKey> verses = testing::versesOf({{1, 333}});
    std::vector<float> query(24);
    testing::SplitMix64 rng(3);
    for (float& q : query) q = rng.uniform(-0.5, 0.5);
    const EmbeddingRanker one(randomPassages(999, 24, 8), {1, 2, 3}, verses, 24);
    const EmbeddingRanker two(randomPassages(999, 24, 8), {1, 2, 3}, verses, 24, std::make_shared<WorkSplit>(2));
    const auto bits = [](const std::vector<float>& v) {
        std::vector<std::uint32_t> out;
        for (const float f : v) out.push_back(std::bit_cast<std::uint32_t>(f));
        return out;
    };
    EXPECT_EQ(bits(two.scores(query)), bits(one.scores(query)));
    EXPECT_EQ(two.rank(query, 50), one.rank(query, 50));
    // Each score is the double sum in index order, rounded once.
    const TensorFile file = randomPassages(999, 24, 8);
    const auto passages = file.int8View("passages");
    const auto scale = file.float32View("passages.scale");
    for (const std::size_t p : {std::size_t(0), std::size_t(7), std::size_t(998)}) {
        double sum = 0;
        // Each product and the running sum stay in double, and the only rounding to float comes
        // after the scale. Rounding at each step could change the last bits.
        for (std::size_t j = 0; j < 24; ++j) sum += double(passages[p * 24 + j]) * double(query[j]);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(one.scores(query)[p]),
                  std::bit_cast<std::uint32_t>(float(sum * scale[p])));
    }
}

TEST(EmbeddingRankerTest, FilesThatDoNotFitTheVersesOrTheEncoderAreRefused) {
    const QList<VerseKey> verses = testing::versesOf({{1, 3}});
    // Each case spoils one part of a file that otherwise fits: 2 sources × 3 verses = 6 rows, of
    // width 4.
    struct Case {
        std::function<void(TensorFileBuilder&)> change;
        const char* message;
    };
    const Case cases[] = {
        {[](TensorFileBuilder& b) { b.header().erase("dim"); }, "Invalid header key dim"},
        {[](TensorFileBuilder& b) { b.header()["dim"] = 2.0; }, "Invalid header key dim"},
        {[](TensorFileBuilder& b) { b.header()["dim"] = 5; }, "The passages do not match the encoder's width"},
        {[](TensorFileBuilder& b) {
             b.addI8("passages", {5, 4}, std::vector<std::int8_t>(20, 1));
         },
         "passages has the wrong shape"},
        {[](TensorFileBuilder& b) { b.addI8("passages", {24}, std::vector<std::int8_t>(24, 1)); },
         "passages has the wrong shape"},
        {[](TensorFileBuilder& b) { b.addF32("passages.scale", {5}, std::vector<float>(5, 1.0f)); },
         "passages.scale has the wrong shape"},
        {[](TensorFileBuilder& b) { b.entry("passages")["dtype"] = "f32"; }, "passages is not i8"},
    };
    for (const Case& c : cases) {
        TensorFileBuilder b;
        b.header()["dim"] = 4;
        b.addI8("passages", {6, 4}, std::vector<std::int8_t>(24, 1));
        b.addF32("passages.scale", {6}, std::vector<float>(6, 1.0f));
        c.change(b);
        QString message;
        try {
            // The ranker is built only for its exception. If none comes, message stays empty and
            // the comparison below fails.
            EmbeddingRanker(TensorFile::fromBytes(b.build()), {1, 2}, verses, 4);
        } catch (const SemanticFormatError& e) {
            message = e.message();
        }
        EXPECT_EQ(message, c.message);
    }
    const EmbeddingRanker fine(randomPassages(6, 4, 1), {1, 2}, verses, 4);
    // The file fits, so construction succeeds; the query has 2 values where 4 are needed and is
    // refused when ranking.
    EXPECT_THROW(fine.rank({1.0f, 2.0f}, 50), SemanticRangeError);
}

}  // namespace
}  // namespace norvex
