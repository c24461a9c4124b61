#pragma once

// The picture of the reader's last page that the home screen's continue action lets the reader
// show at once while the page loads, and the rectangle the reader opens out of. Taking, saving
// and loading the picture come with continue reading; until then the store never holds one, so
// every request is cleared and the reader opens as usual.

#include "core/providers/provider_container.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>

namespace norvex {

// Which page a picture shows, in which look, at which window size.
struct SnapshotKey {
    QString edition;
    int page = 0;
    QString lookKey;
    bool landscape = false;  // window wider than high
    int width = 0;           // window, whole logical pixels
    int height = 0;
    bool operator==(const SnapshotKey&) const = default;
};

class ContinueSnapshots {
public:
    // The picture held for exactly `key`.
    std::optional<QImage> imageFor(const SnapshotKey& key) const {
        if (!held_ || held_->first != key) return std::nullopt;
        return held_->second;
    }
    // Holds `image` as the picture of `key` (the reader's capture), in place of any other.
    void hold(const SnapshotKey& key, const QImage& image) { held_.emplace(key, image); }
    // The pending key becomes `key` when a picture is held for exactly it; otherwise it is cleared.
    void request(const std::optional<SnapshotKey>& key) { pending_ = key && imageFor(*key) ? key : std::nullopt; }
    const std::optional<SnapshotKey>& pendingKey() const { return pending_; }
    // The picture of the pending key, if any.
    std::optional<QImage> requestedPicture() const { return pending_ ? imageFor(*pending_) : std::nullopt; }
    void clearRequest() { pending_.reset(); }

private:
    std::optional<std::pair<SnapshotKey, QImage>> held_;
    std::optional<SnapshotKey> pending_;
};

inline const Provider<std::shared_ptr<ContinueSnapshots>> continueSnapshotsProvider{
    "continueSnapshotsProvider", [](Ref&) { return std::make_shared<ContinueSnapshots>(); }};

// The global rectangle the next reader route opened from home grows out of (none: no growth).
// One pending value for the process; the reader takes it and clears it.
inline std::optional<QRect>& pendingContinueOrigin() {
    static std::optional<QRect> origin;
    return origin;
}

}  // namespace norvex
