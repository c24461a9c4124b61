#include "features/search/semantic/sentence_piece.h"

#include "features/search/semantic/semantic_errors.h"
#include "features/search/semantic/semantic_test_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

namespace norvex {
namespace {

using SentencePieceIds = std::vector<int>;

const SentencePiece& tiny() {
    static const SentencePiece sp = SentencePiece::parse(testing::tinyVocabulary());
    return sp;
}

TEST(SentencePieceTest, EncodesTextsIntoPieces) {
    struct Case {
        QString text;
        SentencePieceIds ids;
    };
    const Case cases[] = {
        {QString(), {0, 2}},
        {QStringLiteral("   "), {0, 2}},
        {QStringLiteral(" \t\n\u00A0\u3000"), {0, 2}},
        {QStringLiteral("the"), {0, 6, 2}},
        {QStringLiteral("  the the  "), {0, 6, 6, 2}},
        // Case matters: "T" is its own piece.
        {QStringLiteral("The"), {0, 15, 16, 2}},
        {QStringLiteral("بسم الله الرحمن"), {0, 31, 33, 28, 2}},
        // No piece for "z", not even one character long: the run is one unknown id (3).
        {QStringLiteral("zzz"), {0, 5, 3, 2}},
        {QStringLiteral("azzzat"), {0, 13, 3, 12, 7, 2}},
        // Tabs inside the text are ordinary characters (here without a piece).
        {QStringLiteral("a\tthe"), {0, 13, 3, 10, 9, 2}},
        // U+2581 typed in the text starts a word like a space does.
        {QStringLiteral("the\u2581the"), {0, 6, 6, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(tiny().encode(c.text), c.ids) << c.text.toStdString();
}

TEST(SentencePieceTest, RunsOfSpacesCountAsOne) {
    EXPECT_EQ(tiny().encode(QStringLiteral("the   a")), tiny().encode(QStringLiteral("the a")));
    EXPECT_EQ(tiny().encode(QStringLiteral("the   a")), (SentencePieceIds{0, 6, 13, 2}));
}

TEST(SentencePieceTest, LongTextsAreCutToSixtyFourIds) {
    QString text;
    for (int i = 0; i < 100; ++i) text += QStringLiteral("the a ");
    const SentencePieceIds ids = tiny().encode(text);
    ASSERT_EQ(ids.size(), 64u);
    EXPECT_EQ(ids.front(), 0);
    EXPECT_EQ(ids.back(), 2);
    for (std::size_t i = 1; i < 63; ++i) EXPECT_EQ(ids[i], i % 2 == 1 ? 6 : 13) << i;
}

TEST(SentencePieceTest, ParsesTheVocabulary) {
    // Empty lines take no id; the special pieces take ids but are never matched nor scored;
    // a later duplicate wins; the piece is everything after the first tab.
    const SentencePiece sp =
        SentencePiece::parse(QStringLiteral(" 4 \n"
                                            "0\t<s>\n"
                                            "\n"
                                            "-100\t<unk>\n"
                                            "0\t</s>\n"
                                            "-1.5\t\u2581a\n"
                                            "\n"
                                            "+2.5e-1\t<mask>\n"
                                            "-3\t\u2581a\n"
                                            "-2\tx\ty\n"
                                            "-1\t\U0001D538\U0001D538\n"));
    EXPECT_EQ(sp.size(), 8);
    EXPECT_EQ(sp.unknownId(), 4);
    EXPECT_EQ(sp.unknownScore(), -13.0);
    // Code points, not UTF-16 units: the two mathematical letters are one piece of two.
    EXPECT_EQ(sp.longestPiece(), 3);
    EXPECT_EQ(sp.segment(U"\u2581a"), (SentencePieceIds{5}));
    EXPECT_EQ(sp.segment(U"\U0001D538\U0001D538"), (SentencePieceIds{7}));
    EXPECT_EQ(sp.segment(U"x\ty"), (SentencePieceIds{6}));
    EXPECT_EQ(sp.segment(U"<s>"), (SentencePieceIds{4}));  // specials never match text
    EXPECT_EQ(sp.encode(QStringLiteral("a")), (SentencePieceIds{0, 5, 2}));
}

TEST(SentencePieceTest, LongestPieceIsAtLeastOne) {
    const SentencePiece sp = SentencePiece::parse(QStringLiteral("1\n0\t<s>\n-1\t\n"));
    EXPECT_EQ(sp.longestPiece(), 1);
    EXPECT_EQ(sp.encode(QStringLiteral("ab")), (SentencePieceIds{0, 1, 2}));  // the empty piece never matches
}

TEST(SentencePieceTest, EqualTotalsKeepTheLongestLastPiece) {
    // "▁ab" alone and "▁a" + "b" both total -2: the path found first (from the earliest start) wins.
    const SentencePiece sp = SentencePiece::parse(QStringLiteral("0\n-1\t\u2581a\n-1\tb\n-2\t\u2581ab\n"));
    EXPECT_EQ(sp.segment(U"\u2581ab"), (SentencePieceIds{2}));
    const SentencePiece better = SentencePiece::parse(QStringLiteral("0\n-1\t\u2581a\n-0.5\tb\n-2\t\u2581ab\n"));
    EXPECT_EQ(better.segment(U"\u2581ab"), (SentencePieceIds{0, 1}));
}

TEST(SentencePieceTest, BadVocabulariesFail) {
    struct Case {
        QString text;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral("three\n-1\ta\n"), QStringLiteral("Invalid unknown id")},
        {QStringLiteral("\n-1\ta\n"), QStringLiteral("Invalid unknown id")},
        {QStringLiteral("1.5\n-1\ta\n"), QStringLiteral("Invalid unknown id")},
        {QStringLiteral("0\nabc\ta\n"), QStringLiteral("Invalid double")},
        {QStringLiteral("0\n-1,5\ta\n"), QStringLiteral("Invalid double")},
        {QStringLiteral("0\n\ta\n"), QStringLiteral("Invalid double")},
        {QStringLiteral("0\ninf\ta\n"), QStringLiteral("Invalid double")},
        {QStringLiteral("0\nnan\ta\n"), QStringLiteral("Invalid double")},
    };
    for (const Case& c : cases) {
        try {
            SentencePiece::parse(c.text);
            ADD_FAILURE() << "parsed " << c.text.toStdString();
        } catch (const SemanticFormatError& e) {
            EXPECT_EQ(e.message(), c.message) << c.text.toStdString();
        }
    }
    EXPECT_THROW(SentencePiece::parse(QStringLiteral("0\n-1\ta\n-2 b\n")), SemanticRangeError);
}

// A vocabulary with one very long piece: queries much longer than usual still give the best cut,
// and whatever follows the first kMaxQueryCodePoints code points of a query is ignored.
TEST(SentencePieceTest, AVeryLongPieceIsFoundInLongQueries) {
    const QString longA(1500, u'a');
    const SentencePiece sp = SentencePiece::parse(QStringLiteral("3\n0\t<s>\n0\t<pad>\n0\t</s>\n0\t<unk>\n"
                                                                 "-1\t\u2581\n-1\ta\n-0.5\t\u2581") +
                                                  longA + QStringLiteral("\n-1\tb\n"));
    EXPECT_EQ(sp.longestPiece(), 1501);
    EXPECT_EQ(sp.encode(longA), (SentencePieceIds{0, 6, 2}));
    EXPECT_EQ(sp.encode(longA + QStringLiteral("ab")), (SentencePieceIds{0, 6, 5, 7, 2}));
    SentencePieceIds thousand{0, 4};
    thousand.resize(63, 5);
    thousand.push_back(2);
    EXPECT_EQ(sp.encode(QString(1000, u'a')), thousand);
    // Past the limit of the query: the second word is never reached.
    const QString limit(SentencePiece::kMaxQueryCodePoints, u'b');
    EXPECT_EQ(sp.encode(limit + QStringLiteral(" a")), sp.encode(limit));
    EXPECT_EQ(sp.encode(QString(SentencePiece::kMaxQueryCodePoints - 1, u'b') + QStringLiteral(" a")).size(), 64u);
}

// The cut of the trie walk equals the plain algorithm (every substring up to the longest piece
// looked up as text) on generated vocabularies and words.
TEST(SentencePieceTest, CutsEqualThePlainAlgorithmOnGeneratedInputs) {
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    const char32_t letters[] = {U'\u2581', U'a', U'b', U'c', U'\u0628'};
    for (int round = 0; round < 40; ++round) {
        QString vocab = QStringLiteral("99\n");
        std::map<std::u32string, int> pieces;
        std::vector<double> scores;
        std::size_t longest = 1;
        const int count = 1 + int(next(25));
        for (int id = 0; id < count; ++id) {
            std::u32string piece;
            for (std::uint32_t k = 0, length = 1 + next(6); k < length; ++k) piece.push_back(letters[next(5)]);
            const double score = -double(next(40)) / 4;
            vocab += QString::number(score) + u'\t' + QString::fromUcs4(piece.data(), qsizetype(piece.size())) + u'\n';
            pieces[piece] = id;
            scores.push_back(score);
            longest = std::max(longest, piece.size());
        }
        const SentencePiece sp = SentencePiece::parse(vocab);
        for (int w = 0; w < 10; ++w) {
            std::u32string word;
            for (std::uint32_t k = 0, length = 1 + next(20); k < length; ++k) word.push_back(letters[next(5)]);
            const std::size_t n = word.size();
            std::vector<double> best(n + 1, -std::numeric_limits<double>::infinity());
            std::vector<std::size_t> back(n + 1, 0);
            std::vector<int> idAt(n + 1, -1);
            best[0] = 0;
            for (std::size_t i = 0; i < n; ++i) {
                if (std::isinf(best[i])) continue;
                bool single = false;
                for (std::size_t j = i + 1; j <= std::min(n, i + longest); ++j) {
                    const auto it = pieces.find(word.substr(i, j - i));
                    if (it == pieces.end()) continue;
                    single = single || j == i + 1;
                    if (best[i] + scores[std::size_t(it->second)] > best[j]) {
                        best[j] = best[i] + scores[std::size_t(it->second)];
                        back[j] = i;
                        idAt[j] = it->second;
                    }
                }
                if (!single && best[i] + sp.unknownScore() > best[i + 1]) {
                    best[i + 1] = best[i] + sp.unknownScore();
                    back[i + 1] = i;
                    idAt[i + 1] = sp.unknownId();
                }
            }
            SentencePieceIds expected;
            for (std::size_t j = n; j > 0; j = back[j]) expected.insert(expected.begin(), idAt[j]);
            SentencePieceIds collapsed;
            for (int id : expected)
                if (!(id == sp.unknownId() && !collapsed.empty() && collapsed.back() == id)) collapsed.push_back(id);
            EXPECT_EQ(sp.segment(word), collapsed) << "round " << round << " word " << w;
        }
    }
}

}  // namespace
}  // namespace norvex
