/*
 * Turns readings into stored sessions and credits and keeps the plans' flags, pauses, completions
 * and caches in step with them. A typical operation captures the shared parts and one clock time
 * when it is called, then runs a lambda on the database worker. The member steps ending in `On`
 * work on the connection they are given and open no transaction themselves, so an operation can
 * chain several within its own. The engine decides what a plan becomes; the steps here write the
 * result. Credits have to be stored before `settleOn` runs, because it judges completion by the
 * ledger it gets when it refreshes the plan's cache.
 */
#include "features/khatma/data/khatmah_book.h"

#include "core/db/user/user_defaults.h"
#include "features/khatma/domain/recovery.h"

namespace norvex {

using namespace khatmah_store;

KhatmahBook::KhatmahBook(const UserDatabase& database, QuranIndex index, int dayStartHour,
                         std::function<QString()> newUuid)
    : store_(database) {
    // An empty function is replaced before the parts are built, so the engine and the manual
    // sessions draw uuids from the same source. The `norvex::` qualifier is needed because the
    // parameter hides the function of the same name.
    if (!newUuid) newUuid = [] { return norvex::newUuid(); };
    auto parts = std::make_shared<Parts>(Parts{.index = index,
                                               .engine = KhatmahEngine(index, newUuid),
                                               .planner = Planner(index),
                                               .dayStartHour = dayStartHour,
                                               .newUuid = newUuid});
    d_ = std::move(parts);
}

// With a day-start hour of 3, 02:30 on 10 May belongs to 9 May and 03:00 to 10 May.
Day KhatmahBook::dayOf(const QDateTime& moment) const {
    return d_->dayOf(moment);
}

// ----- worker-side steps shared by several operations -----

void KhatmahBook::Parts::normalizeAllOn(sql::SqliteConnection& c, const QDateTime& now) const {
    // Whatever plan the engine hands back is written without comparing it to its row, unlike in
    // `setPrimaryOn`.
    for (const Khatmah& plan : engine.normalize(khatmahsOn(c))) saveOn(c, plan, false, now);
}

void KhatmahBook::Parts::setPrimaryOn(sql::SqliteConnection& c, const QString& uuid, const QDateTime& now) const {
    const QList<Khatmah> plans = khatmahsOn(c);
    const QList<Khatmah> flagged = engine.setPrimary(plans, uuid);
    // The two lists are compared by position, so this relies on the engine returning the plans in
    // the order it got them. Only plans whose primary flag or counting mode differs are written;
    // the others cause no save.
    for (qsizetype i = 0; i < flagged.size() && i < plans.size(); ++i)
        if (flagged[i].isPrimary != plans[i].isPrimary || flagged[i].counting != plans[i].counting)
            saveOn(c, flagged[i], false, now);
}

// Stores what one session gives one plan. `at` is the moment of the reading and sets the credit's
// day, while `now` is only the time of writing. The cache is not refreshed and completion is not
// checked here; `settleOn` does both.
void KhatmahBook::Parts::creditOn(sql::SqliteConnection& c, const QString& sessionUuid, const Attribution& attribution,
                                  const QDateTime& at, const QDateTime& now) const {
    IntervalSet ranges = attribution.ranges;
    double weight = attribution.weight;
    for (const Credit& stored : creditsOn(c, attribution.khatmaUuid)) {
        if (stored.sessionUuid != sessionUuid) continue;
        // A second reading of one session extends its live credit; an undone or declined one is
        // replaced.
        if (!stored.undone && stored.decidedBy != DecidedBy::declined) {
            // Ranges are united but weights are added: verses 1-10 with weight 10, extended by
            // 8-15 with weight 5, become 1-15 with weight 15. The sum holds only if the
            // attribution's weight leaves out what the plan had already read.
            ranges = stored.ranges.unionWith(attribution.ranges);
            weight = stored.newWeight + attribution.weight;
        }
        // The first credit of this session ends the search even when it was undone or declined;
        // the attribution's own ranges and weight then stand alone.
        break;
    }
    saveCreditOn(c,
                 Credit{.sessionUuid = sessionUuid,
                        .khatmaUuid = attribution.khatmaUuid,
                        .ranges = ranges,
                        .newWeight = weight,
                        .decidedBy = attribution.decidedBy.value_or(DecidedBy::automatic),
                        .undone = false,
                        .day = dayOf(at),
                        .at = at},
                 now);
}

// Run this after the credits are written and in the same transaction, so that the plan, its cache
// and its completion change together.
BookChange KhatmahBook::Parts::settleOn(sql::SqliteConnection& c, const QList<Khatmah>& plans,
                                        const QDateTime& now) const {
    // One entry per plan: the last object given for a uuid, where the uuid is first met.
    QList<Khatmah> unique;
    // Maps a uuid to its place in `unique`: A1, B, A2 becomes A2, B. A plan listed twice would
    // otherwise be completed twice and could be restarted twice.
    QHash<QString, qsizetype> at;
    for (const Khatmah& plan : plans) {
        const auto found = at.constFind(plan.uuid);
        if (found == at.cend()) {
            at.insert(plan.uuid, unique.size());
            unique.append(plan);
        } else {
            unique[*found] = plan;
        }
    }
    BookChange change;
    const Day today = dayOf(now);
    for (const Khatmah& plan : unique) {
        // The cache is refreshed for every plan given, including one that is not active or not
        // fully read; only the completion below is skipped for those.
        const Ledger ledger = refreshCacheOn(c, plan, index, now);
        if (!ledger.read().covers(plan.rangeStart, plan.rangeEnd) || plan.status != KhatmahStatus::active) continue;
        const Completion completion = engine.complete(plan, now, today);
        saveOn(c, completion.completed, false, now);
        change.completed.append(completion.completed);
        if (completion.next) {
            const Khatmah stored = createOn(c, *completion.next, now);
            change.restarted.append(stored);
            // The follower gets its cache here because it is not part of the list being walked.
            // For the same reason it is not itself checked for completion in this call.
            refreshCacheOn(c, stored, index, now);
        }
    }
    // Completing and restarting can change which plans are open, so the flags are put in order
    // once, after the whole loop. The plans in `change` are the objects from before this step;
    // flags altered here are not copied into them.
    if (!change.completed.isEmpty()) normalizeAllOn(c, now);
    return change;
}

// ----- reading -----

QFuture<std::optional<Khatmah>> KhatmahBook::primary() const {
    // When no open plan carries the flag, the first open one stands in for it; nothing is written
    // to make that permanent.
    return store_.database().run([](sql::SqliteConnection& c) -> std::optional<Khatmah> {
        const QList<Khatmah> open = khatmahsOn(c, true);
        for (const Khatmah& plan : open)
            if (plan.isPrimary) return plan;
        if (open.isEmpty()) return std::nullopt;
        return open.first();
    });
}

QFuture<Ledger> KhatmahBook::ledgerOf(const Khatmah& plan) const {
    return store_.ledgerOf(plan, d_->index);
}

QFuture<std::optional<KhatmaStatus>> KhatmahBook::statusOf(const Day& day, MushafEdition edition,
                                                           const EditionPageMap& pageMap,
                                                           const std::optional<Khatmah>& khatmah) const {
    return store_.database().run(
        [d = d_, day, edition, pageMap, khatmah](sql::SqliteConnection& c) -> std::optional<KhatmaStatus> {
            // A plan passed in is used as it is; the lookup runs only without one and follows the
            // same rule as `primary`.
            std::optional<Khatmah> plan = khatmah;
            if (!plan) {
                const QList<Khatmah> open = khatmahsOn(c, true);
                for (const Khatmah& candidate : open)
                    if (candidate.isPrimary) {
                        plan = candidate;
                        break;
                    }
                if (!plan && !open.isEmpty()) plan = open.first();
            }
            if (!plan) return std::nullopt;
            // A plan object can outlive its row, so the row is looked up by uuid even when the
            // caller supplied the plan.
            const std::optional<KhatmaRow> row = rowOfOn(c, plan->uuid);
            if (!row) return std::nullopt;
            const Ledger ledger = ledgerOfOn(c, *plan, d->index);
            return KhatmaStatus::assemble(*row, *plan, ledger, edition, pageMap, day, d->engine, Recovery(d->planner));
        });
}

// ----- plan changes -----

QFuture<Khatmah> KhatmahBook::create(const Khatmah& plan) const {
    // The time is taken when `create` is called, not when the worker reaches the task, so waiting
    // in the queue does not shift it and all the writes share it.
    return store_.database().transaction([d = d_, plan, now = store_.database().now()](sql::SqliteConnection& c) {
        const Khatmah stored = createOn(c, plan, now);
        // A plan created as primary has to take the flag from the one that held it; otherwise the
        // engine only puts the existing flags in order.
        if (plan.isPrimary)
            d->setPrimaryOn(c, stored.uuid, now);
        else
            d->normalizeAllOn(c, now);
        refreshCacheOn(c, stored, d->index, now);
        // Read again because the flag step may have changed the row since `stored` was returned.
        // The throw makes the transaction fail, so the new plan does not stay behind.
        const std::optional<Khatmah> found = byUuidOn(c, stored.uuid);
        if (!found) throw StateError(QStringLiteral("khatma: the created plan was not found again"));
        return *found;
    });
}

// Writes this plan alone: no normalizing follows, so the flags of the other plans stay as they
// are.
QFuture<void> KhatmahBook::save(const Khatmah& plan) const {
    return store_.save(plan, false);
}

QFuture<void> KhatmahBook::normalizeAll() const {
    return store_.database().transaction(
        [d = d_, now = store_.database().now()](sql::SqliteConnection& c) { d->normalizeAllOn(c, now); });
}

QFuture<void> KhatmahBook::cancel(const QString& uuid) const {
    return store_.database().transaction([d = d_, uuid, now = store_.database().now()](sql::SqliteConnection& c) {
        const std::optional<Khatmah> plan = byUuidOn(c, uuid);
        if (!plan) return;
        // The primary flag is cleared together with the status, so the normalizing that follows
        // can give it to a plan that is still open. An unknown uuid changes nothing.
        saveOn(c, plan->copyWith({.isPrimary = false, .status = KhatmahStatus::cancelled}), true, now);
        d->normalizeAllOn(c, now);
    });
}

QFuture<void> KhatmahBook::pause(const QString& uuid) const {
    return store_.database().transaction([d = d_, uuid, now = store_.database().now()](sql::SqliteConnection& c) {
        const std::optional<Khatmah> plan = byUuidOn(c, uuid);
        // Pausing a plan that is already paused does nothing, so no second open pause is added.
        if (!plan || plan->status != KhatmahStatus::active) return;
        // The same reading day goes to the engine and to the pause row, so the two agree even when
        // the pause falls between midnight and the day-start hour.
        const Day today = d->dayOf(now);
        saveOn(c, d->engine.pause(*plan, today), false, now);
        openPauseOn(c, uuid, today, now);
    });
}

QFuture<void> KhatmahBook::resume(const QString& uuid) const {
    return store_.database().transaction([d = d_, uuid, now = store_.database().now()](sql::SqliteConnection& c) {
        const std::optional<Khatmah> plan = byUuidOn(c, uuid);
        if (!plan || plan->status != KhatmahStatus::paused) return;
        const Day today = d->dayOf(now);
        const Khatmah resumed = d->engine.resume(*plan, today);
        saveOn(c, resumed, false, now);
        // A shorter pause list shows that the engine removed the pause instead of closing it.
        // Paused and resumed on 10 May, it would otherwise end on 9 May.
        if (resumed.pauses.size() < plan->pauses.size()) {
            // Resumed on the day it was paused: the pause never took a day, so its row goes
            // rather than ending the day before it began.
            dropOpenPauseOn(c, uuid, now);
            return;
        }
        // A pause ends on its last paused day, since the day of resuming counts again: resumed on
        // 14 May, the fallback is 13 May. The loop prefers the end the engine set on the latest
        // closed pause, so the row matches the plan.
        Day end = today.add(-1);
        for (qsizetype i = resumed.pauses.size() - 1; i >= 0; --i)
            if (resumed.pauses[i].to) {
                end = *resumed.pauses[i].to;
                break;
            }
        closePauseOn(c, uuid, end, now);
    });
}

QFuture<void> KhatmahBook::setPrimary(const QString& uuid) const {
    return store_.database().transaction(
        [d = d_, uuid, now = store_.database().now()](sql::SqliteConnection& c) { d->setPrimaryOn(c, uuid, now); });
}

// ----- crediting -----

QFuture<BookChange> KhatmahBook::recordSession(const QDateTime& at, const std::optional<QString>& edition,
                                               EntryPoint entry, const QString& mode, const QString& sessionUuid,
                                               SessionSource source, const IntervalSet& ranges) const {
    // An empty reading stores no session and starts no worker task.
    if (ranges.isEmpty()) return QtFuture::makeReadyFuture(BookChange{});
    return store_.database().run([d = d_, at, edition, entry, mode, sessionUuid, source, ranges,
                                  now = store_.database().now()](sql::SqliteConnection& c) {
        // The session first, in its own transaction: the reading is kept even if crediting fails.
        SessionRecord merged;
        c.transaction([&] {
            const std::optional<SessionRecord> stored = sessionOn(c, sessionUuid);
            // A repeated uuid extends its session: begun at 20:00 and recorded again at 20:15, it
            // runs from 20:00 to 20:15, and a late record for 20:10 does not shorten it. Source,
            // entry point and mode stay those of the first record; the edition is filled in only
            // if it was missing.
            merged = SessionRecord{.uuid = sessionUuid,
                                   .startedAt = stored ? stored->startedAt : at,
                                   .endedAt = stored ? std::max(at, stored->endedAt) : at,
                                   .ranges = stored ? stored->ranges.unionWith(ranges) : ranges,
                                   .activeSeconds = stored ? stored->activeSeconds : std::nullopt,
                                   .pages = stored ? stored->pages : 0,
                                   .source = stored ? stored->source : source,
                                   .entryPoint = stored ? stored->entryPoint : entry,
                                   .mode = stored ? stored->mode : mode,
                                   .edition = stored && stored->edition ? stored->edition : edition};
            saveSessionOn(c, merged, now);
        });
        BookChange change;
        c.transaction([&] {
            const QList<Khatmah> open = khatmahsOn(c, true);
            QHash<QString, IntervalSet> read;
            // These ledgers are read before any credit of this reading is written, so attribution
            // compares the reading with what each plan had before it.
            for (const Khatmah& plan : open) read.insert(plan.uuid, ledgerOfOn(c, plan, d->index).read());
            QList<Khatmah> touched;
            // Only the new `ranges` are attributed, not the merged session's; `creditOn` joins
            // them to the session's earlier live credit.
            for (const Attribution& attribution :
                 d->engine.attribute(ranges, open, [&](const Khatmah& plan) { return read.value(plan.uuid); })) {
                if (!attribution.decidedBy) continue;  // offered later as a pending credit
                // The credit is dated by the session's start. With a day-start hour of 3, a
                // session begun at 02:50 and continued at 03:10 stays on the earlier day.
                d->creditOn(c, sessionUuid, attribution, merged.startedAt, now);
                for (const Khatmah& plan : open)
                    if (plan.uuid == attribution.khatmaUuid) touched.append(plan);
            }
            change = d->settleOn(c, touched, now);
        });
        return change;
    });
}

QFuture<void> KhatmahBook::credit(const QString& sessionUuid, const Attribution& attribution,
                                  const QDateTime& at) const {
    // Completion is not checked here; passing the plan to `settle` does that and refreshes its
    // cache.
    return store_.database().transaction(
        [d = d_, sessionUuid, attribution, at, now = store_.database().now()](sql::SqliteConnection& c) {
            d->creditOn(c, sessionUuid, attribution, at, now);
        });
}

QFuture<BookChange> KhatmahBook::settle(const QList<Khatmah>& plans) const {
    return store_.database().transaction([d = d_, plans, now = store_.database().now()](sql::SqliteConnection& c) {
        return d->settleOn(c, plans, now);
    });
}

QFuture<BookChange> KhatmahBook::creditManual(const Khatmah& plan, const IntervalSet& ranges) const {
    return store_.database().transaction(
        [d = d_, plan, ranges, now = store_.database().now()](sql::SqliteConnection& c) {
            const std::optional<Attribution> attribution =
                d->engine.manualAttribution(ranges, plan, ledgerOfOn(c, plan, d->index).read());
            // Without an attribution nothing is written, not even the manual session. Otherwise
            // the session gets a new uuid, so `creditOn` has no earlier credit to extend.
            if (!attribution) return BookChange{};
            const QString session = d->newUuid();
            saveSessionOn(c, SessionRecord::manual(session, now, ranges), now);
            d->creditOn(c, session, *attribution, now, now);
            return d->settleOn(c, {plan}, now);
        });
}

// ----- pending credits -----

QFuture<QList<PendingCredit>> KhatmahBook::pendingCredits() const {
    // Nothing is written; the transaction lets the plans, ledgers, sessions and credits be read
    // from one state.
    return store_.database().transaction([d = d_](sql::SqliteConnection& c) {
        QList<Khatmah> asking;
        for (const Khatmah& plan : khatmahsOn(c, true))
            if (plan.status == KhatmahStatus::active && plan.counting == CountingMode::ask) asking.append(plan);
        if (asking.isEmpty()) return QList<PendingCredit>();
        QDateTime since;
        QHash<QString, IntervalSet> read;
        for (const Khatmah& plan : asking) {
            const QDateTime created = plan.createdAt.value_or(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime));
            // The oldest plan sets the limit: with plans created on 20 February and 5 March,
            // sessions from 20 February on are loaded. The list can therefore hold sessions older
            // than the later plan.
            if (!since.isValid() || created < since) since = created;
            read.insert(plan.uuid, ledgerOfOn(c, plan, d->index).read());
        }
        QList<PendingSessionEntry> entries;
        for (const SessionRecord& session : sessionsSinceOn(c, since))
            entries.append({.day = d->dayOf(session.startedAt),
                            .manual = session.source == SessionSource::manual,
                            .ranges = session.ranges,
                            .start = session.startedAt,
                            .uuid = session.uuid});
        QSet<CreditPair> credited;
        // Undone and declined credits are included too, so any pair that was ever decided is
        // reported as such.
        for (const Credit& stored : creditsOn(c)) credited.insert({stored.sessionUuid, stored.khatmaUuid});
        return pendingCreditsOf(asking, read, entries, credited);
    });
}

