/*
 * Collects the verses of prostration into a set for lookup and runs the single card that can be
 * shown at a time. show and close share the card, its countdown and its handler; the countdown
 * ends through close, so both ways of closing take the same path. The duration is read afresh at
 * each show, so a card already open keeps the seconds it started with.
 */
#include "features/sajdah/services/sajdah_card.h"

#include "core/async/shared_future.h"
#include "core/providers/provider_scope.h"
#include "core/settings/settings_controller.h"
#include "features/audio/data/audio_providers.h"
#include "features/mushaf/data/mushaf_providers.h"

namespace norvex {

QFuture<SajdahPositions> sajdahPositionsOf(Ref& ref) {
    return whenReady(ref.watch(mushafRepositoryProvider).sajdahVerses(), providerScope(ref),
                     [](const QList<AyahRow>& rows) {
                         SajdahPositions positions;
                         for (const AyahRow& row : rows) positions.verses.insert({row.surah, row.number});
                         return positions;
                     });
}

SajdahCardController::SajdahCardController(Clock& clock, std::function<qint64()> seconds)
    : clock_(clock), seconds_(std::move(seconds)) {}

void SajdahCardController::show(qint64 ayah, qint64 surah, SajdahFrom origin, std::function<void()> onClose) {
    if (countdown_) countdown_->stop();
    const qint64 seconds = seconds_();
    card_ = SajdahCard{.ayah = ayah, .surah = surah, .seconds = seconds, .origin = origin, .serial = ++serial_};
    // A card replaced while still shown loses its handler uncalled; only close() calls one.
    onClose_ = std::move(onClose);
    countdown_ = clock_.createTimer();
    countdown_->start(seconds * 1000, false, [this] { close(); });
    Q_EMIT changed();
}

void SajdahCardController::close() {
    // Makes a second close do nothing, so the handler cannot run twice for one card.
    if (!card_) return;
    if (countdown_) countdown_->stop();
    card_.reset();
    // Taken before the call: the handler may show the next card.
    std::function<void()> onClose = std::exchange(onClose_, nullptr);
    Q_EMIT changed();
    if (onClose) onClose();
}

std::shared_ptr<SajdahCardController> makeSajdahCardController(Ref& ref) {
    // The lambda below keeps this raw pointer, so the settings controller must outlive the card
    // controller.
    SettingsController* settings = &ref.read(settingsProvider);
    return std::make_shared<SajdahCardController>(*ref.read(audioClockProvider),
                                                  [settings] { return settings->state().sajdahSeconds; });
}

}  // namespace norvex
