#pragma once

// The one writer of the dhikr counter: it owns the counter of the current dhikr, gives haptic
// and sound feedback, keeps the count across restarts ("tasbih.countOf", "tasbih.count",
// "tasbih.rounds") and adds every recitation to today's row of the store.

#include "core/providers/provider_container.h"
#include "features/tasbih/domain/bead_sounds.h"
#include "features/tasbih/domain/dhikr.h"
#include "features/tasbih/domain/tasbih_counter.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPromise>

#include <memory>
#include <optional>

namespace norvex {

namespace tasbih_count_keys {
inline const QString countOf = QStringLiteral("tasbih.countOf");
inline const QString count = QStringLiteral("tasbih.count");
inline const QString rounds = QStringLiteral("tasbih.rounds");
}  // namespace tasbih_count_keys

class TasbihController : public QObject {
    Q_OBJECT
public:
    explicit TasbihController(Ref& ref, BeadSoundPicker picker = BeadSoundPicker());

    const TasbihCounter& state() const { return state_; }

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
    void setState(const TasbihCounter& next);
    void feedback(CountEvent event);
    void persist();
    // Adds to the dhikr's day row; on success `then` finishes `promise`, on failure the promise
    // fails and the count waits for the next write.
    template <typename T, typename Then>
    void addToDay(const QString& dhikrId, qint64 rounds, qint64 count, const std::shared_ptr<QPromise<T>>& promise,
                  Then then);
    QFuture<int> intake();
    std::optional<Dhikr> currentDhikr() const;

    Ref& ref_;
    TasbihCounter state_;
    BeadSoundPicker picker_;
    std::optional<QDateTime> lastRoundClosed_;
    QFuture<int> intakes_;
    // dhikr id -> (count, rounds) not yet in its day row
    QHash<QString, std::pair<qint64, qint64>> owed_;
    Subscription targetChanges_;
    Subscription dhikrChanges_;
};

extern const NotifierProvider<TasbihController> tasbihCounterProvider;

}  // namespace norvex
