#include "features/khatma/data/repeated_column.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

int made = 0;
QString counted(const QString& text) {
    ++made;
    return text;
}

// Every value a text column of a credit or session can hold, repeated as plan and session uuids
// are: what the cache gives is what the row mapper reads, and each stored text is made once
// (every time when the file keeps UTF-16, which the cache does not key on).
TEST(RepeatedColumn, GivesWhatTheRowMapperReadsAndMakesEachStoredTextOnce) {
    struct Case {
        const char* encoding;
        bool utf8;
        int made;
    };
    for (const Case& c : {Case{"UTF-8", true, 5}, Case{"UTF-16le", false, 8}}) {
        SCOPED_TRACE(c.encoding);
        auto connection = sql::SqliteConnection::open(QStringLiteral(":memory:"));
        connection->execute(QStringLiteral("PRAGMA encoding = '%1'").arg(QLatin1String(c.encoding)));
        connection->execute(QStringLiteral("CREATE TABLE t (v)"));  // no affinity: numbers stay numbers
        connection->execute(
            QStringLiteral("INSERT INTO t (v) VALUES ('plan-a'), ('plan-b'), ('plan-a'), (''), (''), (42), "
                           "('يوم'), ('plan-b')"));
        EXPECT_EQ(storesUtf8Text(*connection), c.utf8);

        made = 0;
        RepeatedColumn<QString> column(storesUtf8Text(*connection), "t.v", &counted);
        QStringList read;
        QStringList mapped;
        connection->forEachRow(QStringLiteral("SELECT v FROM t ORDER BY rowid"), {}, [&](sql::SqliteStatement& s) {
            read.append(column.read(s, 0));
            mapped.append(sql::readColumn<QString>(s, 0, "t.v"));
        });
        EXPECT_EQ(read, mapped);
        EXPECT_EQ(read[6], QStringLiteral("يوم"));
        EXPECT_EQ(made, c.made);  // UTF-8: four distinct texts, and the number each time it is read

        connection->execute(QStringLiteral("INSERT INTO t (v) VALUES (NULL)"));
        EXPECT_THROW(connection->forEachRow(QStringLiteral("SELECT v FROM t WHERE v IS NULL"), {},
                                            [&](sql::SqliteStatement& s) { column.read(s, 0); }),
                     sql::NullValueError);
    }
}

}  // namespace
}  // namespace norvex
