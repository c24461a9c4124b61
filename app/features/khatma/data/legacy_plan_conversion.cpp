// Plans made before plans counted verses kept their progress as page logs (khatma_log: pages
// from..to read on a date). Each such plan, recognised by its empty range_start, is converted
// once: a manual session and a credit per logged day, a range over the whole mushaf and a daily
// weight from the old portion or from the pages left.

#include "core/db/sql/live_query.h"
#include "core/json/json.h"
#include "core/sync/outbox_writer.h"
#include "features/khatma/data/khatmah_row_mapping.h"
#include "features/khatma/data/khatmah_store.h"

#include <QDebug>
#include <QMap>

namespace norvex::khatmah_store {
namespace {

constexpr double kMushafWeight = 604.0;
constexpr double kJuzWeight = 20.133333333333333;   // 604 / 30
constexpr double kHizbWeight = 10.066666666666666;  // 604 / 60

// `where` is appended as it stands, so it starts with a space, and values go in through `binds`.
// Nothing here filters on deletion, so deleted plans are returned too.
QList<KhatmaRow> planRowsWhere(sql::SqliteConnection& connection, const QString& where, const sql::SqlValues& binds) {
    static const QString select = selectAllSql<khatmasTableDecl>();
    return selectRows<khatmasTableDecl>(connection, select + where, binds);
}

// Must run inside a transaction. Each session gets a fresh uuid, so a half-finished conversion
// that stayed in the tables would have its sessions and credits written a second time on the next
// run.
void convertPlan(sql::SqliteConnection& connection, const KhatmaRow& row, const EditionPageMap& pages,
                 const QuranIndex& index, const QDateTime& now, const std::function<QString()>& newUuid) {
    static const QString logSelect = selectAllSql<khatmaLogsTableDecl>();
    const QList<KhatmaLogRow> logs = selectRows<khatmaLogsTableDecl>(
        connection,
        logSelect + QStringLiteral(" WHERE \"khatma_uuid\" = ? AND \"deleted_at\" IS NULL ORDER BY \"id\" ASC"),
        {row.uuid});

    // The day each page was first read.
    QHash<int, Day> firstDay;
    // A page keeps its earliest day whatever the order of the logs. With pages 1..5 logged on day
    // 3 and 4..6 on day 2, pages 1..3 stay on day 3 and 4..6 take day 2. A log whose last page is
    // below its first adds nothing.
    for (const KhatmaLogRow& log : logs) {
        const Day day = Day::parse(log.date);
        for (qint64 page = log.fromPage; page <= log.toPage; ++page) {
            const auto known = firstDay.constFind(int(page));
            if (known == firstDay.cend() || day < *known) firstDay.insert(int(page), day);
        }
    }
    // Counts first readings only, so a page logged on two days adds to the earlier one alone.
    QMap<Day, int> pagesPerDay;
    for (const Day& day : std::as_const(firstDay)) pagesPerDay[day] += 1;
    // A verse running over two pages counts on the day its last page was first logged.
    QMap<Day, QList<int>> versesPerDay;
    // Verses are numbered from 1. One whose last page was never logged gets no credit, and a day
    // on which no verse ends gets no session.
    for (int verse = 1; verse <= index.count(); ++verse) {
        const auto day = firstDay.constFind(pages.endPageOf(verse));
        if (day != firstDay.cend()) versesPerDay[*day].append(verse);
    }

    std::optional<Day> planFrom;
    if (row.rebasedOn) planFrom = Day::parse(*row.rebasedOn);
    double sumBefore = 0.0;
    // QMap iterates by key, so the sessions and credits are written oldest day first.
    for (auto it = versesPerDay.cbegin(); it != versesPerDay.cend(); ++it) {
        const Day& day = it.key();
        const IntervalSet verses = IntervalSet::ofPoints(it.value());
        const double weight = verses.weight(index.weightFunction());
        // The rebase day itself is not counted as before, because the days left are counted from
        // that day on. Without a rebase day the sum stays 0.
        if (planFrom && day < *planFrom) sumBefore += weight;
        // The logs hold a date without a time of day, so the session and its credit share this one
        // moment.
        const QDateTime at = day.toLocalDateTime().addSecs(12 * 3600);
        const QString session = newUuid();
        saveSessionOn(connection, SessionRecord::manual(session, at, verses, pagesPerDay.value(day, 0), row.edition),
                      now);
        saveCreditOn(connection,
                     Credit{.sessionUuid = session,
                            .khatmaUuid = row.uuid,
                            .ranges = verses,
                            .newWeight = weight,
                            .decidedBy = DecidedBy::automatic,
                            .undone = false,
                            .day = day,
                            .at = at},
                     now);
    }

    double dailyWeight = 0.0;
    if (!row.dailyPortion) {
        const Day from = planFrom.value_or(Day::parse(row.startDate));
        // Both end days count: from the 1st to the 21st is 21 days, and with a weight of 100 read
        // before, (604 - 100) / 21 = 24 a day. The lower bound of 1 keeps the division valid when
        // the target lies before the start.
        const qint64 days = std::max<qint64>(1, Day::parse(row.targetDate).difference(from) + 1);
        dailyWeight = (kMushafWeight - sumBefore) / double(days);
    } else {
        // Any unit other than juz and hizb counts as pages, scaled to the edition: with 302 pages
        // of text a page weighs 2, so a portion of 5 pages becomes 10.
        double unit = 0.0;
        if (row.unit == QLatin1String("juz"))
            unit = kJuzWeight;
        else if (row.unit == QLatin1String("hizb"))
            unit = kHizbWeight;
        else
            unit = kMushafWeight / double(std::max<qsizetype>(1, pages.pagesWithText().size()));
        dailyWeight = *row.dailyPortion * unit;
    }

    KhatmasCompanion values;
    values.updatedAt = now;
    values.kind = QStringLiteral("fullQuran");
    // A set range start takes the plan out of the selection in migrateLegacyOn, so it is not
    // converted again.
    values.rangeStart = std::optional<qint64>(1);
    values.rangeEnd = std::optional<qint64>(index.count());
    values.startAt = std::optional<qint64>(1);
    values.scheduleMode = QStringLiteral("adaptive");
    values.dailyWeight = std::optional<double>(dailyWeight);
    values.countingMode = QStringLiteral("auto");
    sql::updateCompanion(connection, khatmasCompanionDecl, values,
                         sql::Expr{QStringLiteral("\"uuid\" = ?"), {sql::SqlValue(row.uuid)}});
    // Read back after the update, so that the outbox carries the row as stored, including its
    // deletion state.
    const QList<KhatmaRow> updated = planRowsWhere(connection, QStringLiteral(" WHERE \"uuid\" = ?"), {row.uuid});
    for (const KhatmaRow& stored : updated)
        writeOutbox(connection, sql::toJson(stored), kKhatmaEntity, stored.uuid, stored.deletedAt.has_value());
    const Khatmah plan = khatmahFromRow(updated.first(), {});
    // Comes last because the ledger is built from the credits and sessions written above.
    saveCacheOn(connection, ledgerOfOn(connection, plan, index), now);
}

}  // namespace

int migrateLegacyOn(sql::SqliteConnection& connection, const QuranIndex& index, const PageMapLookup& pageMaps,
                    const QDateTime& now, const std::function<QString()>& newUuid) {
    int converted = 0;
    for (const KhatmaRow& row : planRowsWhere(connection, QStringLiteral(" WHERE \"range_start\" IS NULL"), {})) {
        const std::optional<EditionPageMap> pages = pageMaps(row.edition);
        if (!pages) continue;  // tried again on a later run
        try {
            // One transaction a plan: a failure undoes that plan alone and leaves its range_start
            // null, so a later run picks it up again. The count rises only once the transaction
            // has returned.
            connection.transaction([&] { convertPlan(connection, row, *pages, index, now, newUuid); });
            ++converted;
        } catch (const std::exception& error) {
            // Rolled back on its own; one damaged old plan must not stop every later plan operation.
            qWarning().noquote() << QStringLiteral("khatmah store: legacy plan not converted: ") + row.uuid + u' ' +
                                        QString::fromUtf8(error.what());
        }
    }
    return converted;
}

}  // namespace norvex::khatmah_store
