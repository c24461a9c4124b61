#include "features/khatma/data/repeated_column.h"

namespace norvex {

bool storesUtf8Text(sql::SqliteConnection& connection) {
    bool utf8 = false;
    connection.forEachRow(QStringLiteral("PRAGMA encoding"), {}, [&](sql::SqliteStatement& statement) {
        utf8 = statement.columnText(0) == QLatin1String("UTF-8");
    });
    return utf8;
}

}  // namespace norvex
