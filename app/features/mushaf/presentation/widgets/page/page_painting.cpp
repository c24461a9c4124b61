/*
 * Paints a whole vector page in layers: highlights, text, masks, markers, word tints, blanks and
 * the overlay. The text comes either from the drawing, line by line through the layout, or from a
 * baked image of it. A bake made on paper is opaque, so wherever a highlight belongs under the
 * text that piece is rebuilt from paper, highlight and recovered ink. The drawing structs can be
 * deep-copied so that several threads may draw them at once. Most geometry is in page units and
 * goes through the layout; images, blanks and the overlay are placed in view units.
 */
#include "features/mushaf/presentation/widgets/page/page_painting.h"

#include "core/ui/painters/device_layer.h"
#include "features/mushaf/presentation/widgets/layout/strip_layout.h"
#include "features/mushaf/presentation/widgets/page/page_bake.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

// The product is clamped, so a factor above 1 may reach full opacity: alpha 0.5 times 2.4 gives
// 1.0, and 0.2 gives 0.48.
QColor scaledAlpha(QColor colour, double factor) {
    colour.setAlphaF(float(std::clamp(colour.alphaF() * factor, 0.0, 1.0)));
    return colour;
}

// Runs `draw` into an offscreen image at the device's pixels over `bounds` (the painter's
// current units) and lays the image back through the painter's clip: the layer that blend
// modes other than source-over need, since QPainter has none of its own.
void throughLayer(QPainter& painter, const QRectF& bounds, const std::function<void(QPainter&)>& draw) {
    const QTransform device = painter.deviceTransform();
    // Rounded outwards to whole device pixels, so partly covered edge pixels are kept.
    const QRect box = device.mapRect(bounds).toAlignedRect();
    constexpr int kMaxSide = 16384;
    // An empty or oversized box draws nothing at all, which also bounds the memory one layer can
    // take.
    if (box.isEmpty() || box.width() > kMaxSide || box.height() > kMaxSide) return;
    QImage layer(box.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.setRenderHints(painter.renderHints());
        // The same mapping as the painter's, shifted so that the box's corner falls on pixel (0,
        // 0) of the layer; the image can then be laid back without resampling.
        lp.setTransform(device * QTransform::fromTranslate(-box.x(), -box.y()));
        draw(lp);
    }
    drawDeviceLayer(painter, layer, box.topLeft());
}

// The drawing placed at the view box's top-left corner, its fills meeting `region` (page units),
// in their own colours or all in `colour`.
void drawPicture(QPainter& painter, const LoadedSvgPicture& picture, const QRectF& viewBox, const QRectF& region,
                 const std::optional<QColor>& colour) {
    painter.save();
    painter.translate(viewBox.topLeft());
    // The picture's own coordinates start at (0, 0), so the region is moved by the opposite of the
    // translation above.
    const QRectF local = region.translated(-viewBox.topLeft());
    if (!colour) {
        picture.draw(painter, local);
    } else if (picture.form == LoadedSvgPicture::Form::fills) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (const SvgFill& fill : picture.fills) {
            if (!fill.bounds.intersects(local)) continue;
            // The tint replaces the colour but keeps each fill's own opacity: a half-transparent
            // fill under an opaque tint stays half transparent.
            painter.fillPath(fill.path, scaledAlpha(*colour, fill.colour.alphaF()));
        }
    } else {
        // A recorded picture carries its own colours, so it is drawn first and SourceIn then swaps
        // the colour while keeping the coverage. This needs a layer, because on the page itself it
        // would recolour everything already painted there.
        throughLayer(painter, local, [&](QPainter& q) {
            picture.draw(q);
            q.setCompositionMode(QPainter::CompositionMode_SourceIn);
            q.fillRect(local, *colour);
        });
    }
    painter.restore();
}

// What a drawer draws of a line: its clip's bounds (the view box for the whole page), within
// what the painter reaches of its device; a bake's band of rows reaches only its own part of
// the page.
QRectF regionOf(const QPainter& painter, const QList<QPainterPath>& clips, const QRectF& viewBox, int line) {
    // A negative line, or one without a clip, stands for the whole view box.
    const QRectF region = line >= 0 && line < clips.size() ? clips[line].boundingRect() : viewBox;
    const std::optional<QRectF> reach = paintedReach(painter);
    return reach ? region & *reach : region;
}

