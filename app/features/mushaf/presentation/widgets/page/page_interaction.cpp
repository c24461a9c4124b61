/*
 * Builds the changed copy of the interaction record for a newly recited word, and turns the page's
 * tajweed text into coloured rectangles.
 */
#include "features/mushaf/presentation/widgets/page/page_interaction.h"

#include "core/errors/errors.h"
#include "features/mushaf/data/tajweed/tajweed_records.h"

#include <QDebug>

namespace norvex {

PageInteraction PageInteraction::copyWith(std::optional<QRectF> newWordRect, std::optional<QRectF> newFollowRect,
                                          QSet<VerseKey> newSelected) const {
    PageInteraction copy = *this;
    copy.wordRect = newWordRect;
    // None keeps the old follow mark, whereas none for the word rectangle above clears it.
    if (newFollowRect) copy.followRect = newFollowRect;
    copy.selected = std::move(newSelected);
    return copy;
}

QList<std::pair<QRectF, QColor>> PageInteraction::tajweedRects() const {
    QList<std::pair<QRectF, QColor>> out;
    if (!tajweedColour || tajweedText.isEmpty()) return out;
    QList<TajweedRect> rects;
    try {
        rects = cachedTajweedRects(tajweedText);
    } catch (const std::exception& e) {
        // Downloaded page data: a text that does not read leaves the page uncoloured.
        qDebug() << "PageInteraction: tajweed text does not read:" << e.what();
        return out;
    }
    // The colour function is asked again on every call, while the rectangles come from
    // cachedTajweedRects(), so a changed colour choice shows without touching them.
    for (const TajweedRect& r : rects)
        if (const std::optional<QColor> colour = tajweedColour(r.rule)) out.append({r.rect, *colour});
    return out;
}

}  // namespace norvex
