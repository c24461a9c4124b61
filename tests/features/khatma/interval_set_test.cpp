/*
 * Checks sets of whole numbers held as sorted, separate ranges with both ends included. Equality,
 * hashing and the stored text rely on one normal form, so the same numbers must give the same
 * ranges however the set was built. Expected results are mostly written in the printed form, where
 * a range of one number appears as that number alone. The set operations are also compared with
 * QSet, and the decoder is given text that toJson would not write.
 */
#include "features/khatma/domain/interval_set.h"

#include <QSet>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

// A std::string compares directly with the expected literals and is readable in a failure message.
std::string text(const IntervalSet& set) {
    return set.toString().toStdString();
}

TEST(IntervalSetTest, Normalisation) {
    struct Case {
        QList<IdRange> input;
        const char* expected;
    };
    // A reversed pair counts as empty. Ranges that merely touch are joined: 1-3 and 4-6 become
    // 1-6, while 1-3 and 5-6 stay apart because 4 is missing. In the unsorted case 1-7 and 6-8
    // give 1-8, which then takes in 9. The last case ends at the largest int, where adding 1 to
    // find the neighbour would overflow.
    for (const Case& c :
         {Case{{{5, 3}}, "{}"}, Case{{{1, 3}, {4, 6}}, "{1-6}"}, Case{{{1, 3}, {5, 6}}, "{1-3, 5-6}"},
          Case{{{1, 10}, {2, 3}}, "{1-10}"}, Case{{{20, 30}, {1, 7}, {9, 9}, {6, 8}}, "{1-9, 20-30}"},
          Case{{{2147483000, 2147483647}, {1, 2}, {2147483640, 2147483647}}, "{1-2, 2147483000-2147483647}"}}) {
        EXPECT_EQ(text(IntervalSet::of(c.input)), c.expected);
    }
    EXPECT_EQ(text(IntervalSet::ofPoints({3, 1, 2, 2})), "{1-3}");
    EXPECT_EQ(text(IntervalSet::range(5, 4)), "{}");
    EXPECT_EQ(IntervalSet::range(5, 4), IntervalSet::empty());
    EXPECT_EQ(text(IntervalSet::of({{1, 7}, {9, 9}, {12, 20}})), "{1-7, 9, 12-20}");
}

TEST(IntervalSetTest, UnionIntersectMinus) {
    const auto a = IntervalSet::of({{1, 10}});
    const auto b = IntervalSet::of({{3, 4}, {8, 12}});
    // 3-4 splits the range in two, and 8-12 cuts off its end although it reaches past 10.
    EXPECT_EQ(text(a.minus(b)), "{1-2, 5-7}");
    EXPECT_EQ(a.minus(IntervalSet::empty()), a);
    EXPECT_EQ(IntervalSet::empty().minus(a), IntervalSet::empty());
    // A range of the other set that reaches into the next range is seen again for it.
    EXPECT_EQ(text(IntervalSet::of({{1, 5}, {8, 12}}).minus(IntervalSet::of({{4, 9}}))), "{1-3, 10-12}");
    EXPECT_EQ(text(IntervalSet::of({{1, 10}, {20, 30}}).intersect(IntervalSet::of({{5, 25}}))), "{5-10, 20-25}");
    // Ends are included, so sharing a single number is enough to leave a point.
    EXPECT_EQ(text(IntervalSet::of({{1, 5}, {7, 9}}).intersect(IntervalSet::of({{5, 7}}))), "{5, 7}");
    EXPECT_EQ(a.intersect(IntervalSet::empty()), IntervalSet::empty());
    EXPECT_EQ(text(IntervalSet::of({{1, 3}}).unionWith(IntervalSet::of({{4, 6}, {9, 9}}))), "{1-6, 9}");
    EXPECT_EQ(a.unionWith(IntervalSet::empty()), a);
    EXPECT_EQ(IntervalSet::empty().unionWith(b), b);
}

TEST(IntervalSetTest, SetOperationsAgreeWithPlainSets) {
    // Every pair of small sets over 1..12 built from a bit pattern, checked against QSet.
    const auto fromBits = [](unsigned bits) {
        // Bit i stands for the number i + 1: the pattern 5, binary 101, gives the set 1 and 3.
        QList<int> points;
        for (int i = 0; i < 12; ++i)
            if (bits & (1u << i)) points.append(i + 1);
        return IntervalSet::ofPoints(points);
    };
    const auto toSet = [](const IntervalSet& s) {
        QSet<int> out;
        for (const IdRange& r : s.ranges())
            for (int i = r.from; i <= r.to; ++i) out.insert(i);
        return out;
    };
    // The steps choose 111 patterns for x and 78 for y, which makes 8658 pairs.
    for (unsigned x = 0; x < 4096; x += 37) {
        for (unsigned y = 0; y < 4096; y += 53) {
            const auto a = fromBits(x);
            const auto b = fromBits(y);
            EXPECT_EQ(toSet(a.unionWith(b)), toSet(a) | toSet(b));
            EXPECT_EQ(toSet(a.intersect(b)), toSet(a) & toSet(b));
            EXPECT_EQ(toSet(a.minus(b)), toSet(a) - toSet(b));
            // Building the set anew would join touching ranges and drop empty ones, so equality
            // shows that the operation left none.
            EXPECT_EQ(IntervalSet::of(a.minus(b).ranges()), a.minus(b));  // already normalised
            EXPECT_EQ(IntervalSet::of(a.intersect(b).ranges()), a.intersect(b));
        }
    }
}