QFuture<BookChange> KhatmahBook::acceptPending(const PendingCredit& pending) const {
    return store_.database().transaction([d = d_, pending, now = store_.database().now()](sql::SqliteConnection& c) {
        const std::optional<Khatmah> plan = byUuidOn(c, pending.khatmaUuid);
        if (!plan) return BookChange{};
        // The plan may have advanced since the offer was made: offered 1-20 with 1-12 read
        // meanwhile, it is credited 13-20. If nothing is left, an empty credit of no weight is
        // still stored and marks the pair as decided.
        const IntervalSet share = pending.ranges.minus(ledgerOfOn(c, *plan, d->index).read());
        saveCreditOn(c,
                     Credit{.sessionUuid = pending.sessionUuid,
                            .khatmaUuid = pending.khatmaUuid,
                            .ranges = share,
                            .newWeight = share.weight(d->index.weightFunction()),
                            .decidedBy = DecidedBy::userAccepted,
                            .undone = false,
                            .day = pending.day,
                            .at = pending.at},
                     now);
        // An accepted share can be the last part missing, so the plan may complete and restart
        // here.
        return d->settleOn(c, {*plan}, now);
    });
}

// The refusal is kept as a credit of no weight, which puts the pair among the decided ones in
// `pendingCredits`. It adds no progress, so nothing is settled.
QFuture<void> KhatmahBook::declinePending(const PendingCredit& pending) const {
    return store_.saveCredit(Credit{.sessionUuid = pending.sessionUuid,
                                    .khatmaUuid = pending.khatmaUuid,
                                    .ranges = pending.ranges,
                                    .newWeight = 0.0,
                                    .decidedBy = DecidedBy::declined,
                                    .undone = false,
                                    .day = pending.day,
                                    .at = pending.at});
}

