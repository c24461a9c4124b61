#pragma once

// The only code that reads and writes the reading-plan tables: plans, their pauses, reading
// sessions, credits and the two derived caches (coverage and daily statistics). Every write is
// one transaction, and a write of a synchronised row records the row in the outbox inside it;
// the caches never reach the outbox. Rows are never removed, only marked deleted.
//
// Each operation has a worker-side form in `khatmah_store` (for callers already on the
// database's worker: it joins their transaction) beside its future form.

#include "core/db/user/user_database.h"
#include "features/khatma/domain/credit.h"
#include "features/khatma/domain/edition_page_map.h"
#include "features/khatma/domain/khatmah.h"
#include "features/khatma/domain/ledger.h"
#include "features/khatma/domain/quran_index.h"
#include "features/khatma/domain/session_record.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QMetaObject>

#include <functional>
#include <optional>

namespace norvex {

inline const QString kKhatmaEntity = QStringLiteral("khatma");
inline const QString kKhatmaPauseEntity = QStringLiteral("khatma_pause");
inline const QString kReadingSessionEntity = QStringLiteral("reading_session");
inline const QString kSessionAttributionEntity = QStringLiteral("session_attribution");

// An edition name to its verse-to-page map, or none when the edition has none.
using PageMapLookup = std::function<std::optional<EditionPageMap>(const QString& edition)>;

namespace khatmah_store {
// Live plans by creation time then row id (with `open`, only active and paused ones). A row that
// cannot be read (a day column that is not a day) is left out with a log line naming it.
QList<Khatmah> khatmahsOn(sql::SqliteConnection& connection, bool open = false);
// The plan of that uuid whatever its deletion, with its live pauses; a damaged row fails.
std::optional<Khatmah> byUuidOn(sql::SqliteConnection& connection, const QString& uuid);
std::optional<KhatmaRow> rowOfOn(sql::SqliteConnection& connection, const QString& uuid);
Khatmah createOn(sql::SqliteConnection& connection, const Khatmah& plan, const QDateTime& now);
void saveOn(sql::SqliteConnection& connection, const Khatmah& plan, bool deleted, const QDateTime& now);
void openPauseOn(sql::SqliteConnection& connection, const QString& uuid, const Day& day, const QDateTime& now);
void closePauseOn(sql::SqliteConnection& connection, const QString& uuid, const Day& day, const QDateTime& now);
// Marks the plan's running pause rows deleted: a pause begun and ended on one day never happened.
void dropOpenPauseOn(sql::SqliteConnection& connection, const QString& uuid, const QDateTime& now);

std::optional<SessionRecord> sessionOn(sql::SqliteConnection& connection, const QString& uuid);
QList<SessionRecord> sessionsSinceOn(sql::SqliteConnection& connection, const QDateTime& since);
void saveSessionOn(sql::SqliteConnection& connection, const SessionRecord& session, const QDateTime& now);
// Live credits by time then row id, of one plan when given. A row that cannot be read is left
// out with a log line naming it.
QList<Credit> creditsOn(sql::SqliteConnection& connection, const std::optional<QString>& khatmaUuid = std::nullopt);
void saveCreditOn(sql::SqliteConnection& connection, const Credit& credit, const QDateTime& now);
// Session uuid -> counted seconds, deleted sessions included.
QHash<QString, qint64> sessionSecondsOn(sql::SqliteConnection& connection);

Ledger ledgerOfOn(sql::SqliteConnection& connection, const Khatmah& plan, const QuranIndex& index);
// Every live credit by plan and every session's seconds, read once: building several plans'
// ledgers from one read scans each table once instead of once a plan. A plan's credits are in
// stored (row id) order; its ledger sorts them by time.
struct PlanCredits {
    struct OfPlan {
        QList<Credit> credits;
        QList<qint64> moments;  // each credit's `at` in milliseconds since the epoch
    };
    QHash<QString, OfPlan> byPlan;
    QHash<QString, qint64> seconds;
    Ledger ledgerOf(const Khatmah& plan, const QuranIndex& index) const;
};
PlanCredits planCreditsOn(sql::SqliteConnection& connection);
void saveCacheOn(sql::SqliteConnection& connection, const Ledger& ledger, const QDateTime& now);
Ledger refreshCacheOn(sql::SqliteConnection& connection, const Khatmah& plan, const QuranIndex& index,
                      const QDateTime& now);
void rebuildCacheOn(sql::SqliteConnection& connection, const QuranIndex& index, const QDateTime& now);

// Converts the plans kept as page logs into verse-based plans; returns how many were converted.
int migrateLegacyOn(sql::SqliteConnection& connection, const QuranIndex& index, const PageMapLookup& pageMaps,
                    const QDateTime& now, const std::function<QString()>& newUuid);

// The seconds a session counts: its active seconds, else the time from start to end (whole
// seconds since the epoch), clamped to 0..86,400.
qint64 countedSeconds(const std::optional<qint64>& activeSeconds, qint64 startedAt, qint64 endedAt);
}  // namespace khatmah_store

class KhatmahStore {
public:
    explicit KhatmahStore(const UserDatabase& database) : db_(&database) {}
    const UserDatabase& database() const { return *db_; }

    QFuture<QList<Khatmah>> khatmahs(bool open = false) const;
    QFuture<std::optional<Khatmah>> byUuid(const QString& uuid) const;
    QFuture<std::optional<KhatmaRow>> rowOf(const QString& uuid) const;
    // Calls `onChange` on the thread of `context` after each committed change of the plans, their
    // pauses, credits or coverage. Ends with `context` (or by disconnecting the result).
    QMetaObject::Connection watchChanges(QObject* context, std::function<void()> onChange) const;
    static Khatmah khatmahFromRow(const KhatmaRow& row, const QList<KhatmaPauseRow>& pauses);

    QFuture<Khatmah> create(const Khatmah& plan) const;
    QFuture<void> save(const Khatmah& plan, bool deleted = false) const;
    QFuture<void> openPause(const QString& uuid, const Day& day) const;
    QFuture<void> closePause(const QString& uuid, const Day& day) const;

    QFuture<std::optional<SessionRecord>> session(const QString& uuid) const;
    QFuture<QList<SessionRecord>> sessionsSince(const QDateTime& since) const;
    QFuture<void> saveSession(const SessionRecord& session) const;
    QFuture<QList<Credit>> credits(const std::optional<QString>& khatmaUuid = std::nullopt) const;
    QFuture<void> saveCredit(const Credit& credit) const;
    QFuture<QHash<QString, qint64>> sessionSeconds() const;

    QFuture<Ledger> ledgerOf(const Khatmah& plan, const QuranIndex& index) const;
    QFuture<void> saveCache(const Ledger& ledger) const;
    QFuture<Ledger> refreshCache(const Khatmah& plan, const QuranIndex& index) const;
    QFuture<void> rebuildCache(const QuranIndex& index) const;
    QFuture<int> migrateLegacy(const QuranIndex& index, PageMapLookup pageMaps) const;

private:
    const UserDatabase* db_;
};

}  // namespace norvex
