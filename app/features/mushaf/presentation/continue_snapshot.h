#pragma once

// The continue-reading picture: the key it is kept under and the one store that keeps it. The
// reader takes a picture of its page column when the window goes inactive and when the reader
// leaves the screen; the store holds it at once and writes it with its key to two files in the
// cache folder on a worker, and reads the pair back once at start. The home screen's continue
// card asks for the picture of the page it is about to open, so the reader can lay it over its
// page column while the real page loads. A picture is only ever given for exactly the key it
// was taken under. Every call belongs to the UI thread.

#include "core/json/json_fwd.h"
#include "core/providers/provider_container.h"

#include <QFuture>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>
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
    // A key from a map of exactly those member types (an integer is not written as 12.0, a
    // boolean is not a text); none otherwise.
    static std::optional<SnapshotKey> tryParse(const Json& value);
    // For diagnostics: "SnapshotKey(warsh p12 1280x820 landscape <look>)".
    QString text() const;
};

// The folder of the two files: the platform's cache folder + "/continue".
QString defaultSnapshotFolder();

class ContinueSnapshots {
public:
    // `folder` is asked on a worker before every write and read.
    explicit ContinueSnapshots(std::function<QString()> folder = defaultSnapshotFolder);
    // Waits for a write under way, so a picture taken as the program closes reaches the disk.
    virtual ~ContinueSnapshots();
    ContinueSnapshots(const ContinueSnapshots&) = delete;
    ContinueSnapshots& operator=(const ContinueSnapshots&) = delete;

    // The picture held for exactly `key`.
    std::optional<QImage> imageFor(const SnapshotKey& key) const;
    // Holds `image` as the picture of `key`, in place of any other (memory only).
    void hold(const SnapshotKey& key, const QImage& image);
    // The pending key becomes `key` when a picture is held for exactly it; otherwise it is cleared.
    void request(const std::optional<SnapshotKey>& key);
    const std::optional<SnapshotKey>& pendingKey() const { return requestedKey_; }

    // The key and picture the home screen's continue card asked for, if any.
    virtual std::optional<std::pair<SnapshotKey, QImage>> requestedPicture();
    virtual void clearRequest() { requestedKey_.reset(); }
    // True once after requestedPicture gave a picture: the route that opens over it may grow
    // out of the card.
    bool takeServed() { return std::exchange(served_, false); }

    // Takes the picture of `boundary` (already laid out) under `key` at `devicePixelRatio`
    // clamped to 1.0 to 1.5, and saves it. Nothing for a missing or empty boundary; never fails.
    virtual void capture(const SnapshotKey& key, QWidget* boundary, double devicePixelRatio);
    // Holds the pair at once, then encodes and writes the files on a worker unless a newer
    // picture was taken meanwhile. Completes when that is over; never fails.
    QFuture<void> save(const SnapshotKey& key, const QImage& image);
    // The one load of the saved pair (started by the first call); never fails. A picture taken
    // before it completes wins over the one on disk.
    QFuture<void> ensureLoaded();

    // ----- for tests
    // Runs on the worker between the two renames of every write.
    void setBetweenRenamesForTesting(std::function<void()> hook) { betweenRenames_ = std::move(hook); }
    // Runs on the worker just before the saved picture is decoded.
    void setBeforeDecodeForTesting(std::function<void()> hook) { beforeDecode_ = std::move(hook); }

private:
    std::function<QString()> folder_;
    std::optional<SnapshotKey> key_;
    QImage image_;
    std::optional<SnapshotKey> requestedKey_;
    std::optional<QFuture<void>> loading_;
    bool served_ = false;
    // Raised by every picture held; a worker compares it with the value it started with.
    std::shared_ptr<std::atomic<quint64>> generation_ = std::make_shared<std::atomic<quint64>>(0);
    std::function<void()> betweenRenames_;
    std::function<void()> beforeDecode_;
    // One writer, so writes land in the order they were asked for.
    QThreadPool writer_;
    // Continuations die with the store.
    QObject scope_;
};

// The store of the container. Its first read installs the continue route transition when no
// transition hook is installed yet and starts the one load.
std::shared_ptr<ContinueSnapshots> makeContinueSnapshots(Ref& ref);
inline const Provider<std::shared_ptr<ContinueSnapshots>> continueSnapshotsProvider{"continueSnapshotsProvider",
                                                                                    &makeContinueSnapshots};

// The global rectangle the next reader route opened from home grows out of (none: no growth).
// One pending value for the process; the continue transition takes it and clears it.
inline std::optional<QRect>& pendingContinueOrigin() {
    static std::optional<QRect> origin;
    return origin;
}

}  // namespace norvex
