/*
 * Finds the list items that cross the middle half of the screen and reports their verses to the
 * tracker. The base class's hooks and the scroll bar's signals all lead to recompute, which asks
 * for fresh boxes each time.
 */
#include "features/khatma/bindings/continuous_list_reading.h"

#include <algorithm>

namespace norvex {

QList<int> versesInReadingBand(const QList<ListItemBox>& items, double height) {
    QList<int> ids;
    for (const ListItemBox& item : items)
        if (item.bottom > 0.25 * height && item.top < 0.75 * height) ids.append(item.verseId);
    std::sort(ids.begin(), ids.end());
    return ids;
}

ContinuousListReading::ContinuousListReading(ProviderContainer& container, QWidget* screen, EntryPoint entry,
                                             std::function<QString()> edition,
                                             std::function<QList<ListItemBox>()> items, std::optional<int> openedAt)
    : VerseReadingBinding(container, screen, entry, QStringLiteral("continuous"), std::move(edition)),
      items_(std::move(items)) {
    if (openedAt && looksUpVerses()) tracker().verseFloor = *openedAt;
}

void ContinuousListReading::recompute() {
    if (!screen_) return;
    const QList<int> ids = versesInReadingBand(items_(), screen_->height());
    tracker().showVerses(ids, edition_());
    // An empty band still reaches the tracker, but the list's reading position stays as it was.
    if (!ids.isEmpty()) Q_EMIT readingPosition(ids.first());
}

void ContinuousListReading::followScroll(QAbstractSlider* bar) {
    connect(bar, &QAbstractSlider::valueChanged, this, &ContinuousListReading::recompute);
    connect(bar, &QAbstractSlider::sliderReleased, this, &ContinuousListReading::recompute);
}

}  // namespace norvex
