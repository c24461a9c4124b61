#pragma once

// The desktop's media session: what is playing (the item, whether it sounds, where it is) goes
// out to the system's media controls, and the controls' commands come back. A host without
// media controls leaves the do-nothing stand-in in place.

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace norvex {

// The label of one source in the media session.
struct MediaItem {
    QString id{};
    QString title{};
    QString album{};
    QString artist{};
    bool playable = true;
    std::optional<std::chrono::microseconds> duration{};  // once the source knows it

    bool operator==(const MediaItem&) const = default;
};

enum class MediaCommand { play, pause, toggle, next, previous, stop };

class MediaSession : public QObject {
    Q_OBJECT
public:
    // The item being played; none when nothing is.
    virtual void setItem(const std::optional<MediaItem>& item) = 0;
    virtual void setPlaying(bool playing) = 0;
    virtual void setPosition(std::chrono::microseconds position) = 0;

Q_SIGNALS:
    void commandReceived(norvex::MediaCommand command);
};

std::shared_ptr<MediaSession> makeNoMediaSession();

}  // namespace norvex
