#pragma once

// One loaded page of an image edition (shamarly, madina1405): the decoded scan with the verse
// boxes, end markers and line grid that the image page view lays out and hit-tests. Page units
// are the picture's pixels. Immutable once made; the picture is a shared QImage, so every
// holder (the warm cache, a view) keeps its own reference and dropping one never frees the
// pixels another still draws.

#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "features/mushaf/presentation/widgets/layout/page_geometry.h"

#include <QFuture>
#include <QImage>
#include <QList>
#include <QRectF>

#include <utility>

namespace norvex {

struct ImagePageData {
    QImage picture;
    PageGeometry geometry;
    // Verse boxes (Shamarly) or glyph boxes (1405), in the loader's order.
    QList<std::pair<VerseKey, QRectF>> boxes;
    // The end marker of each verse, in the loader's order (a verse appears once).
    QList<std::pair<VerseKey, QRectF>> markers;
    // The data's line number of every box, parallel to `boxes`.
    QList<int> boxLines;
    // A plain text page (ink on a transparent ground); decorated pages carry opaque paper.
    bool plain = true;
    // Hit tolerance in page units.
    double tolerance = 6;
    // How far the first and last row spans reach beyond their rows, as a fraction of a row.
    double rowExtension = 0;

    // The marker of a verse, or none.
    std::optional<QRectF> markerOf(VerseKey verse) const {
        for (const auto& [key, rect] : markers)
            if (key == verse) return rect;
        return std::nullopt;
    }
};

// A page loader: the page's data read through the container's providers. Compared by address,
// so the warm cache tells the two editions' loaders apart.
using ImagePageLoader = QFuture<ImagePageData> (*)(ProviderContainer& container, int page);

}  // namespace norvex