TEST(IntervalSetTest, Covers) {
    const auto set = IntervalSet::of({{1, 7}, {9, 9}});
    EXPECT_TRUE(set.covers(2, 7));
    EXPECT_FALSE(set.covers(7, 9));
    EXPECT_TRUE(set.covers(9, 9));
    EXPECT_FALSE(set.covers(8, 8));
    EXPECT_FALSE(set.covers(0, 1));
    // A reversed range asks for no numbers, so even the empty set covers it.
    EXPECT_TRUE(set.covers(5, 4));
    EXPECT_TRUE(IntervalSet::empty().covers(5, 4));
    EXPECT_FALSE(IntervalSet::empty().covers(1, 1));
}

TEST(IntervalSetTest, StoredForm) {
    // A single number is stored as a pair too, unlike in the printed form.
    EXPECT_EQ(IntervalSet::of({{1, 7}, {9, 9}}).toJson(), u"[[1,7],[9,9]]"_s);
    EXPECT_EQ(IntervalSet::empty().toJson(), u"[]"_s);
    const auto set = IntervalSet::of({{1, 7}, {9, 9}, {12, 6236}});
    EXPECT_EQ(IntervalSet::decode(set.toJson()), set);
}

TEST(IntervalSetTest, DecodingForeignText) {
    struct Case {
        QString input;
        const char* expected;
    };
    // A bad pair is skipped and its neighbours are kept, but text that is not valid JSON as a
    // whole gives the empty set. A pair needs exactly two integers, neither beyond 1000000000 in
    // size: 1000000000 is read and 1000000001 is not. This limit belongs to decoding; `of` accepts
    // larger numbers.
    for (const Case& c : {
             Case{u"[[1,2],[\"a\",3],[4],[9,9]]"_s, "{1-2, 9}"},
             Case{u""_s, "{}"},
             Case{u"not json"_s, "{}"},
             Case{u"[[7,3]]"_s, "{}"},
             Case{u"{\"from\":1}"_s, "{}"},
             Case{u"[[3,5],[1,4]]"_s, "{1-5}"},
             Case{u"[[1,2,3],[5,6]]"_s, "{5-6}"},
             // Only integer tokens: reals, exponents and numbers near the overflow edge are skipped.
             Case{u"[[7.0,8],[1e3,1001],[20,21]]"_s, "{20-21}"},
             Case{u"[[1,2147483647],[5,6]]"_s, "{5-6}"},
             Case{u"[[-5,-2]]"_s, "{-5--2}"},
             Case{u"[[1,99999999999999999999]]"_s, "{}"},
             Case{u"[[1,18446744073709551615]]"_s, "{}"},
             Case{u"[[1000000000,1000000000]]"_s, "{1000000000}"},
             Case{u"[[null,2],[true,3]]"_s, "{}"},
             // The stored form is read without the parser; near-misses of it read as the parser reads them.
             Case{u"[[1,7],[9,9],[12,6236]]"_s, "{1-7, 9, 12-6236}"},
             Case{u"[]"_s, "{}"},
             Case{u"[ [1, 2] ]"_s, "{1-2}"},
             Case{u"[[-0,3]]"_s, "{0-3}"},
             Case{u"[[01,2]]"_s, "{}"},
             Case{u"[[1,2],]"_s, "{}"},
             Case{u"[[1,2]]x"_s, "{}"},
             Case{u"[[1,2]"_s, "{}"},
             Case{u"[[1,1000000001],[3,4]]"_s, "{3-4}"},
             Case{u"[[-1000000000,-999999999]]"_s, "{-1000000000--999999999}"},
         }) {
        EXPECT_EQ(text(IntervalSet::decode(c.input)), c.expected) << c.input.toStdString();
    }
}

TEST(IntervalSetTest, WeightSumsTheFunctionOverRanges) {
    const auto set = IntervalSet::of({{1, 3}, {10, 10}});
    QList<IdRange> seen;
    // The function is called once for each range, in order, with both ends: 3 * 0.5 for 1-3 and 1
    // * 0.5 for 10 make 2.0.
    const double w = set.weight([&](int from, int to) {
        seen.append({from, to});
        return double(to - from + 1) * 0.5;
    });
    EXPECT_DOUBLE_EQ(w, 2.0);
    EXPECT_EQ(seen, set.ranges());
    // The function would return 1.0, so a sum of 0.0 shows that it was not called.
    EXPECT_EQ(IntervalSet::empty().weight([](int, int) { return 1.0; }), 0.0);
}

TEST(IntervalSetTest, EqualSetsHashAlike) {
    // One set is joined from two ranges and the other made in one piece; their hashes must not
    // show the difference.
    const auto a = IntervalSet::of({{1, 3}, {4, 6}});
    const auto b = IntervalSet::range(1, 6);
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(IntervalSet::range(1, 5), b);
}

}  // namespace
}  // namespace norvex
