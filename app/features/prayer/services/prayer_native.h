#pragma once

// The adhan player: plays a list of sources (web addresses or absolute file paths) one after the
// other on a libmpv player of its own, never the recitation player's, tells whether it is
// playing, and remembers when it was last stopped. It answers the method channel
// "app.norvex/prayer", whose one call "playing" sets the playing flag; no host sends it on the
// desktop.
//
// The player is made on the first playback and kept for the run. Its events are read on the UI
// thread: libmpv's wake-up callback only posts a drain of its queue to this object.

#include "core/async/clock.h"
#include "core/platform/desktop_shortcut.h"
#include "core/providers/provider_container.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

struct mpv_handle;

namespace norvex {

class MpvWake;

class MethodChannelMessenger;

inline const QString kPrayerChannel = QStringLiteral("app.norvex/prayer");

struct ApproximateLocation {
    std::optional<double> accuracy{};
    double latitude = 0;
    double longitude = 0;
    bool operator==(const ApproximateLocation&) const = default;
};

// The text the engine is given for a source: an http(s) address the network rules allow, or an
// absolute local path; none for anything else (a relative path, another scheme, a device).
std::optional<QString> adhanEngineAddress(const QString& source);

struct PrayerNativeOptions {
    // No sound device at all ("ao=null"): tests.
    bool nullOutput = false;
};

class PrayerNative : public QObject {
    Q_OBJECT
public:
    static constexpr double kDefaultVolume = 0.7;
    static constexpr qint64 kRecentStopMs = 120'000;

    explicit PrayerNative(Clock& clock = SystemClock::instance(), PrayerNativeOptions options = {});
    ~PrayerNative() override;

    bool playing() const { return playing_; }
    // When `stop` was last called; null before the first stop.
    const QDateTime& lastStop() const { return lastStop_; }
    // The last stop was less than two minutes ago: an adhan stopped then does not start again.
    bool stoppedRecently() const;

    // Plays the sources in order; completes once the playback is set going. Entries that are
    // neither an http(s) address nor an absolute local path are skipped. `title`, `body` and
    // `preview` describe the playback where a platform shows it; the desktop does not.
    virtual QFuture<void> play(const QStringList& sources, const QString& title, const QString& body = {},
                               bool preview = false, double volume = kDefaultVolume);
    // Records the time of the stop, clears playing and stops the player.
    virtual void stop();
    // Where the device roughly is; the desktop knows nothing of it and answers none at once.
    QFuture<std::optional<ApproximateLocation>> approximateLocation();

    // Answers "app.norvex/prayer" on `messenger` (none: nothing to answer).
    void listenOn(MethodChannelMessenger* messenger);

    // Whether a player was made (the first playback makes it).
    bool hasPlayer() const { return handle_ != nullptr; }
    // How many sources of the list under way have not ended yet.
    qsizetype sourcesLeft() const { return pendingLoads_.size() + pendingEntries_.size(); }
    // The player's volume, 0..1; none without a player.
    std::optional<double> playerVolume() const;

Q_SIGNALS:
    // The playing flag changed.
    void changed();

protected:
    void setPlaying(bool playing);

private:
    bool ensurePlayer();
    void command(std::initializer_list<const char*> words, std::uint64_t request);
    void drain();
    void endOfList();

    Clock* clock_ = nullptr;
    PrayerNativeOptions options_;
    bool playing_ = false;
    QDateTime lastStop_;
    mpv_handle* handle_ = nullptr;
    MpvWake* wake_ = nullptr;
    // The playlist under way: the requests of its loads that have not answered, and the
    // engine's entries that have not ended.
    std::uint64_t nextRequest_ = 1;
    QSet<std::uint64_t> pendingLoads_;
    QSet<std::int64_t> pendingEntries_;
    QSet<std::int64_t> endedEntries_;
};

inline const NotifierProvider<PrayerNative> prayerNativeProvider{"prayerNativeProvider", [](Ref&) {
                                                                     auto native = std::make_shared<PrayerNative>();
                                                                     native->listenOn(hostMessenger());
                                                                     return native;
                                                                 }};

}  // namespace norvex
