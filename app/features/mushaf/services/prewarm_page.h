#pragma once

// Loads a page's verses, frame data and drawing into their caches before the reading screen
// asks for them. Until the page caches take requests from outside, it completes at once.

#include "core/settings/settings_enums.h"

#include <QFuture>

namespace norvex {

class ProviderContainer;

QFuture<void> prewarmPage(ProviderContainer& container, MushafEdition edition, qint64 page);

}  // namespace norvex
