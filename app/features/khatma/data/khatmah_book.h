#pragma once

// The plans' façade for the plan service and providers: it turns a reading into a stored session
// and credits for the plans that count it, completes fully read plans and stores the plan that
// follows one restarting by itself, keeps exactly one open plan primary, and pauses, resumes and
// cancels plans. It keeps no state between calls.
//
// Each operation that changes plans runs as one task on the database's worker in one
// transaction, so a failure anywhere leaves none of its rows or outbox entries behind. Recording
// a reading is the exception by intent: the session is committed first, so the reading is kept
// even when crediting it fails.

#include "core/settings/settings_enums.h"
#include "features/khatma/data/khatmah_store.h"
#include "features/khatma/domain/attribution.h"
#include "features/khatma/domain/khatma_status.h"
#include "features/khatma/domain/khatmah_engine.h"
#include "features/khatma/domain/pending_credit.h"
#include "features/khatma/domain/planner.h"

#include <QFuture>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

class KhatmahBook {
public:
    // `newUuid` names new sessions and restarted plans (random version 4 UUIDs by default); the
    // current time is the database's clock.
    KhatmahBook(const UserDatabase& database, QuranIndex index, int dayStartHour,
                std::function<QString()> newUuid = {});

    const KhatmahStore& store() const { return store_; }
    const QuranIndex& index() const { return d_->index; }
    const KhatmahEngine& engine() const { return d_->engine; }
    const Planner& planner() const { return d_->planner; }
    int dayStartHour() const { return d_->dayStartHour; }

    // The reading day of a moment: its calendar day, or the day before before the day-start hour.
    Day dayOf(const QDateTime& moment) const;

    QFuture<std::optional<Khatmah>> primary() const;
    QFuture<Ledger> ledgerOf(const Khatmah& plan) const;
    // The status of `khatmah` (the primary plan when none) on `day` in `edition`; none without a
    // plan or a stored row for it.
    QFuture<std::optional<KhatmaStatus>> statusOf(const Day& day, MushafEdition edition, const EditionPageMap& pageMap,
                                                  const std::optional<Khatmah>& khatmah = std::nullopt) const;

    QFuture<Khatmah> create(const Khatmah& plan) const;
    QFuture<void> save(const Khatmah& plan) const;
    QFuture<void> normalizeAll() const;
    QFuture<void> cancel(const QString& uuid) const;
    QFuture<void> pause(const QString& uuid) const;
    QFuture<void> resume(const QString& uuid) const;
    QFuture<void> setPrimary(const QString& uuid) const;

    QFuture<BookChange> recordSession(const QDateTime& at, const std::optional<QString>& edition, EntryPoint entry,
                                      const QString& mode, const QString& sessionUuid, SessionSource source,
                                      const IntervalSet& ranges) const;
    QFuture<void> credit(const QString& sessionUuid, const Attribution& attribution, const QDateTime& at) const;
    QFuture<BookChange> settle(const QList<Khatmah>& plans) const;
    QFuture<BookChange> creditManual(const Khatmah& plan, const IntervalSet& ranges) const;

    QFuture<QList<PendingCredit>> pendingCredits() const;
    QFuture<BookChange> acceptPending(const PendingCredit& pending) const;
    QFuture<void> declinePending(const PendingCredit& pending) const;

    QFuture<void> mergeSession(const SessionRecord& session) const;
    QFuture<void> migrateAndNormalize(PageMapLookup pageMaps, bool rebuildNow) const;

private:
    // What the worker tasks need; shared so that a task never outlives what it reads.
    struct Parts {
        QuranIndex index;
        KhatmahEngine engine;
        Planner planner;
        int dayStartHour = 3;
        std::function<QString()> newUuid;

        Day dayOf(const QDateTime& moment) const { return Day::readingDayOf(moment, dayStartHour); }
        void normalizeAllOn(sql::SqliteConnection& c, const QDateTime& now) const;
        void setPrimaryOn(sql::SqliteConnection& c, const QString& uuid, const QDateTime& now) const;
        void creditOn(sql::SqliteConnection& c, const QString& sessionUuid, const Attribution& attribution,
                      const QDateTime& at, const QDateTime& now) const;
        BookChange settleOn(sql::SqliteConnection& c, const QList<Khatmah>& plans, const QDateTime& now) const;
    };

    KhatmahStore store_;
    std::shared_ptr<const Parts> d_;
};

}  // namespace norvex
