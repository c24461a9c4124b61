/*
 * Supplies a media session that discards the item, playing state and position it is given and
 * emits no commands itself.
 */
#include "core/platform/media_session.h"

namespace norvex {

namespace {

class NoMediaSession final : public MediaSession {
public:
    void setItem(const std::optional<MediaItem>&) override {}
    void setPlaying(bool) override {}
    void setPosition(std::chrono::microseconds) override {}
};

}  // namespace

std::shared_ptr<MediaSession> makeNoMediaSession() {
    return std::make_shared<NoMediaSession>();
}

}  // namespace norvex
