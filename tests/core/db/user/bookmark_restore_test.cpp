/*
 * Checks that bookmark rows removed by a delete can be written back by an undo exactly as they
 * were, apart from their time of change. The list returned by deleteBookmarkSets is the undo
 * record, passed unchanged to restoreBookmarkSets. A manual clock sets that time, so whole rows
 * can be compared for equality.
 */
#include "core/db/user/user_database.h"

#include "core/async/clock.h"
#include "support/await_future.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace norvex {
namespace {

const QDateTime kBookmarkRestoreStart = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);

// Member order matters: db uses the folder and the clock, so it is declared last and destroyed
// first.
struct Db {
    QTemporaryDir dir;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kBookmarkRestoreStart);
    UserDatabase db{UserDatabase::connectionFor(dir.path()), clock};
    QList<BookmarkSetRow> rows() {
        QList<BookmarkSetRow> all = testing::awaitFuture(db.select(db.bookmarkSets()));
        // Sorted by id so that comparisons do not depend on the order the select returns.
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        return all;
    }
};

// The rows as an undo at `at` writes them back.
QList<BookmarkSetRow> stampedAt(QList<BookmarkSetRow> rows, const QDateTime& at) {
    // The list is passed by value, so the caller's rows keep their old times.
    for (BookmarkSetRow& row : rows) row.updatedAt = at;
    return rows;
}

TEST(BookmarkRestore, AnUndoAfterADeleteBringsEveryRowBackWholeStampedNow) {
    Db d;
    const qint64 first = testing::awaitFuture(d.db.addBookmarkSet("one", 0xFF112233, 2, 255, 42));
    testing::awaitFuture(d.db.addBookmarkSet("two", 0xFF445566, 3, 7, 51));
    testing::awaitFuture(d.db.setMark(MarkKind::hifz, "Memorizing", 18, 1, 293));
    testing::awaitFuture(d.db.setBookmarkSetLook(first, QStringLiteral("ribbon"), QStringLiteral("linen")));
    const QList<BookmarkSetRow> before = d.rows();
    ASSERT_EQ(before.size(), 3);
    QList<qint64> ids;
    for (const BookmarkSetRow& row : before) ids.append(row.id);
    ids.append(999);  // no such row: skipped
    const QList<BookmarkSetRow> removed = testing::awaitFuture(d.db.deleteBookmarkSets(ids));
    EXPECT_EQ(removed, before);
    ASSERT_TRUE(d.rows().isEmpty());

    // 60000 ms here matches addSecs(60) below; without the step, an unchanged updatedAt would pass
    // too.
    d.clock->advance(60000);
    testing::awaitFuture(d.db.restoreBookmarkSets(removed));
    // id, uuid, order, colour, place, kind, look and cloth as they were; the time of change now.
    EXPECT_EQ(d.rows(), stampedAt(before, kBookmarkRestoreStart.addSecs(60)));
}

// Starts with eight rows, frees two places, fills them again and then undoes the delete, so the
// table ends above the count that addBookmarkSet allows.
TEST(BookmarkRestore, ARowWhoseIdIsInUseIsReplacedAndTheLimitDoesNotApply) {
    Db d;
    QList<qint64> ids;
    for (int i = 0; i < 8; ++i)
        ids.append(testing::awaitFuture(d.db.addBookmarkSet(QStringLiteral("n%1").arg(i), 0xFF000000, 1, i + 1, 1)));
    const QList<BookmarkSetRow> eight = d.rows();
    const QList<BookmarkSetRow> removed = testing::awaitFuture(d.db.deleteBookmarkSets({ids[0], ids[1]}));
    ASSERT_EQ(removed.size(), 2);
    // The freed places are taken again before the undo; the undo still brings both back.
    const qint64 newer = testing::awaitFuture(d.db.addBookmarkSet("newer", 0xFFAA0000, 5, 5, 5));
    testing::awaitFuture(d.db.addBookmarkSet("newest", 0xFFBB0000, 6, 6, 6));
    // The row of the first id has changed since it was deleted and restored once.
    testing::awaitFuture(d.db.restoreBookmarkSets({removed[0]}));
    testing::awaitFuture(d.db.updateBookmarkSet(ids[0], QStringLiteral("renamed"), std::nullopt));
    d.clock->advance(1000);
    // Row ids[0] exists again under a new name and is overwritten; row ids[1] is absent and is
    // inserted.
    testing::awaitFuture(d.db.restoreBookmarkSets(removed));

    const QList<BookmarkSetRow> after = d.rows();
    // Six untouched rows, two newer ones and two restored ones.
    EXPECT_EQ(after.size(), 10);
    QList<BookmarkSetRow> expected = stampedAt(removed, kBookmarkRestoreStart.addSecs(1));
    for (const BookmarkSetRow& row : eight.mid(2)) expected.append(row);
    for (const BookmarkSetRow& row : after)
        if (row.id >= newer) expected.append(row);
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    EXPECT_EQ(after, expected);
    EXPECT_EQ(after.front().name, QStringLiteral("n0"));
}

}  // namespace
}  // namespace norvex
