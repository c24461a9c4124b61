/*
 * Checks the two readings of a records text, as rectangles and as contour numbers with an optional
 * range, and the cache in front of the rectangle reading. Both split records at semicolons and
 * fields at commas; a record with too few fields is dropped, while a bad number or rule in a full
 * one fails the whole text.
 */
#include "features/mushaf/data/tajweed/tajweed_records.h"

#include "features/mushaf/domain/verse_polygons.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using TajweedRecordsR = TajweedRule;

struct RectsCase {
    const char* text;
    QList<TajweedRect> expected;
    bool fails = false;
};

// The numbers after the rule are left, top, right and bottom, so "3,10,20,30,40" is 20 wide and 20
// high.
TEST(TajweedRecords, RectangleForm) {
    const QRectF r1020(QPointF(10, 20), QPointF(30, 40));
    // The rows fix the order of the checks: numbers first, then the count of five fields, then the
    // rule. So "18,1,2,3" is dropped before 18 is refused, while "9,1,2,x" fails although it is
    // short. Blanks around a number are allowed, unlike in the letters text.
    const QList<RectsCase> cases = {
        {"3,10,20,30,40", {{TajweedRecordsR::madd2, r1020}}},
        {"3,10,20,30", {}},
        {"3,10,20,30,40,50", {}},
        {"0,1,2,3,4;;17,5,6,7,8;",
         {{TajweedRecordsR::hamzatWasl, QRectF(QPointF(1, 2), QPointF(3, 4))},
          {TajweedRecordsR::qalqalah, QRectF(QPointF(5, 6), QPointF(7, 8))}}},
        {" 3, 10 ,20,30,40 ;\n", {{TajweedRecordsR::madd2, r1020}}},
        {"", {}},
        {"18,1,2,3", {}},  // skipped before its rule is looked at
        {"18,1,2,3,4", {}, true},
        {"-1,1,2,3,4", {}, true},
        {"3,10,x,30,40", {}, true},
        {"3,10,,30,40", {}, true},
        {"3,10,20,30,40;9,1,2,x", {}, true},  // a short record's fields are still read
        {"3,1.5,20,30,40", {}, true},
        {"3,99999999999999999999,20,30,40", {}, true},
        {"3,9223372036854775807,-9223372036854775808,30,40",
         {{TajweedRecordsR::madd2, QRectF(QPointF(9223372036854775807.0, -9223372036854775808.0), QPointF(30, 40))}}},
        {"3,9223372036854775808,20,30,40", {}, true},
    };
    for (const RectsCase& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.fails) {
            EXPECT_THROW(parseTajweedRects(QString::fromUtf8(c.text)), FormatError);
        } else {
            EXPECT_EQ(parseTajweedRects(QString::fromUtf8(c.text)), c.expected);
        }
    }
}

struct ContoursCase {
    const char* text;
    QList<TajweedContourRecord> expected;
    bool fails = false;
};

TEST(TajweedRecords, ContourForm) {
    // The count of fields is looked at before a range is read: only a record of four has one, so
    // "8,12,x,y,z" passes and "8,12,a,9" fails. A reversed range is kept as written here; it is
    // tajweedPieces that gives no piece for it.
    const QList<ContoursCase> cases = {
        {"8,12", {{12, TajweedRecordsR::ghunnah, std::nullopt, std::nullopt}}},
        {"8,12,5.5", {{12, TajweedRecordsR::ghunnah, std::nullopt, std::nullopt}}},
        {"8,12,5.5,9", {{12, TajweedRecordsR::ghunnah, 5.5, 9.0}}},
        {"8,12,9,5.5", {{12, TajweedRecordsR::ghunnah, 9.0, 5.5}}},
        {"8,12,5.5,9,1", {{12, TajweedRecordsR::ghunnah, std::nullopt, std::nullopt}}},
        {"8,12,x,y,z",
         {{12, TajweedRecordsR::ghunnah, std::nullopt, std::nullopt}}},  // range fields only count as a pair
        {"8;1,2;;3,4;",
         {{2, TajweedRecordsR::lamShamsiyyah, std::nullopt, std::nullopt},
          {4, TajweedRecordsR::madd2, std::nullopt, std::nullopt}}},
        {"8,x", {}, true},
        {"18,1", {}, true},
        {"8,99999999999999999999", {}, true},
        {"8,12,a,9", {}, true},
        {"8,12,5.5,inf", {}, true},
    };
    for (const ContoursCase& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.fails) {
            EXPECT_THROW(parseTajweedContours(QString::fromUtf8(c.text)), FormatError);
        } else {
            EXPECT_EQ(parseTajweedContours(QString::fromUtf8(c.text)), c.expected);
        }
    }
    // The table has this text under FormatError, so the two checks together show that
    // InvalidDoubleError can be caught as a FormatError as well.
    EXPECT_THROW(parseTajweedContours(QStringLiteral("8,12,a,9")), InvalidDoubleError);
}

TEST(TajweedRecords, TheRectangleCacheKeepsTheSixTextsUsedLast) {
    // Other tests may have left texts in the shared cache, and the exact list below needs an empty
    // start.
    tajweed_testing::resetRectsCache();
    for (int i = 1; i <= 6; ++i) cachedTajweedRects(QStringLiteral("3,%1,2,3,4").arg(i));
    // Using the first again makes the second the oldest, which a seventh text then evicts.
    EXPECT_EQ(cachedTajweedRects(QStringLiteral("3,1,2,3,4")),
              (QList<TajweedRect>{{TajweedRecordsR::madd2, QRectF(QPointF(1, 2), QPointF(3, 4))}}));
    cachedTajweedRects(QStringLiteral("3,7,2,3,4"));
    EXPECT_EQ(tajweed_testing::cachedRectTexts(),
              (QStringList{"3,3,2,3,4", "3,4,2,3,4", "3,5,2,3,4", "3,6,2,3,4", "3,1,2,3,4", "3,7,2,3,4"}));
    // A text that fails is not kept.
    EXPECT_THROW(cachedTajweedRects(QStringLiteral("3,x,2,3,4")), FormatError);
    // The failed text must not push out an older one either, so the size and the oldest entry are
    // both unchanged.
    EXPECT_EQ(tajweed_testing::cachedRectTexts().size(), 6);
    EXPECT_EQ(tajweed_testing::cachedRectTexts().first(), "3,3,2,3,4");
    tajweed_testing::resetRectsCache();
}

}  // namespace
}  // namespace norvex
