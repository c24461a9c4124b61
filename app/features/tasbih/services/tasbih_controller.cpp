/*
 * Counts dhikr taps and keeps three things in step: the state on screen, the saved count record
 * and the day rows in the repository. At start the record gives a state at once, then reconcile()
 * squares it with the rows, while taps, resets and intakes wait behind afterReady(). A tap changes
 * the state and gives feedback first; addToDay() then writes the row, keep() saves the record once
 * that write has ended, and a successful write leads to new figures for today. Counts whose write
 * failed wait in owed_ for the next addition of the same dhikr.
 */
#include "features/tasbih/services/tasbih_controller.h"

#include "core/async/future_utils.h"
#include "core/async/when_finished.h"
#include "core/platform/haptics.h"
#include "core/settings/settings_controller.h"
#include "features/tasbih/data/tasbih_repository.h"
#include "features/tasbih/platform/tasbih_platform.h"
#include "features/tasbih/services/tasbih_today.h"
#include "features/tasbih/tasbih_providers.h"

#include <QPromise>

namespace norvex {

const NotifierProvider<TasbihController> tasbihCounterProvider{
    "tasbihCounterProvider", [](Ref& ref) { return std::make_shared<TasbihController>(ref); }};

namespace {

// Finishes `promise` from `done` on the context's thread, through `then` when it succeeded.
template <typename T, typename R, typename F>
void settleFrom(const QFuture<T>& done, const std::shared_ptr<QPromise<R>>& promise, F then) {
    // `done` has already finished when this is called, so the wait does not block and serves to
    // rethrow a stored exception. `then` adds the result itself where there is one; an exception
    // it throws ends in the promise too, and the promise is finished either way.
    try {
        if constexpr (std::is_void_v<T>) {
            QFuture<T>(done).waitForFinished();
            then();
        } else {
            then(QFuture<T>(done).result());
        }
    } catch (...) {
        promise->setException(std::current_exception());
    }
    promise->finish();
}

// An end beyond the text is cut to its length: for a text of 30 characters, a stage from 10 to 50
// gives characters 10 to 29. An end before the start gives an empty text.
QString stageText(const QString& text, const DhikrStage& stage) {
    const qsizetype end = std::clamp<qsizetype>(stage.end, stage.start, text.size());
    return text.mid(stage.start, end - stage.start).trimmed();
}

}  // namespace

// intakes_ begins as a finished future, so the first absorbPending() has something to chain on.
// rebuild() comes before reconcile() so that a state can be shown while the day rows are still
// being read.
TasbihController::TasbihController(Ref& ref, BeadSoundPicker picker)
    : ref_(ref),
      picker_(std::move(picker)),
      intakes_(readyFuture(0)),
      kept_(readCountRecord(readPrefs(ref))),
      readyPromise_(std::make_shared<QPromise<void>>()),
      ready_(readyPromise_->future()) {
    readyPromise_->start();
    rebuild();
    reconcile();
    ProviderContainer& container = ref_.container();
    targetChanges_ = container.listenSelected(
        tasbihSettingsProvider, [](const TasbihSettingsController& s) { return s.state().target; }, this,
        std::function<void(const std::optional<qint64>&)>([this](const std::optional<qint64>&) {
            rebuild();
            Q_EMIT changed();
        }));
    dhikrChanges_ = container.listenSelected(
        currentDhikrProvider, [](const std::optional<Dhikr>& dhikr) { return dhikr; }, this,
        std::function<void(const std::optional<Dhikr>&)>([this](const std::optional<Dhikr>&) {
            rebuild();
            Q_EMIT changed();
        }));
}

std::optional<Dhikr> TasbihController::currentDhikr() const {
    return ref_.container().read(currentDhikrProvider);
}

// The kept record counts only for the dhikr it was made with; another dhikr starts from zero.
// There is one record, so going from A to B and back restores A's count as long as nothing was
// counted or reset under B. A change of target keeps the count, because keep() updates kept_ at
// each step without waiting for the write.
void TasbihController::rebuild() {
    const std::optional<qint64> target = ref_.container().read(tasbihSettingsProvider).state().target;
    const std::optional<Dhikr> dhikr = currentDhikr();
    const std::optional<QList<int>> stages = dhikr ? dhikr->stageCounts() : std::nullopt;
    TasbihCounter base;
    base.target = target;
    if (dhikr && kept_ && kept_->dhikr == dhikr->id) {
        base.count = kept_->count;
        base.rounds = kept_->rounds;
        state_ = stages ? base.withStages(stages) : base.withTarget(target);
    } else {
        state_ = base.withStages(stages);
    }
}

// A kill between an addition to the day row and the save of its record leaves the row ahead of
// the record: what the rows of the kept dhikr hold beyond the record's mark is counted again
// here, in the round length the record was counted with, and the record saved with the rows as
// they are now. A record of an earlier release has no mark: the rows only give it one.
void TasbihController::reconcile() {
    // Each path out of reconcile() ends here, failures included, or waiting taps would never run.
    // The flag is set before the promise finishes, so work released by it already finds the
    // controller ready.
    const auto finish = [this] {
        isReady_ = true;
        readyPromise_->finish();
    };
    if (!kept_) return finish();
    const TasbihCountRecord record = *kept_;
    QFuture<QList<TasbihDayMark>> rows;
    try {
        rows = ref_.container()
                   .read(tasbihRepositoryProvider)
                   .ownDaysSince(record.dhikr, record.logged ? record.logged->day : QString());
    } catch (const std::exception&) {
        return finish();  // no day rows to square with: the record stands
    }
    whenFinished(rows, this, [this, record, finish](QFuture<QList<TasbihDayMark>> done) {
        QList<TasbihDayMark> since;
        try {
            since = done.result();
        } catch (const std::exception&) {
            return finish();
        }
        TasbihCountRecord next = record;
        if (record.logged) {
            TasbihCounter counter{record.count, record.rounds, record.target, std::nullopt};
            // The missing counts are replayed one at a time instead of added as a sum, so that
            // rounds closed on the way are counted too. With 3 unrecorded counts, increment() runs
            // three times.
            for (qint64 n = unrecordedCount(*record.logged, since); n > 0; --n) counter = counter.increment().first;
            next.count = counter.count;
            next.rounds = counter.rounds;
        }
        // The last row returned becomes the new mark, so the counts replayed above are not found
        // missing again at the next start.
        if (!since.isEmpty()) next.logged = since.last();
        if (next.logged) logged_.insert(next.dhikr, *next.logged);
        if (next != record) {
            kept_ = next;
            // This save takes a number from the same sequence as keep(), which places it in order
            // with the saves asked for later.
            keepsSaved_ = ++keepsAsked_;
            (void)writeCountRecord(readPrefs(ref_), next);
            rebuild();
            Q_EMIT changed();
        }
        // Finishing comes after the rebuild, so a tap that was waiting counts on from the
        // reconciled state.
        finish();
    });
}

template <typename F>
void TasbihController::afterReady(F work) {
    // Runs the work at once when ready, otherwise when ready_ finishes. Callers must allow for
    // both: the work may be done before this returns, or later.
    if (isReady_) return work();
    whenFinished(ready_, this, [work = std::move(work)](QFuture<void>) mutable { work(); });
}

void TasbihController::setState(const TasbihCounter& next) {
    state_ = next;
    Q_EMIT changed();
}

std::optional<TasbihDayMark> TasbihController::loggedOf(const QString& dhikrId) const {
    const auto it = logged_.constFind(dhikrId);
    if (it == logged_.constEnd()) return std::nullopt;
    return *it;
}

// kept_ changes at once, so a rebuild in the meantime sees the new count, while the saved copy
// waits for `written` to end. Saving first could leave a record ahead of its day row after a kill,
// and reconcile() handles only the opposite case. A failed write does not stop the save.
template <typename T>
void TasbihController::keep(const QString& dhikrId, const TasbihCounter& counter, const QFuture<T>& written) {
    kept_ = TasbihCountRecord{dhikrId, counter.count, counter.rounds, counter.target, loggedOf(dhikrId)};
    const quint64 asked = ++keepsAsked_;
    // Additions finish in the order they were asked for; a record older than one saved is never
    // saved over it.
    whenFinished(written, this, [this, asked, dhikrId, counter](QFuture<T> done) {
        (void)done;
        // The row as an addition left it is the mark of its record.
        if constexpr (std::is_same_v<T, std::optional<TasbihDayMark>>) {
            try {
                if (const std::optional<TasbihDayMark> mark = done.result()) logged_.insert(dhikrId, *mark);
            } catch (...) {
                // A failed addition leaves the mark where it was: the recitation waits in owed_.
            }
        }
        // With saves 5 and 6 asked for, if 6 ends first keepsSaved_ is 6, and 5 then returns here
        // without writing.
        if (asked <= keepsSaved_) return;
        keepsSaved_ = asked;
        (void)writeCountRecord(readPrefs(ref_), TasbihCountRecord{dhikrId, counter.count, counter.rounds,
                                                                  counter.target, loggedOf(dhikrId)});
    });
}

void TasbihController::feedback(CountEvent event) {
    try {
        const TasbihSettings settings = ref_.container().read(tasbihSettingsProvider).state();
        // Noted before the haptics and sound settings are looked at, since lapFeedback() needs the
        // time even when both are off.
        if (event == CountEvent::roundClosed) lastRoundClosed_ = ref_.container().read(tasbihClockProvider)->now();
        if (settings.haptics) {
            const Haptics& haptics = ref_.container().read(hapticsProvider);
            switch (event) {
                case CountEvent::counted:
                    haptics.lightImpact();
                    break;
                case CountEvent::stageChanged:
                    haptics.mediumImpact();
                    break;
                case CountEvent::roundClosed:
                    haptics.heavyImpact();
                    break;
            }
        }
        if (!settings.sound) return;
        TasbihPlatform& platform = *ref_.container().read(tasbihPlatformProvider);
        // The bead sounds belong to the misbaha style, with a separate one for a closed round; the
        // other styles share one click, whatever the event.
        if (settings.style == TasbihStyle::misbaha)
            platform.play(event == CountEvent::roundClosed ? picker_.end(settings.material)
                                                           : picker_.bead(settings.material));
        else
            platform.click();
    } catch (const std::exception&) {
        // Feedback never stops counting.
    }
}

// Writes one addition to the day row and settles `promise` with the outcome; `then` runs after a
// successful write and is what adds the result. The caller must have set the new state already, as
// `counter` is what keep() records.
template <typename T, typename Then>
void TasbihController::addToDay(const QString& dhikrId, qint64 rounds, qint64 count, const TasbihCounter& counter,
                                const std::shared_ptr<QPromise<T>>& promise, Then then) {
    // What earlier writes of this dhikr failed to add goes with this one.
    const std::pair<qint64, qint64> owed = owed_.take(dhikrId);
    count += owed.first;
    rounds += owed.second;
    using Written = std::optional<TasbihDayMark>;
    QFuture<Written> write;
    try {
        write = ref_.container().read(tasbihRepositoryProvider).addToDay(dhikrId, rounds, count);
    } catch (...) {
        // A throw from the call itself becomes a failed future, so it goes through the same
        // recovery as a write that fails later.
        write = failedFuture<Written>(std::current_exception());
    }
    keep(dhikrId, counter, write);
    // One watcher for the write and what follows it: a recitation is on the path of every tap.
    whenFinished(write, this, [this, promise, dhikrId, rounds, count, then = std::move(then)](QFuture<Written> done) {
        try {
            done.waitForFinished();
        } catch (...) {
            // What goes back is the whole amount tried, earlier debt included. It is added and not
            // assigned, because another addition may have failed while this one was running.
            std::pair<qint64, qint64>& still = owed_[dhikrId];
            still.first += count;
            still.second += rounds;
            promise->setException(std::current_exception());
            promise->finish();
            return;
        }
        settleFrom(QFuture<void>(done), promise, then);
    });
}

// Before the controller is ready the tap is held back whole: state, feedback and write all wait,
// and the caller's future finishes after them.
QFuture<CountEvent> TasbihController::increment() {
    if (isReady_) return countOne();
    auto promise = std::make_shared<QPromise<CountEvent>>();
    promise->start();
    afterReady([this, promise] {
        whenFinished(countOne(), this, [promise](QFuture<CountEvent> done) {
            settleFrom(done, promise, [&](CountEvent event) { promise->addResult(event); });
        });
    });
    return promise->future();
}

// State and feedback come before the write, so the response to a tap does not wait for storage.
// Without a current dhikr the count lives in the state alone: no row is written and no record
// kept.
QFuture<CountEvent> TasbihController::countOne() {
    const auto [next, event] = state_.increment();
    setState(next);
    feedback(event);
    const std::optional<Dhikr> dhikr = currentDhikr();
    if (!dhikr) return readyFuture(event);
    auto promise = std::make_shared<QPromise<CountEvent>>();
    promise->start();
    // The figures are read again only after the write has succeeded, so they include this tap. The
    // future publishToday() returns is not waited for.
    addToDay(dhikr->id, event == CountEvent::roundClosed ? 1 : 0, 1, state_, promise, [this, promise, counted = event] {
        publishToday();
        promise->addResult(counted);
    });
    return promise->future();
}

// Waits for reconcile() to end; otherwise its replay could bring back the count just cleared.
void TasbihController::reset() {
    afterReady([this] { clear(); });
}

// Clears the running count and its record but leaves the day rows alone, so what was recited today
// still stands in the log.
void TasbihController::clear() {
    setState(state_.cleared());
    if (const std::optional<Dhikr> dhikr = currentDhikr()) {
        try {
            // Saved after the additions still running, so their records never land over it.
            keep(dhikr->id, state_, ref_.container().read(tasbihRepositoryProvider).afterEarlierWrites());
        } catch (const std::exception&) {
            // With no repository there are no earlier writes to wait for, so the record is saved
            // behind a future that is already finished.
            keep(dhikr->id, state_, readyFuture());
        }
    }
    try {
        if (ref_.container().read(tasbihSettingsProvider).state().haptics)
            ref_.container().read(hapticsProvider).mediumImpact();
    } catch (const std::exception&) {
    }
}

// Stays silent when a counted round closed less than 1500 ms ago, since feedback() has already
// marked it. A lap 900 ms after the close gives nothing; one at 1500 ms gives the heavy impact and
// the end sound, as the settings allow.
void TasbihController::lapFeedback() {
    try {
        const TasbihSettings settings = ref_.container().read(tasbihSettingsProvider).state();
        const QDateTime now = ref_.container().read(tasbihClockProvider)->now();
        const bool recent = lastRoundClosed_ && lastRoundClosed_->msecsTo(now) < 1500;
        if (recent) return;
        if (settings.haptics) ref_.container().read(hapticsProvider).heavyImpact();
        if (settings.sound && settings.style == TasbihStyle::misbaha)
            ref_.container().read(tasbihPlatformProvider)->play(picker_.end(settings.material));
    } catch (const std::exception&) {
    }
}

// Loads sounds under the same condition that makes feedback() play them: sound on and the misbaha
// style.
void TasbihController::preloadSounds() {
    try {
        const TasbihSettings settings = ref_.container().read(tasbihSettingsProvider).state();
        if (settings.sound && settings.style == TasbihStyle::misbaha)
            ref_.container().read(tasbihPlatformProvider)->preload(beadSoundsOf(settings.material));
    } catch (const std::exception&) {
    }
}

// Intakes run one after another. Each call puts its own future in intakes_ before waiting on the
// previous one, so a third call queues behind the second. The previous outcome is not read, so a
// failed intake does not hold up the next.
QFuture<int> TasbihController::absorbPending() {
    auto promise = std::make_shared<QPromise<int>>();
    promise->start();
    const QFuture<int> previous = intakes_;
    intakes_ = promise->future();
    whenFinished(previous, this, [this, promise](QFuture<int>) {
        afterReady([this, promise] {
            whenFinished(intake(), this, [promise](QFuture<int> done) {
                settleFrom(done, promise, [&](int n) { promise->addResult(n); });
            });
        });
    });
    return promise->future();
}

QFuture<int> TasbihController::intake() {
    QFuture<int> pending;
    try {
        pending = ref_.container().read(tasbihPlatformProvider)->takePending();
    } catch (...) {
        return failedFuture<int>(std::current_exception());
    }
    auto promise = std::make_shared<QPromise<int>>();
    promise->start();
    whenFinished(pending, this, [this, promise](QFuture<int> done) {
        int n = 0;
        try {
            n = done.result();
        } catch (...) {
            promise->setException(std::current_exception());
            promise->finish();
            return;
        }
        // With nothing pending, the future ends in 0 without a changed signal or a write.
        if (n < 1) {
            promise->addResult(0);
            promise->finish();
            return;
        }
        // The counts are applied to a copy and set once, so listeners get one changed signal
        // however large n is. feedback() is not called, so taps made elsewhere do not vibrate or
        // sound here.
        TasbihCounter next = state_;
        qint64 rounds = 0;
        for (int i = 0; i < n; ++i) {
            auto [after, event] = next.increment();
            next = after;
            if (event == CountEvent::roundClosed) ++rounds;
        }
        setState(next);
        const std::optional<Dhikr> dhikr = currentDhikr();
        if (!dhikr) {
            promise->addResult(n);
            promise->finish();
            return;
        }
        // All n counts go to the day row in one addition. With a target of 33, whether a round
        // closes depends on where the count stood, which is why the rounds come from the loop and
        // not from a division.
        addToDay(dhikr->id, rounds, n, state_, promise, [this, promise, n] {
            ref_.container().read(tasbihTodayProvider).add(n);
            promise->addResult(n);
        });
    });
    return promise->future();
}

// Both reads are started before either is waited for, and the nested watchers work whichever ends
// first. The dhikr is copied into them, so its text and its count stay together even if the
// current dhikr changes meanwhile.
QFuture<void> TasbihController::publishToday() {
    const std::optional<Dhikr> dhikr = currentDhikr();
    if (!dhikr) return readyFuture();
    const TasbihRepository& repository = ref_.container().read(tasbihRepositoryProvider);
    QFuture<qint64> countOf = repository.todayCountOf(dhikr->id);
    QFuture<qint64> total = repository.todayTotal();
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    whenFinished(countOf, this, [this, promise, total, dhikr = *dhikr](QFuture<qint64> counted) {
        whenFinished(total, this, [this, promise, counted, dhikr](QFuture<qint64> summed) {
            qint64 mine = 0;
            qint64 all = 0;
            try {
                mine = QFuture<qint64>(counted).result();
                all = summed.result();
            } catch (...) {
                promise->setException(std::current_exception());
                promise->finish();
                return;
            }
            // Today's total is set before the platform call, so it stands even if publishing then
            // fails.
            ref_.container().read(tasbihTodayProvider).set(all);
            QStringList stageTexts;
            for (const DhikrStage& stage : dhikr.stages) stageTexts.append(stageText(dhikr.text, stage));
            // Counts follow the same order as stageTexts, one for one: stages of 33, 33 and 34 are
            // sent as "33,33,34".
            QStringList counts;
            for (const DhikrStage& stage : dhikr.stages) counts.append(QString::number(stage.count));
            // A dhikr with stages sends 0 here, as its lengths are in the counts; otherwise the
            // target goes out, with 0 for none.
            const qint64 target = dhikr.stages.isEmpty() ? state_.target.value_or(0) : 0;
            QFuture<void> published = ref_.container()
                                          .read(tasbihPlatformProvider)
                                          ->publish(QString::number(mine), dhikr.text, QString(), state_.count,
                                                    stageTexts, counts.join(QLatin1Char(',')), target);
            whenFinished(published, this, [promise](QFuture<void> done) { settleFrom(done, promise, [] {}); });
        });
    });
    return promise->future();
}

}  // namespace norvex
