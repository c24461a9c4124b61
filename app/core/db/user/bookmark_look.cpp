/*
 * Writes look and material together on each call, so a caller changing only one must pass the
 * other's current value too, or that column is reset to NULL.
 */
#include "core/db/user/bookmark_look.h"

namespace norvex {

QFuture<qint64> setBookmarkSetLook(const UserDatabase& db, qint64 id, std::optional<QString> look,
                                   std::optional<QString> material) {
    BookmarkSetsCompanion companion;
    companion.look = look && !look->isEmpty() ? look : std::nullopt;
    companion.material = material && !material->isEmpty() ? material : std::nullopt;
    companion.updatedAt = db.now();
    return db.update(bookmarkSetsCompanionDecl, companion, db.bookmarkSets().c(&BookmarkSetRow::id) == id);
}

}  // namespace norvex
