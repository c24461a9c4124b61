#pragma once

// What a benchmark waits for before it measures a reading screen as a reader finds it.

#include "features/mushaf/presentation/widgets/page/mushaf_page.h"

#include <QWidget>

#include <algorithm>

namespace norvex {

// Every page view under `root` has loaded and baked (drawn from its image, not its outlines).
inline bool benchPagesBaked(const QWidget* root) {
    const auto pages = root->findChildren<MushafPage*>();
    return std::all_of(pages.begin(), pages.end(), [](const MushafPage* p) { return p->isLoaded() && p->isBaked(); });
}

}  // namespace norvex
