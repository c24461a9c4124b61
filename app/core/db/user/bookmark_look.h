#pragma once

// A bookmark set's own look: its style and cloth by name, written together in one update with
// the time of change; none (or empty) is stored as NULL, which follows the global look.

#include "core/db/user/user_database.h"

#include <QFuture>

#include <optional>

namespace norvex {

QFuture<qint64> setBookmarkSetLook(const UserDatabase& db, qint64 id, std::optional<QString> look,
                                   std::optional<QString> material);

}  // namespace norvex
