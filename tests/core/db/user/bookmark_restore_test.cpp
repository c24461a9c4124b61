#include "core/db/user/user_database.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace norvex {
namespace {

template <typename T>
T await(QFuture<T> future) {
    QDeadlineTimer deadline(10000);
    while (!future.isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if constexpr (!std::is_void_v<T>)
        return future.result();
    else
        future.waitForFinished();
}

struct Db {
    QTemporaryDir dir;
    UserDatabase db{UserDatabase::connectionFor(dir.path())};
    QList<BookmarkSetRow> rows() {
        QList<BookmarkSetRow> all = await(db.select(db.bookmarkSets()));
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        return all;
    }
};

TEST(BookmarkRestore, DeletedRowsComeBackWhole) {
    Db d;
    const qint64 first = await(d.db.addBookmarkSet("one", 0xFF112233, 2, 255, 42));
    await(d.db.setMark(MarkKind::hifz, "Memorizing", 18, 1, 293));
    await(d.db.customStatement("UPDATE bookmark_sets SET look = 'ribbon', material = 'linen' WHERE id = ?",
                               {sql::SqlValue(first)}));
    const QList<BookmarkSetRow> before = d.rows();
    ASSERT_EQ(before.size(), 2);
    for (const BookmarkSetRow& row : before) await(d.db.deleteBookmarkSet(row.id));
    ASSERT_TRUE(d.rows().isEmpty());
    await(d.db.restoreBookmarkSets(before));
    EXPECT_EQ(d.rows(), before);  // id, uuid, order, colour, place, kind, look, cloth and time
    // A second undo finds the rows in place and leaves them.
    await(d.db.restoreBookmarkSets(before));
    EXPECT_EQ(d.rows(), before);
}

TEST(BookmarkRestore, NeverPastTheLimit) {
    Db d;
    const qint64 gone = await(d.db.addBookmarkSet("gone", 0xFF112233, 1, 1, 1));
    const BookmarkSetRow row = d.rows().first();
    await(d.db.deleteBookmarkSet(gone));
    for (int i = 0; i < 8; ++i) await(d.db.addBookmarkSet(QStringLiteral("n%1").arg(i), 0xFF000000, 1, 1, 1));
    QFuture<void> restored = d.db.restoreBookmarkSets({row});
    QDeadlineTimer deadline(10000);
    while (!restored.isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents();
    EXPECT_THROW(restored.waitForFinished(), FawasilLimitReached);
    EXPECT_EQ(d.rows().size(), 8);
}

}  // namespace
}  // namespace norvex
