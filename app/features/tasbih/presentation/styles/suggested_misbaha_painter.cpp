/*
 * Draws a vertical chain of flat beads whose places all follow from one motion position, and
 * supplies the bead and glow steps as free functions. paint() turns the size into a
 * FlatChainGeometry, strokes the string, draws the beads placed by beadsFor() over it and adds the
 * glow last. drawBead() goes through a per-thread sprite cache, so gradients and blurs run only
 * for a look, radius, shadow flag and pixel ratio it does not hold. The motion, look and glow are
 * plain pointers that must outlive the call.
 */
#include "features/tasbih/presentation/styles/suggested_misbaha_painter.h"

#include "core/ui/contrast.h"
#include "core/ui/painters/soft_shadow.h"
#include "features/tasbih/presentation/styles/misbaha_chain.h"
#include "features/tasbih/presentation/styles/misbaha_glow.h"

#include <QImage>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

namespace norvex {

namespace {

// The flat bead drawn straight onto `painter`.
void paintFlatBead(QPainter& painter, QPointF centre, const BeadLook& look, double x, bool shadow) {
    const QColor c = look.baseColor;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Offsets and sizes are multiples of the radius x, so the bead scales as a whole. The body's
    // bright spot and the highlight sit up and left, the shadow and inner glow down and right,
    // which reads as one light.
    for (const FlatBeadLayer layer : flatBeadLayers(look, shadow)) {
        switch (layer) {
            case FlatBeadLayer::shadow: {
                QPainterPath path;
                path.addEllipse(centre + QPointF(0.1575 * x, 0.27 * x), 0.98 * x, 0.98 * x);
                fillBlurredPath(painter, path, withOpacity(Qt::black, 0.28), 0.35 * x);
                break;
            }
            case FlatBeadLayer::body: {
                // Alignment units over the bead's square: (-1, -1) its top-left corner, (1, 1) the other.
                QRadialGradient g(centre + QPointF(-0.315 * x, -0.42 * x), 1.15 * x);
                g.setColorAt(0, mixColours(c, Qt::white, 0.45 * look.gloss + 0.1));
                g.setColorAt(0.5, c);
                // The gradient's centre is 0.525 x from the bead's, so the far rim lies 1.525 x
                // away, past the 1.15 x radius, and takes this darkest colour unchanged.
                g.setColorAt(1, mixColours(c, Qt::black, 0.62));
                painter.setBrush(g);
                painter.drawEllipse(centre, x, x);
                break;
            }
            case FlatBeadLayer::innerGlow: {
                QRadialGradient g(centre + QPointF(0.2475 * x, 0.33 * x), 0.7 * x);
                const QColor glow = mixColours(c, Qt::white, 0.3);
                g.setColorAt(0, withOpacity(glow, 0.45 * look.glowAmount));
                g.setColorAt(1, withOpacity(glow, 0));
                painter.setCompositionMode(QPainter::CompositionMode_Plus);
                painter.setBrush(g);
                painter.drawEllipse(centre, x, x);
                // Back to normal blending, or the highlight that follows would be added to the
                // colours instead of laid over them.
                painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
                break;
            }
            case FlatBeadLayer::highlight: {
                QPainterPath oval;
                oval.addEllipse(centre + QPointF(-0.225 * x, -0.3 * x), 0.23 * x, 0.15 * x);
                fillBlurredPath(painter, oval, withOpacity(Qt::white, std::min(0.6 * look.gloss + 0.25, 1.0)),
                                0.06 * x);
                break;
            }
        }
    }
    painter.restore();
}

// Whatever changes a sprite's pixels must be part of this key. The doubles compare exactly, so a
// radius that varied from frame to frame would miss each time.
struct SpriteKey {
    BeadLook look;
    double radius;
    bool shadow;
    qreal ratio;
    bool operator==(const SpriteKey&) const = default;
};

struct Sprite {
    SpriteKey key;
    QImage image;
    double half;  // logical pixels from the image's corner to the bead's centre
};

// The last few sprites: a chain draws one or two looks at one radius.
const Sprite& spriteFor(const BeadLook& look, double radius, bool shadow, qreal ratio) {
    // One cache per thread needs no lock. The returned reference lasts only until a later call
    // evicts its entry, so it must be used at once.
    thread_local std::deque<Sprite> sprites;
    const SpriteKey key{look, radius, shadow, ratio};
    for (const Sprite& sprite : sprites)
        if (sprite.key == key) return sprite;
    // The shadow reaches about 2.3 radii from the centre with its blur.
    const double half = std::ceil(2.4 * radius + 2);
    // Sized in device pixels: radius 20 gives half = 50, and at ratio 1.5 the image is 150 by 150.
    QImage image(QSize(int(std::ceil(2 * half * ratio)), int(std::ceil(2 * half * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage starts with undefined pixels.
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is moved into the cache.
        QPainter p(&image);
        paintFlatBead(p, QPointF(half, half), look, radius, shadow);
    }
    // Drops the entry inserted first, not the one least recently used: a hit does not reorder the
    // deque.
    if (sprites.size() >= 8) sprites.pop_back();
    sprites.push_front({key, std::move(image), half});
    return sprites.front();
}

}  // namespace

BeadLook terminalLook(const BeadLook& look) {
    BeadLook terminal = look;
    terminal.baseColor = mixColours(look.baseColor, Qt::black, 0.28);
    // Scaling keeps a zero glow at zero, so flatBeadLayers() still leaves out the inner glow.
    terminal.glowAmount = look.glowAmount * 0.6;
    return terminal;
}

std::vector<FlatBeadLayer> flatBeadLayers(const BeadLook& look, bool shadow) {
    std::vector<FlatBeadLayer> layers;
    if (shadow) layers.push_back(FlatBeadLayer::shadow);
    layers.push_back(FlatBeadLayer::body);
    if (look.glowAmount > 0) layers.push_back(FlatBeadLayer::innerGlow);
    layers.push_back(FlatBeadLayer::highlight);
    return layers;
}

void drawBead(QPainter& painter, QPointF centre, const BeadLook& look, double radius, bool shadow) {
    // Written as a negation so that NaN is turned away along with zero and negative radii.
    if (!(radius > 0)) return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const Sprite& sprite = spriteFor(look, radius, shadow, ratio);
    painter.drawImage(centre - QPointF(sprite.half, sprite.half), sprite.image);
}

void drawGlow(QPainter& painter, QPointF centre, double radius, double value) {
    const double v = std::clamp(value, 0.0, 1.0);
    // sin(pi) is not exactly 0 in floating point: the ends are handled by name.
    if (v <= 0 || v >= 1 || radius <= 0) return;
    // Half a sine wave: 0.25 gives about 0.71 and so a centre opacity near 0.57, and 0.5 gives the
    // peak of 0.8.
    const double s = std::sin(std::numbers::pi * v);
    if (s <= 0) return;
    const QColor colour = QColor::fromRgba(0xFFFFE2A0);
    QRadialGradient g(centre, radius);
    g.setColorAt(0, withOpacity(colour, 0.8 * s));
    g.setColorAt(1, withOpacity(colour, 0));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.setPen(Qt::NoPen);
    painter.setBrush(g);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

// Leaves room for six pitches above the gap and five below it, with a margin of one radius plus 4%
// of the height at each end. For 300 by 590 the radius is min(30, 20) = 20, the pitch 39.2, the
// base 278.8 and the gap 71.6. The members are initialised from earlier ones, so their order of
// declaration matters.
FlatChainGeometry::FlatChainGeometry(QSizeF size)
    : width(size.width()),
      height(size.height()),
      beadRadius(std::min(0.1 * width, height / 29.5)),
      pitch(1.96 * beadRadius),
      base(beadRadius + 0.04 * height + 6 * pitch),
      gapLength(std::max(0.92 * height - 2 * beadRadius - 11 * pitch, 1.0)) {}

// A half sine bows the string to the right: at width 300 it runs from x = 150 at both ends to 168
// at mid-height. The height must not be zero.
double FlatChainGeometry::chainX(double y) const {
    return width / 2 + 0.06 * width * std::sin(std::numbers::pi * y / height);
}

// t is how far a bead has been pulled: up to 0 it waits above the gap, between 0 and 1 it crosses,
// and from 1 on it is stacked below. The pieces meet at both ends, so a bead never jumps.
double FlatChainGeometry::beadY(double t) const {
    if (t <= 0) return base + t * pitch;
    if (t >= 1) return base + gapLength + (t - 1) * pitch;
    return base + t * gapLength;
}

std::vector<SuggestedMisbahaPainter::PlacedBead> SuggestedMisbahaPainter::beadsFor(QSizeF size) const {
    std::vector<PlacedBead> beads;
    if (!motion || size.width() <= 0 || size.height() <= 0) return beads;
    const FlatChainGeometry g(size);
    const double p = motion->position();
    // floor, not truncation, keeps the crossing bead's t within 0 to 1 for negative positions too:
    // -0.25 gives bead -1 at t = 0.75.
    const long long first = static_cast<long long>(std::floor(p));
    // A higher index means a smaller t and so a higher place. At position 4.25, bead 3 is below
    // the gap at t = 1.25, bead 4 is a quarter of the way across and bead 5 waits at t = -0.75.
    for (long long i = first - 7; i <= first + 9; ++i) {
        const double y = g.beadY(p - static_cast<double>(i));
        if (y < -2 * g.beadRadius || y > g.height + 2 * g.beadRadius) continue;
        // Both the pointer and the function inside it may be empty; then no bead is terminal.
        const bool terminal = terminalTest && *terminalTest && (*terminalTest)(i);
        beads.push_back({i, QPointF(g.chainX(y), y), terminal ? 1.22 * g.beadRadius : g.beadRadius, terminal});
    }
    return beads;
}

void SuggestedMisbahaPainter::paint(QPainter& painter, QSizeF size) const {
    if (!motion || !look || size.width() <= 0 || size.height() <= 0) return;
    const FlatChainGeometry g(size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath string;
    string.moveTo(g.chainX(0), 0);
    for (double y = 0; y <= g.height; y += 6) string.lineTo(g.chainX(y), y);
    painter.strokePath(string, QPen(withOpacity(color, 0.55), std::max(0.08 * g.beadRadius, 1.2)));
    const BeadLook terminal = terminalLook(*look);
    for (const PlacedBead& bead : beadsFor(size))
        drawBead(painter, bead.centre, bead.terminal ? terminal : *look, bead.radius);
    const double value = glow ? glow->value() : 0.0;
    // The glow sits at the middle of the gap, wherever the crossing bead is at that moment.
    if (value > 0) {
        const double y = g.beadY(0.5);
        drawGlow(painter, QPointF(g.chainX(y), y), 2.2 * g.beadRadius, value);
    }
    painter.restore();
}

}  // namespace norvex
