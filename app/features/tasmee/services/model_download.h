#pragma once

// The speech model's background download: its notification title, set by start-up.

#include "core/providers/provider_container.h"

#include <QString>

namespace norvex {

struct BackgroundModelDownload {
    static inline QString title;
};

inline const Provider<BackgroundModelDownload> backgroundModelDownloadProvider{
    "backgroundModelDownloadProvider", [](Ref&) { return BackgroundModelDownload{}; }};

}  // namespace norvex
