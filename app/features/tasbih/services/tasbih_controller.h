#pragma once

// The one writer of the dhikr counter: it owns the counter of the current dhikr, gives haptic
// and sound feedback, keeps the count across restarts (one record, tasbih_count_record.h) and
// adds every recitation to today's row of the store. The record of a change is saved once the
// change's addition to the day row has finished, with that row as the addition left it, so at
// the next start the day rows tell what a kill kept from the record, and it is added.

#include "core/providers/provider_container.h"
#include "features/tasbih/domain/bead_sounds.h"
#include "features/tasbih/domain/dhikr.h"
#include "features/tasbih/domain/tasbih_counter.h"
#include "features/tasbih/services/tasbih_count_record.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPromise>

#include <memory>
#include <optional>

namespace norvex {

class TasbihController : public QObject {
    Q_OBJECT
public:
    explicit TasbihController(Ref& ref, BeadSoundPicker picker = BeadSoundPicker());

    const TasbihCounter& state() const { return state_; }
    // Finishes when the kept count has been squared with the day rows at start; counts, resets
    // and intakes asked for before then run after it.
    QFuture<void> ready() const { return ready_; }

    // One recitation; fails when today's row could not be written. The recitation still counts:
    // what was not written is added with the next write that succeeds.
    QFuture<CountEvent> increment();
    void reset();
    // The bead chain completed a lap.
    void lapFeedback();
    void preloadSounds();
    // Takes in the counts made outside the program; intakes run one after another.
    QFuture<int> absorbPending();
    // Refreshes today's total from the store and hands the counter's state to the host.
    QFuture<void> publishToday();

    // The recitations and rounds of a dhikr that no write has added to its day row yet.
    std::pair<qint64, qint64> unwritten(const QString& dhikrId) const { return owed_.value(dhikrId); }

Q_SIGNALS:
    void changed();

private:
    void rebuild();
    void reconcile();
    template <typename F>
    void afterReady(F work);
    QFuture<CountEvent> countOne();
    void clear();
    void setState(const TasbihCounter& next);
    void feedback(CountEvent event);
    // The record of `counter` for `dhikrId`, asked for now (rebuilds read it at once) and saved
    // once `written` has finished, after every record asked for before it.
    template <typename T>
    void keep(const QString& dhikrId, const TasbihCounter& counter, const QFuture<T>& written);
    std::optional<TasbihDayMark> loggedOf(const QString& dhikrId) const;
    // Adds to the dhikr's day row and keeps the record of `counter`; on success `then` finishes
    // `promise`, on failure the promise fails and the count waits for the next write.
    template <typename T, typename Then>
    void addToDay(const QString& dhikrId, qint64 rounds, qint64 count, const TasbihCounter& counter,
                  const std::shared_ptr<QPromise<T>>& promise, Then then);
    QFuture<int> intake();
    std::optional<Dhikr> currentDhikr() const;

    Ref& ref_;
    TasbihCounter state_;
    BeadSoundPicker picker_;
    std::optional<QDateTime> lastRoundClosed_;
    QFuture<int> intakes_;
    // dhikr id -> (count, rounds) not yet in its day row
    QHash<QString, std::pair<qint64, qint64>> owed_;
    // The latest record asked for; the one saved may still lag behind it.
    std::optional<TasbihCountRecord> kept_;
    // dhikr id -> this device's day row as the last finished addition left it
    QHash<QString, TasbihDayMark> logged_;
    quint64 keepsAsked_ = 0;
    quint64 keepsSaved_ = 0;
    std::shared_ptr<QPromise<void>> readyPromise_;
    QFuture<void> ready_;
    bool isReady_ = false;
    Subscription targetChanges_;
    Subscription dhikrChanges_;
};

extern const NotifierProvider<TasbihController> tasbihCounterProvider;

}  // namespace norvex
