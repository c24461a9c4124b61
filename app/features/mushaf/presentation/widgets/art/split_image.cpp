#include "features/mushaf/presentation/widgets/art/split_image.h"

#include "core/ui/painters/device_layer.h"

#include <QPaintEngine>
#include <QPainter>

#include <cmath>
#include <vector>

namespace norvex {
namespace {

using Fill = SplitImage::Fill;

// Runs shorter than this many tiles are blended: a drawing call costs more than blending a few
// tiles.
constexpr int kShortestRun = 4;

struct Tile {
    Fill fill = Fill::blended;
    QRgb colour = 0;  // of a solid tile
    bool operator==(const Tile&) const = default;
};

struct Run {
    int from = 0, to = 0;  // tile columns [from, to)
    Tile tile;
    bool operator==(const Run&) const = default;
};

Tile tileOf(const QImage& image, const QRect& box) {
    const QRgb first = reinterpret_cast<const QRgb*>(image.constScanLine(box.top()))[box.left()];
    // Premultiplied: all zero is empty, and a pixel of full alpha is its colour.
    const bool empty = first == 0, solid = qAlpha(first) == 255;
    if (!empty && !solid) return {Fill::blended};
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = box.left(); x <= box.right(); ++x)
            if (line[x] != first) return {Fill::blended};
    }
    return empty ? Tile{Fill::empty} : Tile{Fill::solid, first};
}

// Neighbouring runs of one kind made one.
std::vector<Run> joined(const std::vector<Run>& runs) {
    std::vector<Run> out;
    for (const Run& run : runs) {
        if (!out.empty() && out.back().tile == run.tile)
            out.back().to = run.to;
        else
            out.push_back(run);
    }
    return out;
}

// Short runs of `fill` given the kind `instead`, then joined.
std::vector<Run> demoted(std::vector<Run> runs, Fill fill, Fill instead) {
    for (Run& run : runs)
        if (run.tile.fill == fill && run.to - run.from < kShortestRun) run.tile = {instead};
    return joined(runs);
}

std::vector<Run> runsOf(const std::vector<Tile>& tiles) {
    std::vector<Run> runs;
    for (int i = 0; i < int(tiles.size()); ++i) runs.push_back({i, i + 1, tiles[i]});
    runs = demoted(joined(runs), Fill::solid, Fill::blended);
    return demoted(runs, Fill::empty, Fill::blended);
}

bool isWhole(qreal v) {
    return v == std::floor(v);
}

// `box` without `hole`: up to four rectangles (above, below, left, right of it).
QList<QRect> without(const QRect& box, const QRect& hole) {
    const QRect cut = box & hole;
    if (cut.isEmpty()) return {box};
    QList<QRect> rest;
    if (cut.top() > box.top()) rest.append(QRect(box.left(), box.top(), box.width(), cut.top() - box.top()));
    if (cut.bottom() < box.bottom())
        rest.append(QRect(box.left(), cut.bottom() + 1, box.width(), box.bottom() - cut.bottom()));
    if (cut.left() > box.left()) rest.append(QRect(box.left(), cut.top(), cut.left() - box.left(), cut.height()));
    if (cut.right() < box.right())
        rest.append(QRect(cut.right() + 1, cut.top(), box.right() - cut.right(), cut.height()));
    return rest;
}

// The picture pixels lying wholly inside `covered` (logical, the picture drawn at `origin`).
QRect pixelsInside(const QRectF& covered, QPointF origin, qreal ratio) {
    if (covered.isEmpty()) return {};
    const int left = int(std::ceil((covered.left() - origin.x()) * ratio));
    const int top = int(std::ceil((covered.top() - origin.y()) * ratio));
    const int right = int(std::floor((covered.right() - origin.x()) * ratio));
    const int bottom = int(std::floor((covered.bottom() - origin.y()) * ratio));
    return right > left && bottom > top ? QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) : QRect();
}

}  // namespace

