#include "core/db/content/content_database.h"

namespace norvex {

ContentDatabase::ContentDatabase(std::shared_ptr<sql::DatabaseConnection> connection)
    : sql::SqlDatabase(std::move(connection)) {}

std::shared_ptr<ContentDatabase> ContentDatabase::forFile(const QString& path) {
    auto connection = sql::DatabaseConnection::forFile(
        path, sql::OpenOptions{sql::OpenMode::readOnly, false}, [](sql::SqliteConnection& handle) {
            handle.executeScript(QStringLiteral("PRAGMA query_only = ON;"));
            // The file never changes while it is open: map it rather than copy pages into the cache.
            handle.executeScript(QStringLiteral("PRAGMA mmap_size = 268435456;"));
        });
    return std::make_shared<ContentDatabase>(std::move(connection));
}

sql::MigrationStrategy ContentDatabase::migration() const {
    // The file is never written: a version other than 17 is a wrong file, reported clearly
    // instead of through a failed write of the version.
    auto wrongVersion = [](qint64 stored) {
        throw StateError(
            QStringLiteral("content.db: schema version %1, expected %2").arg(stored).arg(kContentSchemaVersion));
    };
    return sql::MigrationStrategy{
        [wrongVersion](sql::SqliteConnection&) { wrongVersion(0); },
        [wrongVersion](sql::SqliteConnection&, qint64 from, qint64) { wrongVersion(from); },
        false,
    };
}

}  // namespace norvex