// The fill form's fills over paths of their own; the picture form over a picture of its own,
// since a QPicture plays through a buffer it shares with its copies.
std::shared_ptr<const LoadedSvgPicture> withOwnPaths(const std::shared_ptr<const LoadedSvgPicture>& picture) {
    // A null picture stays null.
    if (!picture) return picture;
    auto copy = std::make_shared<LoadedSvgPicture>(*picture);
    if (picture->form == LoadedSvgPicture::Form::picture) {
        copy->picture = QPicture();
        copy->picture.setData(picture->picture.data(), picture->picture.size());
    }
    for (SvgFill& fill : copy->fills) fill.path = ownPathCopy(fill.path);
    return copy;
}

QList<QPainterPath> withOwnPaths(QList<QPainterPath> paths) {
    for (QPainterPath& path : paths) path = ownPathCopy(path);
    return paths;
}

// A path of one axis-aligned rectangle, as Qt's clipping takes it.
bool isAxisRect(const QPainterPath& path) {
    const int n = path.elementCount();
    // A start point and three lines, or four lines when the outline returns to its start.
    if (n != 4 && n != 5) return false;
    const QRectF bounds = path.boundingRect();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (i > 0 && !e.isLineTo()) return false;
        // Every point has to sit on a corner of the bounds. A diamond has four points too, but
        // they lie halfway along the sides, so it is turned down.
        if ((e.x != bounds.left() && e.x != bounds.right()) || (e.y != bounds.top() && e.y != bounds.bottom()))
            return false;
    }
    return true;
}

// Qt intersects a rectangle with a shaped clip anti-aliased, but with a rectangular clip in whole
// pixels; a band of a bake may see only a rectangular part of a shaped line region. In a shaped
// line the box goes in as a path Qt does not take for a rectangle (a point halfway along its
// top, which covers nothing more), so every painter intersects it anti-aliased alike.
void clipToBox(QPainter& painter, const QRectF& box, bool shapedLine) {
    if (!shapedLine) {
        painter.setClipRect(box, Qt::IntersectClip);
        return;
    }
    QPainterPath path;
    path.moveTo(box.topLeft());
    path.lineTo(QPointF(box.center().x(), box.top()));
    path.lineTo(box.topRight());
    path.lineTo(box.bottomRight());
    path.lineTo(box.bottomLeft());
    path.closeSubpath();
    painter.setClipPath(path, Qt::IntersectClip);
}

template <typename T>
QList<T> ofLine(const QHash<int, QList<T>>& byLine, int line) {
    // A negative line means the whole page: the entries of all lines are joined in line order.
    if (line >= 0) return byLine.value(line);
    QList<T> all;
    for (int i = 0; i < PageLineBands::kLines; ++i) all += byLine.value(i);
    return all;
}

}  // namespace

void ContentDrawing::draw(QPainter& painter, bool enlarged, int line) const {
    if (!picture) return;
    const QRectF region = regionOf(painter, lineClips, viewBox, line);
    // Nothing of this line is within reach of the painter, so the costlier steps below are
    // skipped.
    if (region.isEmpty()) return;
    const QList<TajweedGroup> groups = ofLine(tajweedByLine, line);
    const QList<QRectF> divine = divineNameColour ? ofLine(divineByLine, line) : QList<QRectF>();
    // Decides how the divine-name boxes are clipped: a line whose clip is a plain rectangle can
    // use an ordinary rectangular clip.
    const bool shapedLine = line >= 0 && line < lineClips.size() && !isAxisRect(lineClips[line]);
    const auto ink = [&](QPainter& q) {
        if (enlarged) {
            // Emboldening lays two more copies 0.32 page units to the left and right under the
            // normal one, which widens strokes by up to 0.64 in all. They must come before the
            // divine names, or they would cover the recoloured glyphs.
            for (const double dx : {-0.32, 0.32}) {
                q.save();
                q.translate(dx, 0);
                drawPicture(q, *picture, viewBox, region, inkTint);
                q.restore();
            }
        }
        drawPicture(q, *picture, viewBox, region, inkTint);
        // The names are drawn a second time in their colour over the normal ink, clipped to their
        // boxes.
        for (const QRectF& box : divine) {
            q.save();
            clipToBox(q, box, shapedLine);
            drawPicture(q, *picture, viewBox, box, divineNameColour);
            q.restore();
        }
    };
    // Without tajweed no blend mode is needed, so the offscreen layer is avoided.
    if (groups.isEmpty()) {
        ink(painter);
        return;
    }
    // The ink has to be in the layer alone: SourceAtop keeps to what is already painted, and on
    // the page itself that would include the background and highlights.
    throughLayer(painter, region, [&](QPainter& q) {
        ink(q);
        // Colour lands only where the glyphs drawn above have ink.
        q.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        q.setRenderHint(QPainter::Antialiasing);
        for (const TajweedGroup& group : groups) {
            QPainterPath gathered;
            // Winding fill keeps overlapping pieces of the same direction solid, where the default
            // odd-even rule would punch holes. One fill for the group also means a translucent
            // colour is not laid twice on an overlap.
            gathered.setFillRule(Qt::WindingFill);
            for (const TajweedPiece& piece : group.pieces) {
                // A piece with its own clip cannot join the gathered path, since the clip must not
                // cut the other pieces.
                if (piece.clip) {
                    q.save();
                    q.setClipRect(*piece.clip, Qt::IntersectClip);
                    q.fillPath(piece.path, group.colour);
                    q.restore();
                } else {
                    gathered.addPath(piece.path);
                }
            }
            if (!gathered.isEmpty()) q.fillPath(gathered, group.colour);
        }
    });
}

