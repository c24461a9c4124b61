#pragma once

// The prostration card as the player needs it: which verses call for a prostration, the card
// being shown (its verse, its seconds, where it was opened from), whether the card is muted, and
// the controller that shows it for `AppSettings::sajdahSeconds` and calls its close handler once,
// whether the countdown ends or the card is closed. The card's own view builds on these.

#include "core/async/clock.h"
#include "core/providers/provider_container.h"

#include <QFuture>
#include <QObject>
#include <QPair>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

// The verses of prostration of the content database.
struct SajdahPositions {
    QSet<QPair<qint64, qint64>> verses;  // (surah, ayah)
    bool contains(qint64 surah, qint64 ayah) const { return verses.contains({surah, ayah}); }
};

QFuture<SajdahPositions> sajdahPositionsOf(Ref& ref);
inline const FutureProvider<SajdahPositions> sajdahPositionsProvider{"sajdahPositionsProvider", &sajdahPositionsOf};

// Where a card was opened from.
enum class SajdahFrom { listening, reading };

struct SajdahCard {
    qint64 ayah = 0;
    qint64 surah = 0;
    qint64 seconds = 20;
    SajdahFrom origin = SajdahFrom::listening;
    qint64 serial = 0;  // a new card has a new serial, also for the same verse
    bool operator==(const SajdahCard&) const = default;
};

class SajdahCardController : public QObject {
    Q_OBJECT
public:
    // `seconds` gives the settings' prostration seconds when a card opens.
    SajdahCardController(Clock& clock, std::function<qint64()> seconds);

    const std::optional<SajdahCard>& state() const { return card_; }

    // Cancels a running countdown and shows a new card for the settings' seconds, closing it
    // when they have passed; keeps `onClose` for that close.
    void show(qint64 ayah, qint64 surah, SajdahFrom origin, std::function<void()> onClose);
    // When a card is shown: stops its countdown, clears it and calls its close handler once.
    void close();

Q_SIGNALS:
    void changed();

private:
    Clock& clock_;
    std::function<qint64()> seconds_;
    std::unique_ptr<Timer> countdown_;
    std::optional<SajdahCard> card_;
    std::function<void()> onClose_;
    qint64 serial_ = 0;
};

std::shared_ptr<SajdahCardController> makeSajdahCardController(Ref& ref);
inline const NotifierProvider<SajdahCardController> sajdahCardProvider{"sajdahCardProvider", &makeSajdahCardController};

// Whether the prostration card is muted (it then never pauses the player).
class SajdahMute : public QObject {
    Q_OBJECT
public:
    bool state() const { return muted_; }
    void set(bool muted) {
        if (muted == muted_) return;
        muted_ = muted;
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    bool muted_ = false;
};
inline const NotifierProvider<SajdahMute> sajdahMutedProvider{"sajdahMutedProvider",
                                                              [](Ref&) { return std::make_shared<SajdahMute>(); }};

}  // namespace norvex