SplitImage::SplitImage(QImage image) : image_(std::move(image)) {
    if (image_.isNull()) return;
    if (image_.format() != QImage::Format_ARGB32_Premultiplied) {
        const qreal ratio = image_.devicePixelRatio();
        image_ = image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        image_.setDevicePixelRatio(ratio);
    }
    const int columns = (image_.width() + kTile - 1) / kTile, rows = (image_.height() + kTile - 1) / kTile;
    std::vector<Run> above;
    QList<qsizetype> open;  // the parts of the row above, to grow while rows repeat
    std::vector<Tile> tiles(columns);
    for (int row = 0; row < rows; ++row) {
        const int y = row * kTile, h = std::min(kTile, image_.height() - y);
        for (int c = 0; c < columns; ++c)
            tiles[c] = tileOf(image_, QRect(c * kTile, y, std::min(kTile, image_.width() - c * kTile), h));
        const std::vector<Run> runs = runsOf(tiles);
        if (runs == above) {
            for (const qsizetype i : open) parts_[i].pixels.setHeight(parts_[i].pixels.height() + h);
            continue;
        }
        above = runs;
        open.clear();
        for (const Run& run : runs) {
            if (run.tile.fill == Fill::empty) continue;
            const int x = run.from * kTile, right = std::min(run.to * kTile, image_.width());
            open.append(parts_.size());
            parts_.append({QRect(x, y, right - x, h), run.tile.fill, run.tile.colour});
        }
    }
}

void SplitImage::draw(QPainter& p, const QRectF& target, const QRectF& covered) const {
    if (image_.isNull()) return;
    const qreal ratio = image_.devicePixelRatio();
    const QTransform& t = p.transform();
    // Parts land on whole device pixels only at these ratios and offsets, where Qt fills and
    // blends them exactly as it would blend the whole picture; elsewhere it is drawn whole.
    const bool exact = (ratio == 1 || ratio == 2) && target.size() * ratio == QSizeF(image_.size()) &&
                       t.type() <= QTransform::TxTranslate && isWhole(t.dx()) && isWhole(t.dy()) &&
                       isWhole(target.x()) && isWhole(target.y()) &&
                       p.compositionMode() == QPainter::CompositionMode_SourceOver && p.opacity() == 1;
    if (!exact) {
        p.drawImage(target, image_);
        return;
    }
    const bool smooth = p.testRenderHint(QPainter::Antialiasing);
    if (smooth) p.setRenderHint(QPainter::Antialiasing, false);  // whole-pixel fills, as the copy
    const QRect hole = pixelsInside(covered, target.topLeft(), ratio);
    // A paint region of several rectangles (an opaque view above takes its area out of it) would
    // send every fill and blend span by span; clipped to each piece, each is one rectangle again.
    const bool clipEach = p.paintEngine() && p.paintEngine()->systemClip().rectCount() > 1;
    for (const Part& part : parts_) {
        for (const QRect& piece : without(part.pixels, hole)) {
            const QRectF source(piece);
            const QRectF to(target.x() + source.x() / ratio, target.y() + source.y() / ratio, source.width() / ratio,
                            source.height() / ratio);
            if (clipEach) {
                p.save();
                p.setClipRect(to, Qt::IntersectClip);
            }
            if (part.fill == Fill::solid) {
                p.fillRect(to, QColor::fromRgba(part.colour));  // opaque: its premultiplied value is itself
            } else {
                // The piece's own pixels, shared, blended one for one in a single pass (a draw
                // scaled by the pixel ratio is composed span by span).
                const QImage pixels(image_.constScanLine(piece.top()) + piece.left() * 4, piece.width(), piece.height(),
                                    image_.bytesPerLine(), image_.format());
                drawDeviceLayer(p, pixels, p.deviceTransform().map(to.topLeft()).toPoint());
            }
            if (clipEach) p.restore();
        }
    }
    if (smooth) p.setRenderHint(QPainter::Antialiasing, true);
}

}  // namespace norvex