ContentDrawing ContentDrawing::withOwnPaths() const {
    ContentDrawing copy = *this;
    // The namespace is spelled out because the member of the same name hides the free functions.
    copy.picture = norvex::withOwnPaths(picture);
    copy.lineClips = norvex::withOwnPaths(lineClips);
    // The tajweed paths need copies as well; copying the hash and lists alone would leave them
    // shared with the original.
    for (QList<TajweedGroup>& groups : copy.tajweedByLine)
        for (TajweedGroup& group : groups)
            for (TajweedPiece& piece : group.pieces) piece.path = ownPathCopy(piece.path);
    return copy;
}

MarkersDrawing MarkersDrawing::withOwnPaths() const {
    MarkersDrawing copy = *this;
    copy.picture = norvex::withOwnPaths(picture);
    copy.lineClips = norvex::withOwnPaths(lineClips);
    return copy;
}

// The enlarged flag is ignored: markers are not emboldened, though the layout may still scale
// their line.
void MarkersDrawing::draw(QPainter& painter, bool, int line) const {
    if (!picture) return;
    const QRectF region = regionOf(painter, lineClips, viewBox, line);
    if (!region.isEmpty()) drawPicture(painter, *picture, viewBox, region, inkTint);
}

// Works in whatever units the painter is in; the corner radius, dash width and limits below are
// fixed numbers in those units.
void paintWordBlanks(QPainter& painter, const QList<QRectF>& rects, const QColor& ground, const QColor& border) {
    if (rects.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QRectF& r : rects) {
        const double h = r.height();
        // A word 30 wide and 20 high gets a blank 32 wide and 28 high: 1 more on each side, 4 more
        // above and below.
        const QRectF blank(QPointF(r.left() - 1, r.top() - 0.2 * h), QPointF(r.right() + 1, r.bottom() + 0.2 * h));
        QPainterPath box;
        box.addRoundedRect(blank, 2, 2);
        painter.fillPath(box, ground);
        // Narrow blanks get no dash, as its insets and round ends would leave little of it.
        if (blank.width() > 6) {
            // The dash is inset by 15% of the width, at most 6: a blank 32 wide insets 4.8, and
            // from 40 on it stays 6.
            const double t = std::min(0.15 * blank.width(), 6.0);
            const double y = blank.top() + 0.62 * blank.height();
            QPen pen(border, 1);
            pen.setCapStyle(Qt::RoundCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(blank.left() + t, y), QPointF(blank.right() - t, y));
        }
    }
    painter.restore();
}

QList<QRectF> lineCovers(const QList<QRectF>& rects, const PageLineBands& bands, double halfHeightFactor,
                         bool keepInBand) {
    const auto keyOf = [&bands](const QRectF& r) { return bands.lineOf(r.center().y()); };
    const auto centreOf = [&bands](int line) { return bands.centre(line); };
    std::function<std::pair<double, double>(int)> band;
    if (keepInBand) band = [&bands](int line) { return bands.band(line); };
    return lineRects(rects, centreOf, keyOf, halfHeightFactor * bands.pitch, band);
}

