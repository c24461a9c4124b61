#pragma once

// What the player tells the reading plans while it plays: each verse heard, and each change
// between listening and not. The plans count listened verses with it; until the plan service
// answers these calls they do nothing. Neither call may fail or be waited for: the player
// never lets the plans disturb playback.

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

inline const Provider<std::shared_ptr<PlanListening>> planListeningProvider{
    "planListeningProvider", [](Ref&) { return std::make_shared<PlanListening>(); }};

}  // namespace norvex
