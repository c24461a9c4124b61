#pragma once

// The prayer runtime (the day's alerts and the adhan) and the adhan downloads' handler. Alerts
// come with the prayer feature's alert planner; until then the runtime only keeps the opener.

#include "core/providers/provider_container.h"
#include "features/prayer/domain/prayer_settings.h"
#include "features/prayer/services/adhan_downloads.h"

#include <QDateTime>

#include <functional>

namespace norvex {

// Opens the adhan screen for a prayer and its alert time.
using AdhanOpener = std::function<void(PrayerKind prayer, const QDateTime& alertTime)>;

class PrayerRuntime {
public:
    PrayerRuntime(ProviderContainer& container, AdhanOpener opener)
        : container_(container), opener_(std::move(opener)) {}
    void start() { started_ = true; }
    bool started() const { return started_; }
    const AdhanOpener& opener() const { return opener_; }

private:
    ProviderContainer& container_;
    AdhanOpener opener_;
    bool started_ = false;
};

// "/prayer/adhan?p=<prayer>&at=<milliseconds since the epoch>".
QString adhanLocationFor(PrayerKind prayer, const QDateTime& alertTime);

}  // namespace norvex