// Returns one or more paths per masked verse, each with the line it is to be drawn in. Three
// cases: on an ordinary page with word boxes, whole line bands cut at markers and visible words;
// on an opening page with both hidden and visible words, tight boxes around the hidden ones;
// otherwise the verse's own outline. No masked set gives no fills, and an empty set gives none
// either.
QList<MaskFill> maskFills(const PageInteraction& interaction, const QList<VerseRecord>& records,
                          const PageLineBands& bands, bool opening) {
    QList<MaskFill> fills;
    if (!interaction.maskedVerses) return fills;
    // Collected from all verses, not just the masked ones, since a cover must also stop at a
    // neighbouring verse's marker.
    QHash<int, QList<double>> markersByLine;
    for (const VerseRecord& r : records)
        if (r.marker) markersByLine[bands.lineOf(r.marker->y())].append(r.marker->x());
    const QRectF& box = bands.viewBox;
    for (const VerseRecord& record : records) {
        if (!interaction.maskedVerses->contains(record.key)) continue;
        const QList<QRectF> hidden = interaction.maskedWords.value(record.key);
        const QList<QRectF> shown = interaction.shownWords.value(record.key);
        if (!opening && !hidden.isEmpty()) {
            for (const QRectF& cover : lineCovers(hidden, bands, 0.5, false)) {
                const int line = bands.lineOf(cover.center().y());
                // Starts at the full width of the page and shrinks to the nearest marker on either
                // side. A cover from 100 to 200 with markers at 60, 80 and 250 becomes 80 to 250.
                double left = box.left();
                double right = box.right();
                for (const double x : markersByLine.value(line)) {
                    if (x < cover.left()) left = std::max(left, x);
                    if (x > cover.right()) right = std::min(right, x);
                }
                // The fill ends half a unit left of the leftmost visible word on this line: a word
                // starting at 150 gives a right edge of 149.5.
                for (const QRectF& s : shown)
                    if (bands.lineOf(s.center().y()) == line) right = std::min(right, s.left() - 0.5);
                QPainterPath path;
                // The full band height is used rather than the cover's, so marks above and below
                // the letters are hidden too.
                path.addRect(QRectF(QPointF(left, bands.bandTop(line)), QPointF(right, bands.bandBottom(line))));
                fills.append({line, path});
            }
            continue;
        }
        if (opening && !hidden.isEmpty() && !shown.isEmpty()) {
            // Sorting by centre puts boxes of one line next to each other, so the merge only needs
            // to look at the last merged box.
            QList<QRectF> sorted = hidden;
            std::sort(sorted.begin(), sorted.end(),
                      [](const QRectF& a, const QRectF& b) { return a.center().y() < b.center().y(); });
            QList<double> heights;
            for (const QRectF& r : sorted) heights.append(r.height());
            std::sort(heights.begin(), heights.end());
            // The median keeps one unusually tall box from loosening the merge: heights 10, 12 and
            // 40 give 12, so boxes join when their centres are less than 6 apart. An even count
            // takes the upper of the two middle values.
            const double median = heights[heights.size() / 2];
            QList<QRectF> merged;
            for (const QRectF& r : sorted) {
                if (!merged.isEmpty() && std::abs(merged.last().center().y() - r.center().y()) < median / 2)
                    merged.last() = merged.last().united(r);
                else
                    merged.append(r);
            }
            for (const QRectF& m : merged) {
                std::optional<QRectF> spanning;
                for (const QRectF& v : record.rects) {
                    // The verse's own rectangle gives the line's real height, but one that spans
                    // several lines would hide too much. For a merged box 10 high, a rectangle
                    // must be under 22 to be used.
                    if (v.top() <= m.center().y() && m.center().y() <= v.bottom() && v.height() < 2.2 * m.height()) {
                        spanning = v;
                        break;
                    }
                }
                // The width comes from the hidden words in both cases; only top and bottom are
                // taken from the verse's rectangle, with a smaller margin than the fallback uses.
                const QRectF filled =
                    spanning ? QRectF(QPointF(m.left() - 1.5, spanning->top() - 1),
                                      QPointF(m.right() + 1.5, spanning->bottom() + 1))
                             : QRectF(QPointF(m.left() - 1.5, m.top() - 2), QPointF(m.right() + 1.5, m.bottom() + 2));
                QPainterPath path;
                path.addRect(filled);
                fills.append({bands.lineOf(filled.center().y()), path});
            }
            continue;
        }
        // The whole verse is hidden, drawn in the line that the centre of its outline falls in.
        fills.append({bands.lineOf(record.path.boundingRect().center().y()), record.path});
    }
    return fills;
}

