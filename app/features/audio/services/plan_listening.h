#pragma once

// What the player tells the reading plans while it plays: each verse heard, and each change
// between listening and not. The plans count listened verses with it: the container's one
// forwards both calls to its plan service. Neither call may fail or be waited for: the player
// never lets the plans disturb playback. The base class does nothing (a test's stand-in).

#include "core/providers/provider_container.h"

#include <memory>

namespace norvex {

class PlanListening {
public:
    virtual ~PlanListening() = default;
    // A verse was heard through to its end.
    virtual void onListenedAyah(qint64 surah, qint64 ayah) { (void)surah, (void)ayah; }
    // Verse listening started (true) or ended (false).
    virtual void onPlayerState(bool listening) { (void)listening; }
};

// Forwards to the container's `khatmaServiceProvider`, read at each call, so a container
// without the plan service's stores only logs.
std::shared_ptr<PlanListening> makePlanListening(Ref& ref);

inline const Provider<std::shared_ptr<PlanListening>> planListeningProvider{"planListeningProvider",
                                                                            &makePlanListening};

}  // namespace norvex
