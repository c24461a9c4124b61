/*
 * Checks migrateLegacy, which converts plans that log pages by date, recognised by a null
 * range_start, into plans over verses with sessions, credits, cached statistics and a daily
 * weight. Each test plants plan rows and page logs directly, runs the migration once for all of
 * them, and then inspects the tables or reads the plan through the store. The number returned is
 * the count of plans converted; plans that cannot be converted are left as they were.
 */
#include "features/khatma/data/khatmah_store.h"
#include "features/khatma/plan_store_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::await;

class LegacyPlanConversion : public ::testing::Test {
protected:
    testing::PlanDatabase dbs;
    KhatmahStore store{dbs.user()};
    const QuranIndex& index = testing::builtQuranIndex();
    // Knows a single edition, so a plan in another one has no page map and cannot be converted.
    PageMapLookup pageMaps = [this](const QString& edition) -> std::optional<EditionPageMap> {
        if (edition == QLatin1String("madina1441")) return index.madina1441();
        return std::nullopt;
    };

    // Each call gets a new uuid, so overlapping pages and repeated days are separate log rows.
    void log(const QString& plan, const QString& date, int from, int to) {
        dbs.exec(QStringLiteral("INSERT INTO khatma_log (uuid, updated_at, khatma_uuid, date, from_page, to_page) "
                                "VALUES (?, 1700000000, ?, ?, ?, ?)"),
                 {newUuid(), plan, date, qint64(from), qint64(to)});
    }
    int migrate() { return await(store.migrateLegacy(index, pageMaps)); }
    // Both the row and its weight must exist, since neither optional is checked; call it only for
    // plans that were converted.
    double dailyWeight(const QString& uuid) { return *await(store.rowOf(uuid))->dailyWeight; }
    sql::ResultRows sessions() { return dbs.rows(QStringLiteral("SELECT * FROM reading_session ORDER BY started_at")); }
};

TEST_F(LegacyPlanConversion, PagesCountOnTheDayTheyWereFirstLogged) {
    dbs.insertPlanRow("old", {{"daily_portion", 2.0}, {"unit", "juz"}});
    log("old", "2024-03-02", 1, 3);
    // Pages 2 and 3 were already logged on 2 March, so this day adds only 4 and 5. That gives the
    // sessions of 3 and 2 pages expected below.
    log("old", "2024-03-05", 2, 5);
    log("old", "2024-03-01", 9, 9);
    // Marked deleted before the migration, so page 9 must produce no session.
    dbs.exec(QStringLiteral("UPDATE khatma_log SET deleted_at = 1 WHERE from_page = 9"));
    EXPECT_EQ(migrate(), 1);

    const auto rows = sessions();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].integer(u"pages"), 3);
    EXPECT_EQ(rows[1].integer(u"pages"), 2);
    EXPECT_EQ(rows[0].text(u"source"), QStringLiteral("manual"));
    // A log row has a date but no time or duration, so its session is placed at local noon with
    // zero active seconds.
    const QDateTime noon(QDate(2024, 3, 2), QTime(12, 0), Qt::LocalTime);
    EXPECT_EQ(rows[0].integer(u"started_at"), noon.toSecsSinceEpoch());
    EXPECT_EQ(rows[0].integer(u"active_seconds"), 0);

    const Ledger ledger = await(store.ledgerOf(*await(store.byUuid("old")), index));
    // A verse counts once its last page is logged.
    int lastRead = 0;
    while (index.madina1441().endPageOf(lastRead + 1) <= 5) ++lastRead;
    EXPECT_EQ(ledger.read(), IntervalSet::range(1, lastRead));
    const auto stat = dbs.rows(QStringLiteral("SELECT seconds FROM daily_stat WHERE khatma_uuid = 'old'"));
    ASSERT_EQ(stat.size(), 2);
    EXPECT_EQ(stat[0].integer(u"seconds"), 0);

    const Khatmah plan = *await(store.byUuid("old"));
    EXPECT_EQ(plan.rangeStart, 1);
    EXPECT_EQ(plan.rangeEnd, 6236);
    EXPECT_EQ(plan.counting, CountingMode::automatic);
    // Two juz a day out of 30: 604 / 30 * 2.
    EXPECT_DOUBLE_EQ(dailyWeight("old"), 40.266666666666666);
    EXPECT_EQ(dbs.outboxOp(kKhatmaEntity, "old"), QStringLiteral("upsert"));
    EXPECT_EQ(migrate(), 0);  // converted once only
    EXPECT_EQ(sessions().size(), 2);
}