namespace {

// The ink taken back from a bake, by image and pixels, the newest kept: a selection or a tint
// stays the same while the page repaints under it frame after frame.
QImage keptInk(const BakedImages& baked, const QRect& pixels) {
    constexpr qsizetype kKept = 24;
    // One list per thread, so no lock is needed.
    thread_local QList<std::pair<std::pair<qint64, QRect>, QImage>> kept;
    // QImage's cacheKey() changes with the image's content, so a new bake never meets the entries
    // of an old one; those simply age out.
    const std::pair<qint64, QRect> key(baked.content.cacheKey(), pixels);
    for (const auto& [at, ink] : kept)
        if (at == key) return ink;
    // Entries leave in the order they were computed, and a hit does not renew one: the 25th piece
    // pushes out the first.
    if (kept.size() >= kKept) kept.removeFirst();
    kept.append({key, bakedInk(baked, pixels)});
    return kept.last().second;
}

}  // namespace

void paintPage(QPainter& painter, const PagePaint& paint) {
    if (!paint.layout || !paint.records || !paint.interaction) return;
    const VectorPageLayout& layout = *paint.layout;
    // Written as a negation so that a NaN scale is turned away as well as zero and negative ones.
    if (!(layout.scale() > 0)) return;
    const PageInteraction& interaction = *paint.interaction;
    const QList<VerseRecord>& records = *paint.records;
    const double r = markerRadius(paint.opening);
    const QSet<int>& enlarged = interaction.basmalaLines;
    const auto inLine = [&](int line, const std::function<void(QPainter&)>& draw) {
        // Lines are enlarged only when the layout works in strips; otherwise highlights and masks
        // must not scale either, or they would part from the text.
        layout.drawInLine(painter, line, layout.strips() && enlarged.contains(line), draw);
    };
    // A rosette or the theme's marker art covers what lies under it: within its square the
    // highlight boxes are laid after the markers, over their discs, and only there.
    const bool markersCover =
        interaction.markerLook && (interaction.markerLook->art || !interaction.markerLook->image.isNull());
    QPainterPath markerSquares;
    if (markersCover)
        for (const VerseRecord& record : records)
            if (record.marker)
                markerSquares.addRect(QRectF(*record.marker - QPointF(1.35 * r, 1.35 * r), QSizeF(2.7 * r, 2.7 * r)));
    QPainterPath besideMarkers;
    if (markersCover) {
        // A rectangle far larger than any page stands for the whole plane; minus the squares, it
        // is the exact complement of markerSquares.
        besideMarkers.addRect(QRectF(-1e6, -1e6, 2e6, 2e6));
        besideMarkers = besideMarkers.subtracted(markerSquares);
    }
    // Boxes of one line go to the painter together, inside that line's transform and clip. Lines
    // are kept in the order they first appear, because iterating the QHash would give no fixed
    // order.
    const auto boxesByLine = [&](const QList<QRectF>& rects, const QColor& colour, double width,
                                 const QPainterPath* clip = nullptr) {
        QHash<int, QList<QRectF>> byLine;
        QList<int> order;
        for (const QRectF& rect : rects) {
            const int line = layout.lineOf(rect.center().y());
            if (!byLine.contains(line)) order.append(line);
            byLine[line].append(rect);
        }
        for (const int line : order)
            inLine(line, [&](QPainter& q) {
                if (clip) q.setClipPath(*clip, Qt::IntersectClip);
                paintHighlightBoxes(q, byLine.value(line), colour, 3, width);
            });
    };
    // Without covering markers there is no clip, and the highlight goes down in one pass.
    const QPainterPath* underClip = markersCover ? &besideMarkers : nullptr;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF viewRect(QPointF(0, 0), layout.size());

    // Under the text.
    const auto underTheText = [&] {
        // Within this layer the order is marker grounds and bookmark tints, then selection,
        // reading verse and recited word, each over the one before. It may run several times per
        // frame, once for every rebuilt piece.
        for (const VerseRecord& record : records) {
            if (!record.marker) continue;
            const std::optional<QColor> mark = interaction.markColours.contains(record.key)
                                                   ? std::optional(interaction.markColours.value(record.key))
                                                   : std::nullopt;
            if (!interaction.markerLook && !mark) continue;
            inLine(layout.lineOf(record.marker->y()), [&](QPainter& q) {
                if (interaction.markerLook) interaction.markerLook->paintGround(q, *record.marker, r);
                if (mark) {
                    q.setPen(Qt::NoPen);
                    q.setBrush(scaledAlpha(*mark, 0.35));
                    q.drawEllipse(*record.marker, r, r);
                    q.setBrush(Qt::NoBrush);
                    q.setPen(QPen(*mark, 0.22 * r));
                    q.drawEllipse(*record.marker, r, r);
                }
            });
        }
        boxesByLine(paint.selectionRects, paint.highlight, 0.7, underClip);
        if (interaction.readingColour) boxesByLine(paint.readingRects, *interaction.readingColour, 0.7, underClip);
        // The recited word uses the highlight colour at 2.4 times its opacity so that it stands
        // out within a selection. It is not cut around markers.
        if (paint.wordCover) boxesByLine({*paint.wordCover}, scaledAlpha(paint.highlight, 2.4), 0.9);
    };

    // The text.
    const bool onPaper = !paint.baked.isNull() && paint.bakedPaper && !paint.bakedInkAlpha.isNull();
    const BakedImages bakedOnPaper{paint.baked, {}, paint.bakedPaper, paint.bakedInkAlpha};
    const double sx = viewRect.width() > 0 ? paint.baked.width() / viewRect.width() : 0;
    const double sy = viewRect.height() > 0 ? paint.baked.height() / viewRect.height() : 0;
    // View units to bake pixels, rounded outwards and kept within the image. With 600 pixels over
    // a view 300 wide, 10.2 to 15.2 becomes 20.4 to 30.4 and then pixels 20 to 31.
    const auto toPixels = [&](const QRectF& view) {
        return QRectF(view.left() * sx, view.top() * sy, view.width() * sx, view.height() * sy).toAlignedRect() &
               paint.baked.rect();
    };
    // Maps the rounded pixels back, so the area is slightly larger than what was asked for (10 to
    // 15.5 in that example) but lines up with pixel edges, and the ink lands exactly where the
    // bake has it.
    const auto fromPixels = [&](const QRect& pixels) {
        return QRectF(pixels.x() / sx, pixels.y() / sy, pixels.width() / sx, pixels.height() / sy);
    };
    if (onPaper) {
        // The opaque bake goes first, as it would cover any highlight painted before it.
        drawImageOver(painter, viewRect, paint.baked);
        // Where something lies under the text: the paper, that, and the ink taken back from the
        // bake, each piece within its own pixels.
        QRegion under;
        // A QRegion merges overlapping areas into rectangles that do not overlap, so a pixel under
        // both a selection and a marker is rebuilt once.
        const auto add = [&](const QRectF& pageRect) { under += toPixels(layout.toScreenRect(pageRect) & viewRect); };
        for (const VerseRecord& record : records) {
            if (!record.marker) continue;
            const bool ground = interaction.markerLook && interaction.markerLook->hasGround();
            // The bookmark ring's stroke of 0.22 radii reaches 1.11 radii from the centre, so a
            // square reaching 1.3 holds it.
            if (ground || interaction.markColours.contains(record.key))
                add(QRectF(*record.marker - QPointF(1.3 * r, 1.3 * r), QSizeF(2.6 * r, 2.6 * r)));
        }
        // One page unit more on each side, above the widths of 0.7 and 0.9 with which the boxes
        // are painted.
        for (const QRectF& rect : paint.selectionRects) add(rect.adjusted(-1, -1, 1, 1));
        if (interaction.readingColour)
            for (const QRectF& rect : paint.readingRects) add(rect.adjusted(-1, -1, 1, 1));
        if (paint.wordCover) add(paint.wordCover->adjusted(-1, -1, 1, 1));
        for (const QRect& pixels : under) {
            const QRectF piece = fromPixels(pixels);
            painter.save();
            painter.setClipRect(piece, Qt::IntersectClip);
            // The paper wipes the ink already drawn in this piece; without it the glyphs would be
            // laid twice and their soft edges would darken.
            painter.fillRect(piece, *paint.bakedPaper);
            underTheText();
            drawImageOver(painter, piece, keptInk(bakedOnPaper, pixels));
            painter.restore();
        }
    } else {
        // Here the bake or the drawing is see-through between the glyphs, so the highlights can
        // simply go first.
        underTheText();
        if (!paint.baked.isNull())
            drawImageOver(painter, viewRect, paint.baked);
        else
            layout.paint(
                painter, [&](QPainter& q, bool big, int line) { paint.content.draw(q, big, line); }, enlarged);
    }

    if (interaction.maskedVerses) {
        // Masks lie over the text and thereby also over markers in their way, which is why the
        // markers layer is drawn again right after them.
        for (const MaskFill& fill : maskFills(interaction, records, layout.bands(), paint.opening))
            inLine(fill.line, [&](QPainter& q) { q.fillPath(fill.path, paint.ground); });
        if (!paint.bakedMarkers.isNull())
            drawImageOver(painter, viewRect, paint.bakedMarkers);
        else if (paint.markers)
            layout.paint(
                painter, [&](QPainter& q, bool big, int line) { paint.markers->draw(q, big, line); }, enlarged);
    }

    if (interaction.markerLook) {
        for (const VerseRecord& record : records) {
            if (!record.marker) continue;
            const std::optional<QColor> mark = interaction.markColours.contains(record.key)
                                                   ? std::optional(interaction.markColours.value(record.key))
                                                   : std::nullopt;
            // Drawn after the masks so that a styled marker stays visible beside a hidden verse.
            inLine(layout.lineOf(record.marker->y()),
                   [&](QPainter& q) { interaction.markerLook->paint(q, *record.marker, record.key.ayah, mark, r); });
        }
        // The part left out by underClip earlier. The two clips are complements, so a translucent
        // highlight is laid once in every place and not doubled at the squares.
        if (markersCover) {
            boxesByLine(paint.selectionRects, paint.highlight, 0.7, &markerSquares);
            if (interaction.readingColour)
                boxesByLine(paint.readingRects, *interaction.readingColour, 0.7, &markerSquares);
        }
    }

    // Nothing is left to draw; the restore has to match the save made before the first layer.
    if (interaction.wordTints.isEmpty() && !interaction.overlayPainter && interaction.hiddenWords.isEmpty()) {
        painter.restore();
        return;
    }
    const PageToScreen toScreen = [&layout](const QRectF& rect) { return layout.toScreenRect(rect); };
    // Tints recolour pixels taken from the bake, so they are drawn only when there is one.
    if (!paint.baked.isNull() && viewRect.width() > 0) {
        for (const WordTint& tint : interaction.wordTints) {
            for (const QRectF& rect : tint.rects) {
                // Half a view unit more on each side takes in the soft edges of the glyphs.
                const QRectF view = toScreen(rect).adjusted(-0.5, -0.5, 0.5, 0.5) & viewRect;
                const QRect pixels = toPixels(view);
                if (pixels.isEmpty()) continue;
                // A plain copy from a bake on paper would be opaque, and the tint would fill the
                // whole rectangle; hence the recovered ink. QImage copies on write, so tinting
                // this part leaves the kept one unchanged.
                QImage part = onPaper ? keptInk(bakedOnPaper, pixels)
                                      : paint.baked.copy(pixels).convertToFormat(QImage::Format_ARGB32_Premultiplied);
                {
                    QPainter tinter(&part);
                    // SourceIn keeps the alpha of the ink and replaces its colour.
                    tinter.setCompositionMode(QPainter::CompositionMode_SourceIn);
                    tinter.fillRect(part.rect(), tint.colour);
                }
                painter.save();
                // Cuts the piece back from whole pixels to the requested area, so neighbouring
                // words are not tinted along the rounding.
                painter.setClipRect(view, Qt::IntersectClip);
                painter.drawImage(fromPixels(pixels), part);
                painter.restore();
            }
        }
    }
    QList<QRectF> blanks;
    // Converted to view units first, so the blanks' margins, corners and dashes keep their size on
    // screen whatever the page's scale. They come after the tints and so cover a tinted word too.
    for (const QRectF& rect : interaction.hiddenWords) blanks.append(toScreen(rect));
    QColor dash = paint.border;
    dash.setAlphaF(0.7f);
    paintWordBlanks(painter, blanks, paint.ground, dash);
    if (interaction.overlayPainter) interaction.overlayPainter(painter, toScreen);
    painter.restore();
}

}  // namespace norvex
