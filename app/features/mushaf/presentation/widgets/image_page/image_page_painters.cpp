/*
 * Paints an image page in a fixed order and recolours its ink through tinted copies or small
 * layers. The page painter collects rings, marker grounds, coloured pieces, markers and covers
 * into lists and hands each list to the shared piece cache, while the page picture goes through
 * the scaled picture cache. The order of those calls is what puts one thing over another, so
 * moving one changes what shows. The shouldRepaint methods compare the painters' inputs to decide
 * whether a new frame is needed, and so have to keep up with what paint reads.
 */
#include "features/mushaf/presentation/widgets/image_page/image_page_painters.h"

#include "features/mushaf/presentation/widgets/image_page/page_piece_cache.h"
#include "features/mushaf/presentation/widgets/image_page/scaled_picture_cache.h"
#include "features/mushaf/presentation/widgets/page/page_painting.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

// The factor may exceed 1, so the product is clamped: an alpha of 0.5 times 2.4 ends at 1.
QColor withAlpha(const QColor& colour, double factor) {
    QColor c = colour;
    c.setAlphaF(float(std::clamp(colour.alphaF() * factor, 0.0, 1.0)));
    return c;
}

double ratioOf(const QPainter& painter) {
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

// Runs `draw` into a transparent layer over `area` (device pixels of the painter), composes
// the colour source-in and lays the layer down: what a source-in colour filter gives.
template <typename Draw>
void inSourceInLayer(QPainter& painter, const QRectF& area, const QColor& colour, Draw draw) {
    // Rounds outwards, so that pixels only partly inside the area are kept: 10.4 to 20.2 becomes
    // 10 to 21.
    const QRect box = area.toAlignedRect();
    if (box.isEmpty()) return;
    const double ratio = ratioOf(painter);
    // The layer holds real device pixels: a box of 40 × 20 at ratio 2 needs an image of 80 × 40,
    // or the piece would come out blurred.
    QImage layer((QSizeF(box.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull()) return;
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        // The inner block ends this painter before the layer is drawn from.
        QPainter p(&layer);
        p.setRenderHints(painter.renderHints());
        // Points go through the caller's transform first and are then shifted by the box corner,
        // so `draw` can use the same coordinates as on the real painter.
        p.translate(-box.topLeft());
        p.setTransform(painter.transform(), true);
        draw(p);
        p.resetTransform();
        // Source-in multiplies the colour by the alpha already in the layer: untouched pixels stay
        // transparent and soft edges stay soft. The transform is reset first so that the fill
        // reaches the whole layer.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(QRectF(0, 0, layer.width(), layer.height()), colour);
    }
    painter.save();
    // The box is already in the painter's device coordinates; leaving the transform on would apply
    // it twice.
    painter.resetTransform();
    painter.drawImage(QRectF(box), layer);
    painter.restore();
}

}  // namespace

namespace {

// The ink tint's matrix gives every pixel one colour (its colour rows have no coefficients) and
// an alpha from the pixel: one pass over the picture writes the premultiplied copy, its alpha
// multiplied by the picture's own. Other matrices go through the general filter.
bool constantColour(const ColourMatrix& matrix) {
    // Each row has five entries, four factors and an offset. With the factors of the three colour
    // rows at zero, the offsets at 4, 9 and 14 are the whole colour.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            if (matrix.m[row * 5 + column] != 0) return false;
    return true;
}

QImage constantColourTinted(const QImage& picture, const ColourMatrix& matrix) {
    // The matrix needs straight colour values, so premultiplied pictures are converted first.
    // RGB32 can be read as it is, with an alpha of 255.
    const QImage in = picture.format() == QImage::Format_ARGB32 || picture.format() == QImage::Format_RGB32
                          ? picture
                          : picture.convertToFormat(QImage::Format_ARGB32);
    QImage out(in.size(), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return out;
    out.setDevicePixelRatio(picture.devicePixelRatio());
    const auto& m = matrix.m;
    const auto byte = [](double v) { return int(std::clamp(v, 0.0, 255.0) + 0.5); };
    const int red = byte(m[4]), green = byte(m[9]), blue = byte(m[14]);
    const float kr = float(m[15]), kg = float(m[16]), kb = float(m[17]), ka = float(m[18]), k1 = float(m[19]);
    for (int y = 0; y < in.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < in.width(); ++x) {
            const QRgb p = from[x];
            const int own = qAlpha(p);
            const float a = kr * float(qRed(p)) + kg * float(qGreen(p)) + kb * float(qBlue(p)) + ka * float(own) + k1;
            // The matrix alpha is clamped and rounded, then scaled by the pixel's own with
            // rounding: 200 on a pixel of alpha 128 gives (25600 + 127) / 255 = 100. A transparent
            // pixel stays at 0 whatever the matrix says.
            const int alpha = (int(std::clamp(a, 0.0f, 255.0f) + 0.5f) * own + 127) / 255;
            to[x] = qPremultiply(qRgba(red, green, blue, alpha));
        }
    }
    return out;
}

// What the picture drawn into a layer composed source-in with the colour gives: every pixel the
// colour, at the picture's own alpha.
QImage sourceInTinted(const QImage& picture, const QColor& colour) {
    // Only the alpha of the source is read, so premultiplied pictures need no conversion here,
    // unlike in constantColourTinted.
    const QImage::Format f = picture.format();
    const QImage in =
        f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied || f == QImage::Format_RGB32
            ? picture
            : picture.convertToFormat(QImage::Format_ARGB32);
    QImage out(in.size(), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return out;
    out.setDevicePixelRatio(picture.devicePixelRatio());
    // The ink is premultiplied once; scaling all four channels by the pixel's alpha then keeps the
    // result premultiplied, and a translucent ink stays translucent.
    const QRgb ink = qPremultiply(colour.rgba());
    const int channels[] = {qRed(ink), qGreen(ink), qBlue(ink), qAlpha(ink)};
    for (int y = 0; y < in.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < in.width(); ++x) {
            const int own = qAlpha(from[x]);
            // Rounds to the nearest value: channel 200 at alpha 51 gives (10200 + 127) / 255 = 40.
            const auto scaled = [own](int channel) { return (channel * own + 127) / 255; };
            to[x] = qRgba(scaled(channels[0]), scaled(channels[1]), scaled(channels[2]), scaled(channels[3]));
        }
    }
    return out;
}

}  // namespace

QImage tintedCopy(const QImage& picture, const InkTint& tint) {
    struct Entry {
        qint64 key;
        QRgb colour;
        bool plain;
        QImage image;
    };
    static QList<Entry> cache;  // UI thread; the last few (picture, tint) pairs
    // The matrix is not part of the match, so it has to follow from the colour and `plain`, as
    // inkTintFilter makes it. Two tints that differ in the matrix alone would share one copy.
    for (const Entry& e : cache)
        if (e.key == picture.cacheKey() && e.colour == tint.colour.rgba() && e.plain == tint.plain) return e.image;
    QImage out;
    if (tint.plain) {
        out = sourceInTinted(picture, tint.colour);
    } else if (constantColour(tint.matrix)) {
        out = constantColourTinted(picture, tint.matrix);
    } else {
        out = applyColourMatrix(picture, tint.matrix).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The matrix gives alpha from the colour alone; a pixel keeps no more than its own alpha,
        // so a transparent ground stays transparent.
        QPainter p(&out);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, picture);
    }
    // Entries leave in the order they were added, and a hit does not move one back: a fifth pair
    // drops the first, even if that was used a moment ago.
    cache.append({picture.cacheKey(), tint.colour.rgba(), tint.plain, out});
    while (cache.size() > 4) cache.removeFirst();
    return out;
}

