#include "features/prayer/services/prayer_native.h"

#include "core/async/future_utils.h"

namespace norvex {

PrayerNative::~PrayerNative() = default;

QFuture<void> PrayerNative::play(const QStringList&, const QString&, bool, double) {
    return readyFuture();
}

void PrayerNative::stop() {
    lastStop_ = QDateTime::currentDateTimeUtc();
    setPlaying(false);
}

void PrayerNative::setPlaying(bool playing) {
    if (playing_ == playing) return;
    playing_ = playing;
    Q_EMIT changed();
}

}  // namespace norvex
