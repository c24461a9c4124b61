#pragma once

// One layout of a loaded image page on a box: the StripLayout with the image page's stretch,
// the page rectangles of its boxes, the line boxes and rows, and the operations the gestures
// and the painters ask of it (the verse or marker under a point, the covers of a masked verse).
// A plain value rebuilt on every layout pass; UI thread.

#include "features/mushaf/data/image_pages/image_page_data.h"
#include "features/mushaf/presentation/widgets/layout/strip_layout.h"
#include "features/mushaf/presentation/widgets/page/page_interaction.h"

#include <QHash>
#include <QList>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace norvex {

class ImagePageLayout {
public:
    ImagePageLayout(QSizeF size, std::shared_ptr<const ImagePageData> data, std::optional<PageFill> fill,
                    bool framedOpening);

    const StripLayout& strip() const { return strip_; }
    const ImagePageData& data() const { return *data_; }
    const QList<QRectF>& boxRects() const { return boxRects_; }
    // Rows sorted by top: the line boxes, or rows of the loose boxes.
    const QList<QRectF>& rows() const { return rows_; }
    bool hasLineBoxes() const { return !lineRow_.isEmpty(); }

    std::optional<VerseKey> verseAt(QPointF screenPoint) const;
    std::optional<VerseKey> markerAt(QPointF screenPoint) const;
    // The first marker whose rectangle grown by 8 holds the page point.
    std::optional<VerseKey> markerAtPage(QPointF pagePoint) const;
    QList<QRectF> piecesOf(const std::function<bool(VerseKey)>& test) const;
    int rowOf(const QRectF& pageRect) const;
    std::pair<double, double> rowSpan(int row) const;
    // Screen rectangles that hide a masked verse.
    QList<QRectF> coverOf(VerseKey verse, const PageInteraction& interaction) const;

private:
    // The row of box i: through its line box when the boxes carry line numbers.
    int rowOfBox(qsizetype index) const;

    std::shared_ptr<const ImagePageData> data_;
    StripLayout strip_;
    QList<QRectF> boxRects_;
    QList<QRectF> rows_;
    QHash<int, int> lineRow_;  // data line number -> index in rows_
};

}  // namespace norvex
