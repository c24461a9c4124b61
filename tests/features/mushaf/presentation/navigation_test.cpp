/*
 * Checks the location strings that lead to a mushaf page, then the two index functions that turn a
 * verse or a page into a navigation. The router tests share a harness over a two-surah content
 * database and compare the router's location before and after a call. Below a pick scope the same
 * functions hand a verse to a callback instead, and the location must stay as it was.
 */
#include "features/mushaf/presentation/navigation.h"

#include "features/mushaf/presentation/index/index_test_support.h"
#include "support/await_future.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using norvex::testing::fixtureAyah;

// Surah 1 (7 verses) on page 1, surah 2 (5 verses) on page 2; page 3 holds no verse.
std::shared_ptr<ContentDatabase> smallContent(const QTemporaryDir& dir) {
    norvex::testing::ContentFixture fixture(dir.filePath(QStringLiteral("content.db")));
    fixture.addSurahWithVerses(1, 7, 1, 1);
    fixture.addSurahWithVerses(2, 5, 8, 2);
    return fixture.open();
}

// The pattern is tied to the end of the string, so the serial has to be the last key. Without one
// the result is -1, which the ASSERT_GT in the first test rejects.
qint64 serialOf(const QString& location) {
    const auto m = QRegularExpression(QStringLiteral("&v=(\\d+)$")).match(location);
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

TEST(MushafLocation, KeysAndOneSerialPerCall) {
    const QString first = mushafLocation(50, 3, 14, EntryPoint::search);
    const qint64 n = serialOf(first);
    ASSERT_GT(n, 0);
    EXPECT_EQ(first, QStringLiteral("/mushaf?page=50&s=3&a=14&entry=search&v=%1").arg(n));
    // Holds because no other location is built in between: each call takes the next serial.
    EXPECT_EQ(mushafLocation(7), QStringLiteral("/mushaf?page=7&v=%1").arg(n + 1));
    // Equal calls differ by their serials.
    EXPECT_NE(mushafLocation(7), mushafLocation(7));
    // A page alone, or a verse half given, carries no s, a or entry.
    for (const QString& l :
         {mushafLocation(9), mushafLocation(9, 2, std::nullopt), mushafLocation(9, {}, {}, EntryPoint::other)}) {
        EXPECT_FALSE(l.contains(QStringLiteral("&s="))) << l.toStdString();
        EXPECT_FALSE(l.contains(QStringLiteral("&a=")));
        EXPECT_FALSE(l.contains(QStringLiteral("entry=")));
    }
    EXPECT_TRUE(
        mushafLocation(1, {}, {}, EntryPoint::khatmahContinue).contains(QStringLiteral("&entry=khatmahContinue&v=")));
}

// Members are built in this order and destroyed in reverse: the folder must exist before the
// database the harness opens in it, and outlive it.
struct MushafLocationOpening : ::testing::Test {
    QTemporaryDir dir;
    test::IndexHarness h{{.content = smallContent(dir)}};
    QWidget* row = new QWidget;
    std::unique_ptr<QWidget> window = test::screenWindow(row);
    QString top() { return h.router()->location(); }
};

TEST_F(MushafLocationOpening, VerseAndPageReplaceTheStackWithTheirPage) {
    (void)h.router()->push(QStringLiteral("/mushaf/index"));
    // The verse number comes before the surah here: 3, 2 is verse 3 of surah 2, which lies on page
    // 2.
    testing::awaitFuture(openVerseFromIndex(row, h.container, 3, 2, EntryPoint::bookmark));
    // One entry is left although the index was pushed first, so opening replaces the stack and
    // adds nothing to it.
    ASSERT_EQ(h.router()->stack().size(), 1);
    EXPECT_TRUE(top().startsWith(QStringLiteral("/mushaf?page=2&entry=bookmark&v="))) << top().toStdString();

    (void)h.router()->push(QStringLiteral("/mushaf/index"));
    testing::awaitFuture(openPageFromIndex(row, h.container, 3));
    EXPECT_EQ(h.router()->stack().size(), 1);
    EXPECT_TRUE(top().startsWith(QStringLiteral("/mushaf?page=3&v=")));
}

TEST_F(MushafLocationOpening, AFailedLookupOrAHiddenViewNavigatesNowhere) {
    const QString before = top();
    // Surah 2 has five verses, so verse 99 is not found. The call itself returns; the exception
    // comes out when the future is awaited.
    QFuture<void> failed = openVerseFromIndex(row, h.container, 99, 2);
    EXPECT_THROW(testing::awaitFuture(failed), std::exception);
    EXPECT_EQ(top(), before);

    // The verse exists this time and awaiting does not throw; the hidden widget alone stops the
    // navigation.
    row->hide();
    testing::awaitFuture(openVerseFromIndex(row, h.container, 1, 1));
    EXPECT_EQ(top(), before);
}

TEST_F(MushafLocationOpening, APickScopeHandsBackVersesAndNavigatesNowhere) {
    QList<std::pair<qint64, qint64>> picks;
    auto* inner = new QWidget;
    auto* leaf = new QWidget(inner);
    auto* scope = new IndexPickScope([&](qint64 s, qint64 a) { picks.append({s, a}); }, inner);
    window->layout()->addWidget(scope);
    test::settleIndex();
    EXPECT_EQ(IndexPickScope::of(leaf), scope);
    EXPECT_EQ(IndexPickScope::of(row), nullptr);
    const QString before = top();

    testing::awaitFuture(openVerseFromIndex(leaf, h.container, 1, 2, EntryPoint::bookmark));
    testing::awaitFuture(openPageFromIndex(leaf, h.container, 2));
    // A page without verses picks nothing.
    testing::awaitFuture(openPageFromIndex(leaf, h.container, 3));
    test::settleIndex();
    // The first entry is verse 1 of surah 2, the second the first verse of page 2, which is the
    // same one. The callback gets the surah first, the reverse of openVerseFromIndex.
    EXPECT_EQ(picks, (QList<std::pair<qint64, qint64>>{{2, 1}, {2, 1}}));
    EXPECT_EQ(top(), before);

    // A replaced operation serves the next pick.
    QList<qint64> second;
    scope->setPick([&](qint64 s, qint64) { second << s; });
    testing::awaitFuture(openPageFromIndex(leaf, h.container, 1));
    test::settleIndex();
    EXPECT_EQ(second, QList<qint64>{1});
}

}  // namespace
}  // namespace norvex
