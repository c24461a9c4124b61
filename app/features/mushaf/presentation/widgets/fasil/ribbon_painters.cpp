/*
 * Draws the ribbons, tassels and tabs of the bookmarks with plain QPainter calls. The outline
 * functions give the shapes, and the paint functions layer shadow or glow, colour, texture and
 * shading on them. RibbonPainter goes through ribbonPicture, which records paintRibbon once per
 * key and replays the picture afterwards; the tassel and the tabs are drawn afresh each time. The
 * picture list and the weave tiles are static and have no lock, so calls must come from one thread
 * at a time.
 */
#include "features/mushaf/presentation/widgets/fasil/ribbon_painters.h"

#include "core/ui/contrast.h"
#include "core/ui/painters/soft_shadow.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <list>

namespace norvex {

namespace {

QColor black(double alpha) {
    return QColor::fromRgbF(0, 0, 0, float(alpha));
}
QColor white(double alpha) {
    return QColor::fromRgbF(1, 1, 1, float(alpha));
}

// Holds everything paintRibbon depends on; a new input to the drawing must be added here, or
// ribbons that differ would share one picture.
struct RibbonKey {
    QSizeF size;
    QRgb colour;
    FasilMaterial material;
    bool dark;
    bool faded;
    bool operator==(const RibbonKey&) const = default;
};

struct RibbonEntry {
    RibbonKey key;
    std::shared_ptr<const QPicture> picture;
};

// Most recently used last. 48 entries at most, so a linear search is cheaper than a hash.
std::list<RibbonEntry>& ribbonPictures() {
    static std::list<RibbonEntry> pictures;
    return pictures;
}

constexpr std::size_t kRibbonPictureLimit = 48;

// Maps a point of the tab's 100 x 160 design grid into the size.
struct TabGrid {
    double sx, sy;
    QPointF operator()(double x, double y) const { return {x * sx, y * sy}; }
};

// Maps y to height - y, so shapes designed with the arch on top come out with it at the bottom.
QTransform flipVertically(QSizeF size) {
    return QTransform(1, 0, 0, -1, 0, size.height());
}

}  // namespace

// A ribbon 20 x 100 gets min(14, 30) = 14; a short one, 20 x 40, gets min(14, 12) = 12.
double ribbonNotchDepth(QSizeF size) {
    return std::min(0.7 * size.width(), 0.3 * size.height());
}

QPainterPath ribbonOutline(QSizeF size) {
    const double w = size.width(), h = size.height(), n = ribbonNotchDepth(size);
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(w, 0);
    path.lineTo(w, h);
    // The tip of the notch lies above the two tails, which reach the full height.
    path.lineTo(w / 2, h - n);
    path.lineTo(0, h);
    path.closeSubpath();
    return path;
}

// The shadow is 14 units long on a tall ribbon, 0.1 of a height of 140, and a quarter of the
// height below 56. The cap also keeps this stop ahead of the one at 0.7 in paintRibbon.
double ribbonTopShadeStop(double height) {
    return height > 0 ? std::min(14 / height, 0.25) : 0.25;
}

QList<QLineF> ribbonStitches(QSizeF size, FasilMaterial material, bool faded) {
    QList<QLineF> dashes;
    const double w = size.width(), h = size.height();
    if (material == FasilMaterial::velvet || faded || !(h > 40)) return dashes;
    // Stitching stops 6 above the notch. For 20 x 100 that is 100 - 14 - 6 = 80, so each side gets
    // 13 dashes, starting at 4, 10 and so on to 76. A dash that would pass the end is cut: at
    // height 98 the last one runs from 76 to 78.
    const double end = h - ribbonNotchDepth(size) - 6;
    for (const double x : {3.0, w - 3})
        for (double y = 4; y < end; y += 6) dashes.append(QLineF(x, y, x, std::min(y + 3, end)));
    return dashes;
}

void paintRibbon(QPainter& p, QSizeF size, const QColor& colour, bool faded, FasilMaterial material, bool dark) {
    const double w = size.width(), h = size.height();
    // Written as a negated comparison so that a NaN size returns here as well as zero and negative
    // ones.
    if (!(w > 0) || !(h > 0)) return;
    const QPainterPath outline = ribbonOutline(size);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (dark)
        fillBlurredPath(p, outline, withOpacity(mixColours(colour, Qt::white, 0.35), 0.35), 5);
    else
        paintElevationShadow(p, outline.translated(1.5, 1.0), Qt::black, 3);

    // The clip starts only now, because the glow or shadow above has to spill past the outline.
    p.save();
    p.setClipPath(outline);
    const QRectF r(0, 0, w, h);
    p.fillRect(r, colour);
    // A brush made from an image repeats it as a tile, so the few pixels of weave cover the whole
    // ribbon and let the colour show through.
    p.fillRect(r, QBrush(weaveImage(material)));

    // The dark theme halves the sheen, so silk falls from 0.45 to 0.225.
    const double sheen = (material == FasilMaterial::silk    ? 0.45
                          : material == FasilMaterial::linen ? 0.12
                                                             : 0.16) *
                         (dark ? 0.5 : 1.0);
    const double shade = material == FasilMaterial::velvet ? 0.55 : 0.35;
    QLinearGradient across(0, 0, w, 0);
    across.setColorAt(0.0, black(shade));
    across.setColorAt(0.18, white(0));
    across.setColorAt(0.38, white(sheen));
    across.setColorAt(0.55, white(0));
    across.setColorAt(0.8, black(0.08));
    // The right edge is slightly darker than the left, 0.40 against 0.35 or 0.60 against 0.55 on
    // velvet, which makes the cloth look rounded.
    across.setColorAt(1.0, black(shade + 0.05));
    p.fillRect(r, across);

    if (material == FasilMaterial::velvet) {
        QRadialGradient pile(QPointF(w / 2, 0.3 * h), 0.5 * h);
        pile.setColorAt(0, white(dark ? 0.08 : 0.16));
        pile.setColorAt(1, white(0));
        p.fillRect(r, pile);
    }

    // A shadow where the ribbon leaves the page edge, darkening again toward the tail.
    QLinearGradient along(0, 0, 0, h);
    along.setColorAt(0.0, black(0.4));
    along.setColorAt(ribbonTopShadeStop(h), black(0));
    along.setColorAt(0.7, black(0));
    along.setColorAt(1.0, black(0.18));
    p.fillRect(r, along);

    const QList<QLineF> stitches = ribbonStitches(size, material, faded);
    if (!stitches.isEmpty()) {
        p.setPen(QPen(white(dark ? 0.22 : 0.35), 1));
        p.drawLines(stitches);
    }
    p.restore();
    p.restore();
}

// A hit moves its entry to the back and a miss records a new one there, so the front is the least
// recently used. The caller shares ownership, so a picture it still holds survives being dropped
// from the list.
std::shared_ptr<const QPicture> ribbonPicture(QSizeF size, const QColor& colour, FasilMaterial material, bool dark,
                                              bool faded) {
    std::list<RibbonEntry>& pictures = ribbonPictures();
    const RibbonKey key{size, colour.rgba(), material, dark, faded};
    const auto found =
        std::find_if(pictures.begin(), pictures.end(), [&](const RibbonEntry& e) { return e.key == key; });
    if (found != pictures.end()) {
        // Splicing relinks the node without copying it, and the entry is then the last one.
        pictures.splice(pictures.end(), pictures, found);
        return pictures.back().picture;
    }
    auto picture = std::make_shared<QPicture>();
    {
        // The recorder must be destroyed before the picture is used, because the recording is
        // complete only when its painter ends.
        QPainter recorder(picture.get());
        paintRibbon(recorder, size, colour, faded, material, dark);
    }
    while (pictures.size() >= kRibbonPictureLimit) pictures.pop_front();
    // Room was made first, so a full list goes from 48 to 47 and back to 48.
    pictures.push_back({key, picture});
    return picture;
}

int ribbonPictureCount() {
    return int(ribbonPictures().size());
}

void clearRibbonPictures() {
    ribbonPictures().clear();
}

const QImage& weaveImage(FasilMaterial material) {
    static std::array<QImage, 3> weaves;
    // The enum value is the index, so the array must grow with the number of materials. The static
    // slot also keeps the returned reference valid.
    QImage& weave = weaves[std::size_t(material)];
    if (weave.isNull()) {
        const int side = material == FasilMaterial::silk ? 2 : material == FasilMaterial::linen ? 3 : 4;
        const int warp = material == FasilMaterial::silk ? 26 : material == FasilMaterial::linen ? 46 : 14;
        const int weft = material == FasilMaterial::silk ? 18 : material == FasilMaterial::linen ? 36 : 6;
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.fillRect(QRectF(0, 0, 1, side), QColor(0, 0, 0, warp));
        // Painted over the dark column, so the corner pixel carries both threads.
        p.fillRect(QRectF(0, 0, side, 1), QColor(255, 255, 255, weft));
        if (material == FasilMaterial::linen) p.fillRect(QRectF(1, 2, 2, 1), QColor(0, 0, 0, warp));  // a slub
        p.end();
        weave = image;
    }
    return weave;
}

// Laid out on the grid with the arch on top, then flipped. At 50 x 80 the grid point (50, 4)
// scales to (25, 2) and ends at (25, 78), near the bottom.
QPainterPath tabOutline(QSizeF size) {
    const TabGrid g{size.width() / 100, size.height() / 160};
    QPainterPath path;
    path.moveTo(g(4, 160));
    path.lineTo(g(4, 60));
    path.quadTo(g(4, 30), g(22, 22));
    path.quadTo(g(34, 4), g(50, 4));
    path.quadTo(g(66, 4), g(78, 22));
    path.quadTo(g(96, 30), g(96, 60));
    path.lineTo(g(96, 160));
    path.closeSubpath();
    return flipVertically(size).map(path);
}

// Left unclosed on purpose: stroking a closed path would draw a line across the open end.
QPainterPath tabInnerArch(QSizeF size) {
    const TabGrid g{size.width() / 100, size.height() / 160};
    QPainterPath path;
    path.moveTo(g(14, 160));
    path.lineTo(g(14, 62));
    path.quadTo(g(14, 38), g(30, 30));
    path.quadTo(g(40, 14), g(50, 14));
    path.quadTo(g(60, 14), g(70, 30));
    path.quadTo(g(86, 38), g(86, 62));
    path.lineTo(g(86, 160));
    return flipVertically(size).map(path);
}

QColor tabArchColour(const QColor& colour, bool dark) {
    // The light-tab colour is the same in both themes; `dark` matters only for the white arch.
    if (relativeLuminance(colour) > 0.55) return QColor::fromRgba(0x804F3714);
    return white(dark ? 0.4 : 0.6);
}

void RibbonPainter::paint(QPainter& painter, QSizeF size) const {
    painter.drawPicture(0, 0, *ribbonPicture(size, color, material, dark, faded));
}

void TasselPainter::paint(QPainter& p, QSizeF size) const {
    const double w = size.width(), h = size.height();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath cap;
    cap.addRoundedRect(QRectF(QPointF(0.25 * w, 0), QPointF(0.75 * w, 5)), 2, 2);
    p.fillPath(cap, QColor::fromRgba(0xFFC9A24A));
    const QColor darker = mixColours(color, Qt::black, 0.3);
    for (int i = 0; i <= 6; ++i) {
        p.setPen(QPen(i % 2 == 0 ? color : darker, 1, Qt::SolidLine, Qt::RoundCap));
        // Seven strands fan out from the cap: at width 20 the first runs from x = 7 to 0, the
        // middle one straight down at 10, and the last from 13 to 20.
        p.drawLine(QPointF((0.35 + 0.3 * i / 6) * w, 5), QPointF(i / 6.0 * w, h));
    }
    p.restore();
}

void TabPainter::paint(QPainter& p, QSizeF size) const {
    const QPainterPath outline = tabOutline(size);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (dark)
        fillBlurredPath(p, outline, withOpacity(mixColours(color, Qt::white, 0.4), 0.3), 6);
    else
        paintElevationShadow(p, outline.translated(0, 2), Qt::black, 4);
    p.fillPath(outline, color);
    p.strokePath(tabInnerArch(size), QPen(tabArchColour(color, dark), 1.4));
    // Stroked last, so the rim lies over the fill and the arch ends.
    if (gilt) p.strokePath(outline, QPen(QColor::fromRgba(dark ? 0xFFE2C46A : 0xFFC9A23A), 1.6));
    p.restore();
}

void TabShadePainter::paint(QPainter& p, QSizeF size) const {
    QLinearGradient across(0, 0, size.width(), 0);
    across.setColorAt(0.0, black(0.18));
    across.setColorAt(0.35, white(dark ? 0.05 : 0.12));
    across.setColorAt(1.0, black(0.2));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Filled through the same outline as TabPainter, so the shading ends exactly at the card's
    // edge.
    p.fillPath(tabOutline(size), across);
    p.restore();
}

}  // namespace norvex