InkTint inkTintFilter(const QColor& colour, bool plain) {
    InkTint tint{colour, plain, {}};
    if (!plain) {
        const double r = colour.redF() * 255, g = colour.greenF() * 255, b = colour.blueF() * 255;
        // The last row gives the alpha. Opaque black reaches 357.5 and is clamped to 255, a grey
        // of 201 gets 357.5 − 301.5 = 56, and white falls to −25 and so to 0. The first three rows
        // hold only offsets, which lets tintedCopy take the constant-colour path.
        tint.matrix.m = {0, 0, 0, 0, r, 0, 0, 0, 0, g, 0, 0, 0, 0, b, -0.4485, -0.8805, -0.171, 0, 357.5};
    }
    return tint;
}

void drawTinted(QPainter& painter, const QImage& picture, const QRectF& source, const QRectF& target,
                const std::optional<InkTint>& tint) {
    if (picture.isNull() || target.isEmpty()) return;
    if (!tint) {
        painter.drawImage(target, picture, source);
    } else if (!tint->plain) {
        // The whole picture is tinted once and kept, so further pieces in the same tint only copy
        // from it.
        painter.drawImage(target, tintedCopy(picture, *tint), source);
    } else {
        // Small pieces in many colours: a layer of the piece, not a copy of the whole picture.
        const QRectF device = painter.transform().mapRect(target);
        // inSourceInLayer wants its area in device pixels, hence the mapped rectangle, while the
        // drawing inside still uses the untransformed target.
        inSourceInLayer(painter, device, tint->colour, [&](QPainter& p) { p.drawImage(target, picture, source); });
    }
}

