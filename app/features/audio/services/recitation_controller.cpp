#include "features/audio/services/recitation_controller.h"

namespace norvex {

RecitationController::RecitationController(std::shared_ptr<const RecitationState> initial)
    : state_(std::move(initial)) {}

QFuture<void> RecitationController::play(qint64, const PlayRequest&) {
    return QtFuture::makeReadyFuture();
}

QFuture<void> RecitationController::toggle() {
    return QtFuture::makeReadyFuture();
}

QFuture<void> RecitationController::playVerse(int, qint64, qint64) {
    return QtFuture::makeReadyFuture();
}

void RecitationController::setState(std::shared_ptr<const RecitationState> next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace norvex
