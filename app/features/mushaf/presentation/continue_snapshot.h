#pragma once

// The continue-reading picture: the key it is kept under and the one store that keeps it. The
// home screen's continue action asks for the picture of the reader's last page, so the reader can
// show it at once while the page loads; taking, saving and loading pictures come with continue
// reading, and until then the store holds only what it is handed, so every request is cleared
// and the reader opens as usual.

#include "core/json/json_fwd.h"
#include "core/providers/provider_container.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

class QWidget;

namespace norvex {

// Which page a picture shows, in which look, at which window size; equal only when all six
// fields are equal.
struct SnapshotKey {
    QString edition;
    int page = 0;
    QString look;
    bool landscape = false;  // the logical width is greater than the height
    int width = 0;           // logical window size, rounded
    int height = 0;
    bool operator==(const SnapshotKey&) const = default;

    // The members "edition", "page", "look", "landscape", "width", "height", in this order.
    Json toJson() const;
};

class ContinueSnapshots {
public:
    virtual ~ContinueSnapshots() = default;

    // The picture held for exactly `key`.
    std::optional<QImage> imageFor(const SnapshotKey& key) const {
        if (!held_ || held_->first != key) return std::nullopt;
        return held_->second;
    }
    // Holds `image` as the picture of `key`, in place of any other.
    void hold(const SnapshotKey& key, const QImage& image) { held_.emplace(key, image); }
    // The pending key becomes `key` when a picture is held for exactly it; otherwise it is cleared.
    void request(const std::optional<SnapshotKey>& key) { pending_ = key && imageFor(*key) ? key : std::nullopt; }
    const std::optional<SnapshotKey>& pendingKey() const { return pending_; }

    // The key and picture the home screen's continue card asked for, if any.
    virtual std::optional<std::pair<SnapshotKey, QImage>> requestedPicture() {
        if (!pending_) return std::nullopt;
        auto image = imageFor(*pending_);
        if (!image) return std::nullopt;
        return std::pair{*pending_, *image};
    }
    virtual void clearRequest() { pending_.reset(); }
    // Takes the picture of `boundary` (already painted) under `key`.
    virtual void capture(const SnapshotKey& key, QWidget* boundary, double devicePixelRatio) {
        (void)key, (void)boundary, (void)devicePixelRatio;
    }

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