void ImagePagePainter::paint(QPainter& painter, QSizeF) const {
    if (!layout || !(layout->strip().scale() > 0) || picture.isNull()) return;
    const StripLayout& strip = layout->strip();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    paintHighlightBoxes(painter, selectionBars, selectionColour, 5, 1.2);
    if (readingColour) paintHighlightBoxes(painter, readingBars, *readingColour, 5, 1.2);
    // The recited word takes the selection colour at 2.4 times its alpha, so it stands out from a
    // selection around it: 0.2 becomes 0.48.
    if (wordBar) paintHighlightBoxes(painter, {*wordBar}, withAlpha(selectionColour, 2.4), 5, 1.5);
    // The rings, grounds, pieces drawn again in other colours, markers and covers are each kept
    // at device pixels.
    QList<PagePiece> under;
    for (const MarkRing& ring : markRings) under.append(PagePiece::ring(ring.rect, ring.colour));
    if (markerLook)
        for (const MarkerSpot& spot : markerSpots) under.append(PagePiece::ground(spot.rect, *markerLook));
    // Has to come before the picture, so that the ink lies over the rings and marker grounds.
    PagePieceCache::shared().paint(painter, picture, under);

    // The picture, through its tinted copy (one colour over uniform ink commutes with the
    // scaling and the strips, so the copy draws what a layer composed afterwards would).
    const std::optional<InkTint> tint = inkTint ? std::optional(inkTintFilter(*inkTint, plain)) : std::nullopt;
    ScaledPictureCache::shared().paint(painter, strip, tint ? tintedCopy(picture, *tint) : picture, emphasisedLines);
    QList<PagePiece> tinted;
    if (divineNameColour) {
        const InkTint divine = inkTintFilter(*divineNameColour, plain);
        // The page rectangle is the source in the picture and its screen rectangle the target;
        // swapping them would cut out the wrong ink.
        for (const QRectF& box : divineNameBoxes)
            tinted.append(PagePiece::ofPicture(strip.toScreenRect(box), box, divine));
    }
    for (const auto& [rect, colour] : tajweedRects)
        tinted.append(PagePiece::ofPicture(strip.toScreenRect(rect), rect, inkTintFilter(colour, plain)));
    PagePieceCache::shared().paint(painter, picture, tinted);
    QList<PagePiece> markers;
    if (markerLook)
        for (const MarkerSpot& spot : markerSpots) markers.append(PagePiece::ofMarker(spot, *markerLook));
    PagePieceCache::shared().paint(painter, picture, markers);

    // Covers go on last because they must hide the ink, the coloured pieces and the highlights
    // alike. They also hide markers, which is why the patches and the markers are drawn again
    // afterwards.
    if (!covers.isEmpty()) {
        QList<PagePiece> over;
        // Two extra pixels on each side keep the soft edges of the covered ink from showing around
        // the cover.
        for (const QRectF& cover : covers) over.append(PagePiece::filled(cover.adjusted(-2, -2, 2, 2), ground));
        // One page unit at the strip's scale. The source grows by 1 on each side and the target by
        // the same amount on screen, 0.5 at a scale of 0.5, so the patch takes in a little more of
        // the picture around the marker.
        const double grow = strip.scale();
        for (const MarkerPatch& patch : markerPatches)
            over.append(PagePiece::ofPicture(patch.screen.adjusted(-grow, -grow, grow, grow),
                                             patch.page.adjusted(-1, -1, 1, 1), tint, true));
        PagePieceCache::shared().paint(painter, picture, over);
        // The patches bring back only the picture's pixels; the marker look is a separate drawing
        // and has to be laid over them again.
        PagePieceCache::shared().paint(painter, picture, markers);
    }
    painter.restore();
}

bool ImagePagePainter::shouldRepaint(const ImagePagePainter& old) const {
    // Pictures are compared by cache key, not by pixels, which is cheap; the same page decoded a
    // second time counts as a change.
    if (picture.cacheKey() != old.picture.cacheKey() || plain != old.plain) return true;
    if (bool(layout) != bool(old.layout)) return true;
    // Layouts are rebuilt on every layout pass, so comparing pointers would repaint each time.
    // Only the strip values that place the drawing are compared.
    if (layout) {
        const StripLayout& a = layout->strip();
        const StripLayout& b = old.layout->strip();
        if (a.size() != b.size() || a.ink() != b.ink() || a.scale() != b.scale() || a.scaleX() != b.scaleX() ||
            a.strips() != b.strips())
            return true;
    }
    // A new field that paint reads belongs in this list too, or a change to it alone would leave
    // the old frame standing.
    return inkTint != old.inkTint || selectionColour != old.selectionColour || wordBar != old.wordBar ||
           ground != old.ground || readingColour != old.readingColour || divineNameColour != old.divineNameColour ||
           markerLook != old.markerLook || readingBars != old.readingBars || selectionBars != old.selectionBars ||
           markRings != old.markRings || covers != old.covers || markerSpots != old.markerSpots ||
           divineNameBoxes != old.divineNameBoxes || tajweedRects != old.tajweedRects ||
           markerPatches != old.markerPatches || emphasisedLines != old.emphasisedLines;
}

void WordOverlayPainter::paint(QPainter& painter, QSizeF) const {
    // The blanks come first, so that the screen's overlay can draw on top of them.
    paintWordBlanks(painter, rects, ground, dashColour);
    if (overlayPainter) overlayPainter(painter, toScreen);
}

// A std::function cannot be compared with another, so overlayIdentity stands for the callback; the
// last test only notices one being set or removed.
bool WordOverlayPainter::shouldRepaint(const WordOverlayPainter& old) const {
    return rects != old.rects || ground != old.ground || dashColour != old.dashColour ||
           overlayIdentity != old.overlayIdentity || bool(overlayPainter) != bool(old.overlayPainter);
}

}  // namespace norvex
