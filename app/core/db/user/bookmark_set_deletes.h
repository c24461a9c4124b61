#pragma once

// Deleting several bookmark sets at once, for a step the user can undo: the rows go in one
// transaction and come back as they stood, so `UserDatabase::restoreBookmarkSets` can put them
// back whole.

#include "core/db/user/user_database.h"

#include <QFuture>
#include <QList>

namespace norvex {

// Deletes the rows of `ids` in one transaction and answers with the rows as they stood, in the
// order of `ids` (ids without a row are skipped); a failure deletes none.
QFuture<QList<BookmarkSetRow>> deleteBookmarkSets(const UserDatabase& db, const QList<qint64>& ids);

}  // namespace norvex
