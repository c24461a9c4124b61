#include "features/audio/services/recitation_audio.h"

namespace norvex {

QMetaObject::Connection RecitationAudio::Positions::listen(QObject* context,
                                                           std::function<void(Duration)> callback) const {
    return QObject::connect(audio_, &RecitationAudio::positionChanged, context, std::move(callback));
}

QMetaObject::Connection RecitationAudio::PlayerStates::listen(QObject* context,
                                                              std::function<void(const PlayerState&)> callback) const {
    // Qt signals replay nothing: the latest state first, so a late listener starts right.
    callback(audio_->playerState());
    return QObject::connect(audio_, &RecitationAudio::playerStateChanged, context, std::move(callback));
}

}  // namespace norvex
