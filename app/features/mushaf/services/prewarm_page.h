#pragma once

// Loads a page's verse rows, frame data and drawing into the caches the page views read before
// the reading screen asks for them: for the image editions the image page into the view's warm
// cache, for the vector editions the drawing text compiled ahead under the labels the vector
// page view compiles under ("page 12", "page 12 markers") and the page's geometry. Fails with
// the first failure among them. UI thread; `container` must outlive the returned future.

#include "core/settings/settings_enums.h"

#include <QFuture>

namespace norvex {

class ProviderContainer;

QFuture<void> prewarmPage(ProviderContainer& container, MushafEdition edition, qint64 page);

}  // namespace norvex
