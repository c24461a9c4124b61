#pragma once

// The intake of dhikr counts made outside the program (a paired watch or a home widget). While
// the value lives it would take in their pending counts; this desktop has neither, so it takes
// in nothing. The root view keeps it alive for the whole run.

#include "core/providers/provider_container.h"

namespace norvex {

class WatchCountIntake {
public:
    // How many outside counts were taken in so far.
    int absorbed() const { return 0; }
};

inline const Provider<WatchCountIntake> watchCountsProvider{"watchCountsProvider",
                                                            [](Ref&) { return WatchCountIntake(); }};

}  // namespace norvex
