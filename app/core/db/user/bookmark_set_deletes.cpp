/*
 * For each id, prepares a select and a matching condition, then reads and deletes the rows in one
 * transaction and hands the copies back through the future.
 */
#include "core/db/user/bookmark_set_deletes.h"

#include "core/db/sql/row_ops.h"
#include "core/db/sql/write_statements.h"

namespace norvex {

QFuture<QList<BookmarkSetRow>> deleteBookmarkSets(const UserDatabase& db, const QList<qint64>& ids) {
    // The statements are assembled here, where the table object lives; the worker only runs them.
    struct Step {
        QString select;
        sql::SqlValues binds;
        sql::Expr where;
    };
    const BookmarkSetsTable& table = db.bookmarkSets();
    QList<Step> steps;
    for (const qint64 id : ids) {
        Step step{.select = QString(), .binds = {}, .where = table.c(&BookmarkSetRow::id) == id};
        // selectSql writes the values for this text into step.binds, so the two must stay
        // together.
        step.select = sql::selectSql(table.selectColumnsSql(), table.fromSql(), {.where = step.where}, step.binds);
        steps.append(step);
    }
    // steps is captured by value because the lambda may run after this function has returned.
    return db.transaction([steps](sql::SqliteConnection& connection) {
        QList<BookmarkSetRow> deleted;
        for (const Step& step : steps) {
            bool found = false;
            connection.forEachRow(step.select, step.binds, [&](sql::SqliteStatement& statement) {
                deleted.append(sql::readRow(bookmarkSetsTableDecl, statement));
                found = true;
            });
            // A repeated id finds nothing the second time: {4, 4} gives back one row.
            if (found) sql::deleteWhere(connection, bookmarkSetsTableDecl, step.where);
        }
        return deleted;
    });
}

}  // namespace norvex