// ----- sessions and preparation -----

QFuture<void> KhatmahBook::mergeSession(const SessionRecord& session) const {
    return store_.database().transaction([session, now = store_.database().now()](sql::SqliteConnection& c) {
        const std::optional<SessionRecord> stored = sessionOn(c, session.uuid);
        SessionRecord merged = session;
        // The incoming record wins for the times, active seconds, pages and mode, while ranges are
        // united and the source and entry point stay as stored. Its edition also wins when it has
        // one, the reverse of `recordSession`. No plan is credited.
        if (stored) {
            merged.ranges = stored->ranges.unionWith(session.ranges);
            merged.source = stored->source;
            merged.entryPoint = stored->entryPoint;
            if (!session.edition) merged.edition = stored->edition;
        }
        saveSessionOn(c, merged, now);
    });
}

QFuture<void> KhatmahBook::migrateAndNormalize(PageMapLookup pageMaps, bool rebuildNow) const {
    return store_.database().run(
        [d = d_, pageMaps = std::move(pageMaps), rebuildNow, now = store_.database().now()](sql::SqliteConnection& c) {
            // The order matters: normalizing has to see the migrated plans, and the rebuild comes
            // last so the cache reflects both steps. They do not share one transaction, so a
            // failed rebuild leaves the normalized plans in place.
            migrateLegacyOn(c, d->index, pageMaps, now, d->newUuid);
            c.transaction([&] { d->normalizeAllOn(c, now); });
            if (rebuildNow) rebuildCacheOn(c, d->index, now);
        });
}

}  // namespace norvex