TEST_F(LegacyPlanConversion, TheDailyWeightComesFromThePortionOrThePagesLeft) {
    struct Case {
        const char* uuid;
        std::map<QString, sql::SqlValue> columns;
        double weight;
    };
    // With a target date both ends count: 1 to 11 March is 11 days. A target before the start
    // counts as one day, leaving the whole 604 for it. With a portion, the weight is the amount
    // times one unit's share, so one hizb of 60 is 604 / 60.
    const std::vector<Case> cases{
        {"ten-days", {{"start_date", "2024-03-01"}, {"target_date", "2024-03-11"}}, 604.0 / 11},
        {"target-before-start", {{"start_date", "2024-03-11"}, {"target_date", "2024-03-01"}}, 604.0},
        {"pages",
         {{"daily_portion", 2.0}, {"unit", "page"}},
         604.0 / double(index.madina1441().pagesWithText().size()) * 2},
        {"hizb", {{"daily_portion", 1.0}, {"unit", "hizb"}}, 10.066666666666666},
    };
    for (const Case& c : cases) dbs.insertPlanRow(c.uuid, c.columns);
    EXPECT_EQ(migrate(), int(cases.size()));
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(dailyWeight(c.uuid), c.weight) << c.uuid;
    // Plans without logs are converted too, but no sessions are made up for them.
    EXPECT_EQ(dbs.count("reading_session"), 0);
}

TEST_F(LegacyPlanConversion, DaysBeforeTheRebaseLowerTheWeightLeft) {
    dbs.insertPlanRow("old", {{"rebased_on", "2024-03-11"}, {"target_date", "2024-04-30"}});
    log("old", "2024-03-02", 1, 100);
    // Logged after the rebase day, so these pages must not lower the weight left.
    log("old", "2024-03-12", 101, 110);
    EXPECT_EQ(migrate(), 1);
    const double before =
        dbs.rows(QStringLiteral("SELECT new_weight FROM session_attribution WHERE day = '2024-03-02'"))
            .first()
            .real(u"new_weight");
    // A page weighs about 1. The margin covers a verse that runs over the edge of page 100,
    // because it counts only once its last page is logged.
    EXPECT_NEAR(before, 100.0, 1.0);
    // From 11 March to 30 April, both included, are 21 + 30 = 51 days.
    EXPECT_DOUBLE_EQ(dailyWeight("old"), (604.0 - before) / 51);
}

TEST_F(LegacyPlanConversion, OnlyPlansThatCanBeConvertedAreTouched) {
    dbs.insertPlanRow("no-map", {{"edition", "warsh"}});
    dbs.insertPlanRow("damaged", {});
    // One unreadable date stops the whole plan from being converted, but not the other plans of
    // the same run.
    log("damaged", "not a day", 1, 2);
    dbs.insertPlanRow("good", {});
    log("good", "2024-03-02", 1, 2);
    // A range_start that is already set marks the plan as converted, so it is not counted.
    dbs.insertPlanRow("current", {{"range_start", qint64(1)}});
    EXPECT_EQ(migrate(), 1);
    const auto rows = dbs.rows(QStringLiteral("SELECT uuid FROM khatma WHERE range_start IS NULL ORDER BY uuid"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].text(u"uuid"), QStringLiteral("damaged"));
    EXPECT_EQ(rows[1].text(u"uuid"), QStringLiteral("no-map"));
    // The failed plan leaves no partial result: neither credits nor an outbox entry.
    EXPECT_EQ(dbs.count("session_attribution", "khatma_uuid = 'damaged'"), 0);
    EXPECT_EQ(dbs.count("session_attribution", "khatma_uuid = 'good'"), 1);
    EXPECT_EQ(dbs.outboxOp(kKhatmaEntity, "damaged"), QString());
}

}  // namespace
}  // namespace norvex
