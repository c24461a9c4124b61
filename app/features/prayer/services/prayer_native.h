#pragma once

// The adhan player: plays a list of sources (addresses or file paths) on its own player, apart
// from the recitation player, and tells whether it is playing. The prayer subsystem gives it its
// player; until then nothing plays, so it is never playing.

#include "core/providers/provider_container.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QStringList>

namespace norvex {

class PrayerNative : public QObject {
    Q_OBJECT
public:
    ~PrayerNative() override;

    bool playing() const { return playing_; }
    const QDateTime& lastStop() const { return lastStop_; }

    virtual QFuture<void> play(const QStringList& sources, const QString& title, bool preview, double volume = 0.7);
    // Records the time of the stop, clears playing and stops the player.
    virtual void stop();

Q_SIGNALS:
    // The playing flag changed.
    void changed();

protected:
    void setPlaying(bool playing);

private:
    bool playing_ = false;
    QDateTime lastStop_;
};

inline const NotifierProvider<PrayerNative> prayerNativeProvider{"prayerNativeProvider",
                                                                 [](Ref&) { return std::make_shared<PrayerNative>(); }};

}  // namespace norvex
