#pragma once

// Haptic feedback: a selection click when something is picked or revealed, a light impact when
// a mark is placed or removed; the dhikr counter also gives a medium impact for a new stage or a
// reset and a heavy one for a closed round. This desktop has no haptic device, so the stock object does
// nothing; tests put a recording one in through hapticsProvider.

#include "core/providers/provider_container.h"

namespace norvex {

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void selectionClick() const {}
    virtual void lightImpact() const {}
    virtual void mediumImpact() const {}
    virtual void heavyImpact() const {}
};

inline const Provider<Haptics> hapticsProvider{"hapticsProvider",
                                               [](Ref&) { return std::make_shared<const Haptics>(); }};

}  // namespace norvex
