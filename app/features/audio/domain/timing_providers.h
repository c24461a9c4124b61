#pragma once

// The two timing stores the repository is built over. Start-up replaces both: the overrides
// with the timing-update checker, the packs with the store in the pack root.

#include "core/providers/provider_container.h"
#include "features/audio/domain/timing_overrides.h"
#include "features/audio/domain/word_timing_packs.h"

#include <memory>

namespace norvex {

inline const Provider<std::shared_ptr<const TimingOverrides>> timingOverridesProvider{
    "timingOverridesProvider",
    [](Ref&) { return std::shared_ptr<const TimingOverrides>(std::make_shared<NoTimingOverrides>()); }};

// Null without the start-up override: word timings then come from the overrides and the table.
inline const Provider<std::shared_ptr<const WordTimingPacks>> wordTimingPacksProvider{
    "wordTimingPacksProvider", [](Ref&) { return std::shared_ptr<const WordTimingPacks>(); }};

}  // namespace norvex
