/*
 * Builds the line grid of a page from its table rows, with fixed picture measures for what the
 * rows do not give. Both builders fill centres, slots, tops and bottoms in step, one value per
 * line, because StripLayout reads all four by the same index. Bands follow measured edges where
 * there are some, while centres follow an even pitch.
 */
#include "features/mushaf/presentation/widgets/layout/page_geometry.h"

#include <QSet>

namespace norvex {

namespace {

QRectF geometryLtrb(double left, double top, double right, double bottom) {
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The whole Shamarly picture.
constexpr double kShamarlyWidth = 886;
constexpr double kShamarlyHeight = 1377;

// The 1405 pages: 15 nominal bands of 1594 / 15 from y = 8.
constexpr double kOldPitch = 1594.0 / 15.0;
constexpr double kOldTop = 8;
constexpr int kOldLines = 15;

}  // namespace

PageGeometry shamarlyGeometry(const ShamarlyPageRow& page, const QList<ShamarlyLineRow>& lines,
                              const QList<ShamarlyHeaderRow>& headers, QList<LineOverflowRects> overflows) {
    PageGeometry g;
    g.frame = geometryLtrb(0, 0, kShamarlyWidth, kShamarlyHeight);
    // The single line spans the whole picture, with 1377 / 2 = 688.5 as both its centre and its
    // half band; `opening` keeps it from being laid out as a strip.
    if (lines.isEmpty() || !page.gridTop || !page.pitch) {
        g.centres = {kShamarlyHeight / 2};
        g.slots = {0};
        g.tops = {0};
        g.bottoms = {kShamarlyHeight};
        g.halfBand = kShamarlyHeight / 2;
        g.opening = true;
        return g;
    }
    if (page.kind == QLatin1String("ornate")) g.frame = geometryLtrb(95, 325, 791, 1060);
    QSet<qint64> headed;
    for (const ShamarlyHeaderRow& h : headers)
        if (h.firstLine) headed.insert(*h.firstLine);
    const double gridTop = *page.gridTop;
    const double pitch = *page.pitch;
    const qsizetype count = lines.size();
    for (qsizetype i = 0; i < count; ++i) {
        // A surah header and the line after it share the slot between them.
        double slot = double(i);
        if (headed.contains(i))
            slot = i + 0.5;
        else if (headed.contains(i - 1))
            slot = i - 0.5;
        g.centres.append(gridTop + (slot - 0.2) * pitch);
        g.slots.append(slot);
        // The outer bands run to the picture's edges, so ink above the first line or below the
        // last still belongs to a line.
        g.tops.append(i == 0 ? 0.0 : double(lines[i].y0));
        g.bottoms.append(i == count - 1 ? kShamarlyHeight : double(lines[i].y1));
    }
    g.halfBand = 0.42 * pitch;
    g.topMargin = 103;
    g.bottomMargin = 89;
    g.overflows = std::move(overflows);
    g.opening = page.kind != QLatin1String("text");
    return g;
}

PageGeometry oldPageGeometry(const QList<double>& cuts, bool opening, QList<LineOverflowRects> overflows,
                             std::optional<QRectF> inkBox) {
    PageGeometry g;
    g.frame = opening ? geometryLtrb(51, 6, 967, 814) : geometryLtrb(19, 6, 1011, 1632);
    if (opening) g.openingBox = geometryLtrb(204, 204, 824, 816);
    const bool cut = cuts.size() == kOldLines - 1;
    for (int i = 0; i < kOldLines; ++i) {
        g.centres.append(kOldTop + (i + 0.5) * kOldPitch);
        g.slots.append(i);
        g.tops.append(i == 0 ? g.frame.top() : cut ? cuts[i - 1] : kOldTop + i * kOldPitch);
        g.bottoms.append(i == kOldLines - 1 ? g.frame.bottom() : cut ? cuts[i] : kOldTop + (i + 1) * kOldPitch);
    }
    g.halfBand = 44.632;
    g.topMargin = 55.1;
    g.bottomMargin = 83.1;
    g.overflows = std::move(overflows);
    g.opening = opening;
    if (!opening) g.inkBox = inkBox;
    return g;
}

}  // namespace norvex
