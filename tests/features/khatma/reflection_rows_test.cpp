// Reflection rows written by another device: one whose values do not map is left out of every
// list, named in the log by its uuid alone, and the other notes stay listed.

#include "features/hifz/hifz_test_support.h"
#include "features/khatma/data/plan_repositories.h"
#include "features/khatma/plan_store_support.h"
#include "support/logged_lines.h"

#include <QObject>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::await;

// A note that maps, on verse 2:255, is stored first; the damaged rows join it on the same verse,
// so both lists would show them if they were let through.
TEST(ReflectionRows, ARowThatDoesNotMapIsLeftOutAndNamedByItsUuidOnly) {
    testing::PlanDatabase dbs;
    const ActivityRepository activity{dbs.user()};
    await(activity.addReflection(2, 255, QStringLiteral("kept note")));
    const struct {
        const char* uuid;
        const char* column;
        const char* value;
    } damaged[] = {
        {"bad-surah", "surah", "'the second surah'"},
        {"bad-time", "created_at", "'yesterday evening'"},
        {"bad-update", "updated_at", "'soon'"},
    };
    // Each row starts out valid and gets one column replaced, so a failure to map comes from that
    // column alone: bad-time, for instance, keeps surah 2 and a numeric updated_at.
    for (const auto& d : damaged) {
        QString columns = QStringLiteral("\"uuid\", \"updated_at\", \"surah\", \"ayah\", \"text\", \"created_at\"");
        QStringList values{QStringLiteral("'%1'").arg(QString::fromUtf8(d.uuid)),
                           QStringLiteral("1710100000"),
                           QStringLiteral("2"),
                           QStringLiteral("255"),
                           QStringLiteral("'damaged private words'"),
                           QStringLiteral("1710100000")};
        // Must keep the order of columns and values, because the index found here picks the entry
        // of values to overwrite.
        const QStringList names{"uuid", "updated_at", "surah", "ayah", "text", "created_at"};
        values[names.indexOf(QString::fromUtf8(d.column))] = QString::fromUtf8(d.value);
        dbs.exec(QStringLiteral("INSERT INTO \"reflection\" (%1) VALUES (%2)").arg(columns, values.join(u',')));
    }
    // Capturing starts before the first watch, so what the two watches log while mapping rows is
    // caught.
    testing::LoggedLines logged;
    QObject context;
    for (const bool onVerse : {false, true}) {
        QList<ReflectionRow> rows;
        bool delivered = false;
        const auto sink = [&](const QList<ReflectionRow>& r) {
            rows = r;
            delivered = true;
        };
        // Declared after rows and delivered, so it is destroyed before the locals its sink writes
        // to.
        const auto watch = onVerse ? activity.watchReflectionsOn(2, 255, &context, sink)
                                   : activity.watchReflections(QString(), &context, sink);
        testing::processUntil([&] { return delivered; });
        ASSERT_TRUE(delivered);
        ASSERT_EQ(rows.size(), 1) << onVerse;
        EXPECT_EQ(rows.first().body, QStringLiteral("kept note"));
    }
    // Read once, after both passes: being named in either is enough, as a row whose surah is text
    // need not match a search for surah 2.
    const QString log = logged.taken().join(u'\n');
    for (const auto& d : damaged) EXPECT_TRUE(log.contains(QString::fromUtf8(d.uuid))) << log.toStdString();
    // This word occurs in the damaged rows' text, so finding it would mean a note's content was
    // logged.
    EXPECT_FALSE(log.contains(QStringLiteral("private"))) << log.toStdString();
}

}  // namespace
}  // namespace norvex
