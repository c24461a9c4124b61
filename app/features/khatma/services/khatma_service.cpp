/*
 * Records reading, listening and hand-made credits in the khatma book, edits plans and answers
 * with their statuses. Plan edits, credits and session merges take turns in queue_, so a step
 * already running there must use unqueued helpers such as markReadNow, statusOf or book; waiting
 * for a method that enqueues would make it wait for itself. Credits end in published, which
 * announces completions before it refreshes. Heard verses pass through a second queue first, where
 * they are resolved to verse ranges, and the listening counter's callbacks then feed the main
 * queue.
 */
#include "features/khatma/services/khatma_service.h"

#include "core/async/future_utils.h"
#include "core/async/shared_future.h"
#include "core/async/then_on.h"

#include "core/db/user/user_defaults.h"
#include "core/settings/settings_controller.h"
#include "features/khatma/data/plan_statuses.h"
#include "features/khatma/services/khatma_texts.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QHash>
#include <QTimer>

namespace norvex {

namespace {

// True when a finished void future failed or was cancelled.
bool failed(const QFuture<void>& finished) {
    // Waiting on a finished future does not block, but it rethrows a stored exception, which the
    // catch turns into true. The copy shares the same state and is needed because the parameter is
    // const.
    try {
        QFuture<void> copy = finished;
        copy.waitForFinished();
        return copy.isCanceled();
    } catch (...) {
        return true;
    }
}

}  // namespace

// Carries the reminder limit text in both languages, so whoever shows the error needs no lookup of
// its own.
KhatmaLimitException::KhatmaLimitException()
    : UserFacingError(khatma_texts::reminderLimit.arabic(), khatma_texts::reminderLimit.english()) {}

KhatmaService::KhatmaService(ProviderContainer& container) : container_(&container) {}
KhatmaService::KhatmaService() = default;
KhatmaService::~KhatmaService() = default;

// The reference points into the provider's state, so continuations that run later should read the
// setting again or copy the value rather than keep it.
const AppSettings& KhatmaService::settings() const {
    return container_->read(settingsProvider).state();
}

MushafEdition KhatmaService::currentEdition() const {
    return container_->read(editionProvider);
}

// The time comes from the user database's clock, the same one that stamps new plans and drives the
// listening counter. The day start hour from the settings takes part, so the result can differ
// from the calendar date.
Day KhatmaService::today() const {
    return TodayNotifier::compute(container_->read(userDatabaseProvider).now(), int(settings().dayStartHour));
}

const AppLocalizations& KhatmaService::localizations() const {
    return lookupAppLocalizations(resolveLanguageSetting(settings().language, systemPreferredLocales()));
}

QFuture<KhatmahBook> KhatmaService::book() {
    return whenReady(container_->read(khatmahBookProvider), this);
}

KhatmahStore KhatmaService::store() const {
    return container_->read(khatmahStoreProvider);
}

// An empty result means the edition has no page map; callers decide whether to fall back, as
// currentPageMap does, or to give up, as versesOfPage does.
QFuture<std::optional<EditionPageMap>> KhatmaService::pageMapOf(MushafEdition edition) {
    return whenReady(container_->read(editionPagesProvider({edition})), this);
}

QFuture<EditionPageMap> KhatmaService::currentPageMap(const KhatmahBook& book) {
    // Copied by value before the wait, because the book reference may be gone when the map
    // arrives.
    const EditionPageMap fallback = book.index().madina1441();
    return pageMapOf(currentEdition()) |
           thenOn(this, [fallback](const std::optional<EditionPageMap>& map) { return map.value_or(fallback); });
}

// --- Caches ---

QFuture<void> KhatmaService::ensureCaches(const KhatmahBook& book) {
    // Three states are told apart: ready, running and not started. Callers that come while a
    // preparation runs share its future, so the migration is not started twice.
    if (cachesReady_) return readyFuture();
    if (!cachesFuture_) {
        const QFuture<void> running = rebuildCaches(book);
        cachesFuture_ = running;
        // The watcher is parented to the service and deletes itself once it has reported, so it
        // outlives neither the service nor its one use.
        auto* watcher = new QFutureWatcher<void>(this);
        connect(watcher, &QFutureWatcherBase::finished, watcher, [this, watcher] {
            watcher->deleteLater();
            // A failed preparation is tried again by the next caller.
            if (failed(watcher->future())) cachesFuture_.reset();
        });
        watcher->setFuture(running);
    }
    return whenReady(*cachesFuture_, this);
}

// Loads the page maps of the editions in use, then lets the book migrate and normalise its rows
// with them. With rebuildNow the flag goes on to the book and no later rebuild is scheduled;
// without it the coverage rebuild is put off to the event loop.
QFuture<void> KhatmaService::rebuildCaches(const KhatmahBook& book, bool rebuildNow) {
    // Every edition any plan row names, however the row reads otherwise.
    QFuture<QStringList> names = book.store().database().run([](sql::SqliteConnection& c) {
        QStringList found;
        // DISTINCT keeps the work to one map per edition name however many plans share it. Rows
        // without a name are left out.
        for (const sql::ResultRow& row : c.select(QStringLiteral("SELECT DISTINCT edition FROM khatma")))
            if (const auto name = row.optionalText(u"edition")) found.append(*name);
        return found;
    });
    return ((names | thenOn(this,
                            [this](const QStringList& editions) {
                                // Keyed by the name exactly as the row spells it. An unknown name
                                // is loaded as the Madina edition but stored under its own
                                // spelling, so the lookup by row text during migration still finds
                                // a map.
                                auto maps = std::make_shared<QHash<QString, std::optional<EditionPageMap>>>();
                                FutureGather gather(this);
                                for (const QString& name : editions)
                                    gather.add(pageMapOf(fromName<MushafEdition>(name, MushafEdition::madina1441)),
                                               [maps, name](const std::optional<EditionPageMap>& map) {
                                                   maps->insert(name, map);
                                               });
                                // Hands on the filled table only when the gathered maps are in,
                                // since the migration below looks names up without waiting. A name
                                // that is not in the table reads as no map.
                                return gather.finish([maps] { return maps; });
                            }))
                .unwrap() |
            thenOn(this,
                   [book, rebuildNow](const std::shared_ptr<QHash<QString, std::optional<EditionPageMap>>>& maps) {
                       return book.migrateAndNormalize(
                           [maps](const QString& edition) { return maps->value(edition, std::nullopt); }, rebuildNow);
                   }))
               .unwrap() |
           thenOn(this, [this, book, rebuildNow] {
               // Set once the migration is done and before the coverage rebuild, so callers do not
               // wait for that rebuild. Its failure is only logged and does not make the caches
               // unready again.
               cachesReady_ = true;
               cachesFuture_.reset();
               if (rebuildNow) return;
               // After the first frame: the window is drawn before the coverage is rebuilt.
               QTimer::singleShot(0, this, [book] {
                   (void)book.store().rebuildCache(book.index()).onFailed([](const std::exception& e) {
                       qWarning().noquote() << "khatma caches: " + QString::fromUtf8(e.what());
                   });
               });
           });
}

// Runs in the queue so that no queued credit or plan edit works on half-restored caches. The
// providers are invalidated last, after the rebuild, so that what they load next rests on the
// rebuilt data.
QFuture<void> KhatmaService::afterRestore() {
    return queue_.enqueue([this] {
        // A preparation already under way is waited for first. Otherwise it could finish later and
        // mark the caches ready on the strength of the data from before the restore. Its failure
        // does not matter, as everything is rebuilt anyway.
        QFuture<void> pending = cachesFuture_ ? whenReady(*cachesFuture_, this) : readyFuture();
        return (pending | onFailedOn(this, [](const std::exception&) {}) |
                thenOn(this,
                       [this] {
                           cachesReady_ = false;
                           cachesFuture_.reset();
                           return (book() |
                                   thenOn(this, [this](const KhatmahBook& b) { return rebuildCaches(b, true); }))
                               .unwrap();
                       }))
                   .unwrap() |
               thenOn(this, [this] {
                   for (const RestoreTarget& target : afterRestoreProviders()) target.invalidate(*container_);
               });
    });
}

// --- Statuses ---

QFuture<QList<KhatmaStatus>> KhatmaService::statuses() {
    return prepared([this](const KhatmahBook& b) {
        // Edition and day are taken once, before the first wait, so the plans in one answer are
        // judged by the same day and edition even if midnight or a settings change falls in
        // between.
        const MushafEdition edition = currentEdition();
        const Day day = today();
        return (currentPageMap(b) |
                thenOn(this,
                       [b, edition, day](const EditionPageMap& map) { return openPlanStatuses(b, day, edition, map); }))
            .unwrap();
    });
}

QFuture<std::optional<KhatmaStatus>> KhatmaService::statusOf(const QString& uuid) {
    return prepared([this, uuid](const KhatmahBook& b) {
        const MushafEdition edition = currentEdition();
        const Day day = today();
        return (currentPageMap(b) |
                thenOn(this,
                       [this, b, uuid, edition, day](const EditionPageMap& map) {
                           return (b.store().byUuid(uuid) |
                                   thenOn(this,
                                          [b, edition, day, map](const std::optional<Khatmah>& plan) {
                                              // A plan that is gone or no longer open yields an
                                              // empty status, not an error. confirmWird relies on
                                              // this to do nothing for such a plan.
                                              if (!plan || !plan->isOpen())
                                                  return readyFuture(std::optional<KhatmaStatus>());
                                              return b.statusOf(day, edition, map, plan);
                                          }))
                               .unwrap();
                       }))
            .unwrap();
    });
}

// Names no plan to the book's statusOf, which leaves the choice of plan to the book.
QFuture<std::optional<KhatmaStatus>> KhatmaService::primaryStatus() {
    return prepared([this](const KhatmahBook& b) {
        const MushafEdition edition = currentEdition();
        const Day day = today();
        return (currentPageMap(b) |
                thenOn(this, [b, edition, day](const EditionPageMap& map) { return b.statusOf(day, edition, map); }))
            .unwrap();
    });
}

QFuture<void> KhatmaService::published(const BookChange& change, bool restartsToo) {
    // Completions are announced whatever the source, restarts alone only when the caller asks. A
    // change with one restarted plan and no completed one is announced after reading but not after
    // a credit by hand.
    const bool tell = !change.completed.isEmpty() || (restartsToo && !change.restarted.isEmpty());
    if (tell) container_->read(khatmahEventsProvider).set(change);
    // The refresh runs even when nothing was announced, since progress may have moved without
    // completing a plan.
    return refresh(change.completed);
}

// --- Reading ---

QFuture<void> KhatmaService::recordReading(const QString& sessionId, const IntervalSet& ranges, const QDateTime& time,
                                           SessionSource source, const std::optional<QString>& edition,
                                           EntryPoint entry, const QString& mode) {
    // Returns before entering the queue, so a page without known verses costs no database work.
    // recordPageRead depends on this when the edition has no map.
    if (ranges.isEmpty()) return readyFuture();
    // The arguments are captured by value because the step may run long after the caller's
    // references have ended.
    return queue_.enqueue([=, this] {
        return prepared([=, this](const KhatmahBook& b) {
            return (b.recordSession(time, edition, entry, mode, sessionId, source, ranges) |
                    thenOn(this, [this](const BookChange& change) { return published(change, true); }))
                .unwrap();
        });
    });
}

// Both a missing map and a page without verses give an empty set, so callers need only one test.
QFuture<IntervalSet> KhatmaService::versesOfPage(int page, MushafEdition edition) {
    return pageMapOf(edition) | thenOn(this, [page](const std::optional<EditionPageMap>& map) {
               if (!map) return IntervalSet();
               const auto span = map->pageVerseSpan(page);
               return span ? IntervalSet::range(span->from, span->to) : IntervalSet();
           });
}

// The page is turned into verses before the credit enters the queue. An unknown edition name is
// read with the Madina map, while the name recorded with the session stays as the credit gave it.
QFuture<void> KhatmaService::recordPageRead(const PageCredit& credit, EntryPoint entry) {
    const MushafEdition edition = fromName<MushafEdition>(credit.edition, MushafEdition::madina1441);
    return (versesOfPage(credit.page, edition) | thenOn(this,
                                                        [this, credit, entry](const IntervalSet& verses) {
                                                            return recordReading(credit.sessionUuid, verses, credit.at,
                                                                                 SessionSource::reader, credit.edition,
                                                                                 entry);
                                                        }))
        .unwrap();
}

// Source and entry point are overwritten, whatever the caller's record says. The record is only
// merged: no credit is published and no refresh follows, as the verses are credited separately by
// recordReading.
QFuture<void> KhatmaService::saveReaderSession(const SessionRecord& session, EntryPoint entry) {
    SessionRecord record = session;
    record.source = SessionSource::reader;
    record.entryPoint = entry;
    if (record.edition && record.edition->isEmpty()) record.edition = std::nullopt;
    return queue_.enqueue([this, record] {
        return (book() | thenOn(this, [record](const KhatmahBook& b) { return b.mergeSession(record); })).unwrap();
    });
}

// --- Credits by hand ---

QFuture<void> KhatmaService::markReadNow(const KhatmahBook& b, const QString& uuid, const IntervalSet& ranges) {
    return (b.store().byUuid(uuid) |
            thenOn(this,
                   [this, b, ranges](const std::optional<Khatmah>& plan) {
                       if (!plan) return readyFuture();
                       return (b.creditManual(*plan, ranges) |
                               thenOn(this, [this](const BookChange& change) { return published(change, false); }))
                           .unwrap();
                   }))
        .unwrap();
}

QFuture<void> KhatmaService::markRead(const QString& uuid, const IntervalSet& ranges) {
    return queue_.enqueue(
        [=, this] { return prepared([=, this](const KhatmahBook& b) { return markReadNow(b, uuid, ranges); }); });
}

// Without an id the primary plan is confirmed. The portion is worked out here, not passed in by
// the button that was tapped.
QFuture<void> KhatmaService::confirmWird(const std::optional<QString>& uuid) {
    return queue_.enqueue([=, this] {
        // Read inside the queue, after the steps ahead have finished, so reading that was still
        // waiting to be recorded is already counted in the portion.
        QFuture<std::optional<KhatmaStatus>> status = uuid ? statusOf(*uuid) : primaryStatus();
        return (status | thenOn(this,
                                [this](const std::optional<KhatmaStatus>& s) {
                                    if (!s || !s->wird()) return readyFuture();
                                    // Id and ranges are copied out because the status belongs to
                                    // this continuation and is gone when the book arrives.
                                    const QString plan = s->khatmah().uuid;
                                    const IntervalSet ranges = s->wird()->ranges;
                                    return (book() | thenOn(this,
                                                            [this, plan, ranges](const KhatmahBook& b) {
                                                                return markReadNow(b, plan, ranges);
                                                            }))
                                        .unwrap();
                                }))
            .unwrap();
    });
}

// Accepting is a credit, so it is published like one, with restarts alone left unannounced.
QFuture<void> KhatmaService::acceptPending(const PendingCredit& pending) {
    return queue_.enqueue([=, this] {
        return prepared([=, this](const KhatmahBook& b) {
            return (b.acceptPending(pending) |
                    thenOn(this, [this](const BookChange& change) { return published(change, false); }))
                .unwrap();
        });
    });
}

// Declining credits no verses, so there is nothing to publish and no refresh is run.
QFuture<void> KhatmaService::declinePending(const PendingCredit& pending) {
    return queue_.enqueue([=, this] {
        return (book() | thenOn(this, [pending](const KhatmahBook& b) { return b.declinePending(pending); })).unwrap();
    });
}

// --- Plans ---

namespace {

// Counts in the list it is given; an empty list gives 0 and so passes the limit test, which
// setReminderTime uses to skip the check.
qsizetype withReminders(const QList<Khatmah>& plans) {
    return std::count_if(plans.begin(), plans.end(), [](const Khatmah& k) { return k.reminderTime.has_value(); });
}

// The test is made before the new reminder is stored: with 19 in use one more is accepted and
// makes 20, with 20 in use the next is refused.
constexpr qsizetype kMaxReminders = 20;

}  // namespace

// The count and the insert share one queued step, so two plans created in quick succession cannot
// both take the last free reminder.
QFuture<Khatmah> KhatmaService::createKhatmah(const Khatmah& plan) {
    return queue_.enqueue([=, this] {
        return prepared([=, this](const KhatmahBook& b) {
            return (b.store().khatmahs(true) |
                    thenOn(this,
                           [this, b, plan](const QList<Khatmah>& open) {
                               // Thrown inside the continuation, the exception reaches the caller
                               // as a failed future, and nothing has been stored by then.
                               if (plan.reminderTime && withReminders(open) >= kMaxReminders)
                                   throw KhatmaLimitException();
                               // The caller's id and creation time are replaced. The first plan
                               // becomes primary even if the caller did not ask for it, so that
                               // there is a plan for the primary status to report.
                               const Khatmah copy =
                                   plan.copyWith({.uuid = newUuid(),
                                                  .isPrimary = plan.isPrimary || open.isEmpty(),
                                                  .createdAt = std::optional<QDateTime>(b.store().database().now())});
                               return (b.create(copy) | thenOn(this,
                                                               [this](const Khatmah& stored) {
                                                                   // The plan as stored is returned only after the
                                                                   // refresh, so a caller that opens it at once finds
                                                                   // the views up to date.
                                                                   return refresh() |
                                                                          thenOn(this, [stored] { return stored; });
                                                               }))
                                   .unwrap();
                           }))
                .unwrap();
        });
    });
}

QFuture<void> KhatmaService::setReminderTime(std::optional<int> minutes, const QString& uuid) {
    return queue_.enqueue([=, this] {
        return prepared([=, this](const KhatmahBook& b) {
            return (b.store().byUuid(uuid) |
                    thenOn(this,
                           [this, b, minutes](const std::optional<Khatmah>& plan) {
                               if (!plan) return readyFuture();
                               // Only a reminder that raises the count needs the check. Moving a
                               // reminder from 300 to 360 minutes, clearing one, or editing a plan
                               // that is not open leaves the list empty, so such edits succeed
                               // even with 20 in use.
                               const bool adds = minutes && !plan->reminderTime && plan->isOpen();
                               QFuture<QList<Khatmah>> open =
                                   adds ? b.store().khatmahs(true) : readyFuture(QList<Khatmah>());
                               const Khatmah changed = plan->copyWith({.reminderTime = std::optional<int>(minutes)});
                               return (open | thenOn(this,
                                                     [this, b, changed](const QList<Khatmah>& others) {
                                                         if (withReminders(others) >= kMaxReminders)
                                                             throw KhatmaLimitException();
                                                         return (b.save(changed) |
                                                                 thenOn(this, [this] { return refresh(); }))
                                                             .unwrap();
                                                     }))
                                   .unwrap();
                           }))
                .unwrap();
        });
    });
}

// The shared frame for plan edits: wait for the turn, get the book, run the step, then refresh.
// The step must not call a method of the service that enqueues.
QFuture<void> KhatmaService::queuedOnBook(std::function<QFuture<void>(const KhatmahBook&)> step) {
    return queue_.enqueue([this, step] {
        return prepared([this, step](const KhatmahBook& b) {
            return (step(b) | thenOn(this, [this] { return refresh(); })).unwrap();
        });
    });
}

QFuture<void> KhatmaService::saveKhatmah(const Khatmah& plan) {
    return queuedOnBook([plan](const KhatmahBook& b) { return b.save(plan); });
}

// Takes a member function of the book, so an edit that needs only an id is one line. The operation
// has to be const and return a void future, as the signature demands.
QFuture<void> KhatmaService::bookOperation(const QString& uuid,
                                           QFuture<void> (KhatmahBook::*operation)(const QString&) const) {
    return queuedOnBook([uuid, operation](const KhatmahBook& b) { return (b.*operation)(uuid); });
}

// Deleting is the book's cancel operation, so what happens to the plan's row and its credits is
// decided there.
QFuture<void> KhatmaService::deleteKhatmah(const QString& uuid) {
    return bookOperation(uuid, &KhatmahBook::cancel);
}
QFuture<void> KhatmaService::pauseKhatmah(const QString& uuid) {
    return bookOperation(uuid, &KhatmahBook::pause);
}
QFuture<void> KhatmaService::resumeKhatmah(const QString& uuid) {
    return bookOperation(uuid, &KhatmahBook::resume);
}
QFuture<void> KhatmaService::makePrimary(const QString& uuid) {
    return bookOperation(uuid, &KhatmahBook::setPrimary);
}

// Recomputes the plan from its current ledger and saves the result. It runs in the queue, so
// credits waiting ahead of it are in the ledger before the new schedule is worked out.
QFuture<void> KhatmaService::applyRecovery(RecoveryAction action, const QString& uuid) {
    return queue_.enqueue([=, this] {
        return prepared([=, this](const KhatmahBook& b) {
            // Fixed before the lookups, so the whole calculation uses one day.
            const Day day = today();
            return (b.store().byUuid(uuid) |
                    thenOn(
                        this,
                        [this, b, action, day](const std::optional<Khatmah>& plan) {
                            if (!plan) return readyFuture();
                            const Khatmah current = *plan;
                            return (b.ledgerOf(current) |
                                    thenOn(
                                        this,
                                        [this, b, action, day, current](const Ledger& ledger) {
                                            const Recovery recovery(b.planner());
                                            // Starts as the unchanged plan, so a value that
                                            // matches no case would save the plan as it was.
                                            Khatmah next = current;
                                            switch (action) {
                                                case RecoveryAction::today:
                                                    next = recovery.catchUpToday(current, ledger, day);
                                                    break;
                                                case RecoveryAction::gradually:
                                                    next = recovery.catchUpGradually(current, ledger, day);
                                                    break;
                                                case RecoveryAction::spread:
                                                    next = recovery.spread(current, ledger, day);
                                                    break;
                                                // Extending is done by replan, the one action whose
                                                // name differs from the method that carries it out.
                                                case RecoveryAction::extend:
                                                    next = recovery.replan(current, ledger, day);
                                                    break;
                                            }
                                            return (b.save(next) | thenOn(this, [this] { return refresh(); })).unwrap();
                                        }))
                                .unwrap();
                        }))
                .unwrap();
        });
    });
}

// --- Listening ---

ListeningCounter& KhatmaService::listening() {
    // Built on first use and then kept, so the verses and player states of one session meet in the
    // same counter. The callbacks capture the service, which owns the counter.
    if (!listening_) {
        const UserDatabase* database = &container_->read(userDatabaseProvider);
        // The first callback credits newly heard verses while the session is still running, the
        // second writes the session as a whole when it is reported. Both drop their errors, since
        // no caller is waiting for an answer.
        listening_ = std::make_unique<ListeningCounter>(
            [this](const QDateTime& at, const QString& id, const IntervalSet& fresh) {
                (void)(recordReading(id, fresh, at, SessionSource::audio, std::nullopt, EntryPoint::other,
                                     QStringLiteral("audio")) |
                       onFailedOn(this, [](const std::exception&) {}));
            },
            [this](const QString& id, const QDateTime& start, const QDateTime& end, const IntervalSet& heard) {
                // Active seconds are the span from start to end, kept from going negative: if the
                // clock is set back and the end lies 30 seconds before the start, 0 is stored.
                const SessionRecord record{.uuid = id,
                                           .startedAt = start,
                                           .endedAt = end,
                                           .ranges = heard,
                                           .activeSeconds = qMax<qint64>(0, start.secsTo(end)),
                                           .pages = 0,
                                           .source = SessionSource::audio,
                                           .entryPoint = EntryPoint::other,
                                           .mode = QStringLiteral("audio"),
                                           .edition = std::nullopt};
                // Queued behind the credits of the session, so it merges with the row they wrote.
                (void)(queue_.enqueue([this, record] {
                    return (book() | thenOn(this, [record](const KhatmahBook& b) { return b.mergeSession(record); }))
                        .unwrap();
                }) | onFailedOn(this, [](const std::exception&) {}));
            },
            [database] { return database->now(); }, &newUuid);
    }
    // Never null here, because the block above has filled it.
    return *listening_;
}

QFuture<void> KhatmaService::onPlayerState(bool playing) {
    // Behind the verses still being looked up, so a verse heard before a stop counts in its session.
    return listeningQueue_.enqueue([this, playing] {
        // An exception is caught here and not left to the queue, so the returned future still
        // completes normally for the player.
        try {
            listening().setPlaying(playing);
        } catch (const std::exception&) {
            // Bookkeeping never stops playback.
        }
        return readyFuture();
    });
}

// Turns a heard verse into Hafs-based verse ids. Hafs editions use the index directly; others
// number verses differently, so their riwaya data says which ids the verse covers. A verse or data
// set that is not found gives an empty set.
QFuture<void> KhatmaService::listened(int surah, int ayah) {
    // Taken before the waits, so a change of edition during the lookup does not alter how this
    // verse is read.
    const MushafEdition edition = currentEdition();
    return (whenReady(container_->read(quranIndexProvider), this) |
            thenOn(this,
                   [this, edition, surah, ayah](const QuranIndex& index) {
                       if (!isNonHafsEdition(edition)) {
                           const auto id = index.verseIdOrNull(surah, ayah);
                           return readyFuture(id ? IntervalSet::range(*id, *id) : IntervalSet());
                       }
                       return whenReady(container_->read(editionRiwayaDataProvider({edition})), this) |
                              thenOn(this, [index, surah, ayah](const RiwayaDataPtr& data) {
                                  return data ? data->coverageOf(index, surah, ayah) : IntervalSet();
                              });
                   }))
               .unwrap() |
           thenOn(this, [this](const IntervalSet& ranges) { listening().add(ranges); });
}

// The setting is checked when the verse is reported, not when its turn comes, so verses already
// queued still count after listening credit is switched off.
QFuture<void> KhatmaService::onListenedAyah(int surah, int ayah) {
    if (!settings().countListening) return readyFuture();
    // Lookups can take different times; the queue keeps the verses in the order heard. A failed
    // lookup loses only its own verse, and the error does not reach the player.
    return listeningQueue_.enqueue(
        [this, surah, ayah] { return listened(surah, ayah) | onFailedOn(this, [](const std::exception&) {}); });
}

}  // namespace norvex
