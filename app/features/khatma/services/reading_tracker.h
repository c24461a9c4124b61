#pragma once

// How screens make their reading tracker: through readingTrackerFactoryProvider, so tests put
// a recording one in.

#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"
#include "features/khatma/domain/reading_tracker.h"

#include <chrono>
#include <memory>

namespace norvex {

// The whole seconds of reading one page of text at a speed.
constexpr int secondsPerPage(ReadingSpeed speed) {
    switch (speed) {
        case ReadingSpeed::slow:
            return 30;
        case ReadingSpeed::medium:
            return 20;
        case ReadingSpeed::fast:
            return 12;
    }
    return 20;
}

constexpr ReadingTracker::Duration perUnitOf(ReadingSpeed speed) {
    return std::chrono::seconds(secondsPerPage(speed));
}

using ReadingTrackerFactory = std::function<std::unique_ptr<ReadingTracker>(
    ReadingTracker::Duration, ReadingTracker::OnPage, ReadingTracker::OnSession, ReadingTracker::Options)>;

inline const Provider<ReadingTrackerFactory> readingTrackerFactoryProvider{
    "readingTrackerFactoryProvider", [](Ref&) {
        return ReadingTrackerFactory([](ReadingTracker::Duration perUnit, ReadingTracker::OnPage onPage,
                                        ReadingTracker::OnSession onSession, ReadingTracker::Options options) {
            return std::make_unique<ReadingTracker>(perUnit, std::move(onPage), std::move(onSession),
                                                    std::move(options));
        });
    }};

}  // namespace norvex
