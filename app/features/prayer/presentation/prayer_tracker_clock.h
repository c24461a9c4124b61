#pragma once

// The time the prayer tracker reads: which day is today, and whether isha has begun. Tests put a
// ManualClock in.

#include "core/async/clock.h"
#include "core/providers/provider_container.h"

namespace norvex {

inline const Provider<Clock*> prayerTrackerClockProvider{"prayerTrackerClockProvider",
                                                         [](Ref&) -> Clock* { return &SystemClock::instance(); }};

}  // namespace norvex
