#pragma once

// The adhkar the counter offers and the one being counted, and the time the counter reads.

#include "core/async/clock.h"
#include "features/tasbih/data/tasbih_repository.h"
#include "features/tasbih/domain/dhikr.h"
#include "features/tasbih/tasbih_settings.h"

namespace norvex {

// The lap-feedback window and today's key read this; tests put a ManualClock in.
inline const Provider<Clock*> tasbihClockProvider{"tasbihClockProvider",
                                                  [](Ref&) -> Clock* { return &SystemClock::instance(); }};

// The built-in adhkar in document order (none while they load or after a failure), the 99
// variant of the after-prayer tasbih when there is one, then the user's own.
QList<Dhikr> offeredAdhkar(const QList<Dhikr>& builtIn, const QList<Dhikr>& mine);

inline const Provider<QList<Dhikr>> adhkarProvider{"adhkarProvider", [](Ref& ref) {
                                                       const AppAdhkar& builtIn = ref.watch(appAdhkarProvider);
                                                       const auto& mine = ref.watch(myAdhkarProvider);
                                                       return offeredAdhkar(builtIn.adhkarOrNone(),
                                                                            mine.valueOr(QList<Dhikr>()));
                                                   }};

// The chosen dhikr, else the first offered one; none when nothing is offered. The stored choice
// is left as it is when it names no offered dhikr.
std::optional<Dhikr> chosenDhikr(const QList<Dhikr>& offered, const std::optional<QString>& chosenId);

inline const Provider<std::optional<Dhikr>> currentDhikrProvider{
    "currentDhikrProvider", [](Ref& ref) {
        const QList<Dhikr>& offered = ref.watch(adhkarProvider);
        return chosenDhikr(offered, ref.watch(tasbihSettingsProvider).state().dhikr);
    }};

}  // namespace norvex
