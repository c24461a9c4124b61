#pragma once

// The painters of single-page turns (a paint routine and a should-repaint test over plain
// fields; pictures are compared by identity).

#include "features/mushaf/presentation/widgets/page_turn/fragment_program.h"
#include "features/mushaf/presentation/widgets/page_turn/leaf_raster.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_geometry.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <memory>

namespace norvex {

inline bool sameImage(const QImage& a, const QImage& b) {
    return a.cacheKey() == b.cacheKey();
}

// The shadow the turning leaf (at offset `progress`, -1..0) casts on the page beneath: a band
// beside the leaf's free edge that widens from 24 to 80 and lightens as the leaf rises.
struct LeafShadow {
    double progress = 0;
    bool rtl = false;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const LeafShadow& old) const { return old.progress != progress || old.rtl != rtl; }
};

// The shading a leaf carries while it swings: dark at the spine, lit at the free edge; as a
// gradient across the item, and painted over the item.
LeafShade leafShadeOf(QSizeF size, bool rtl, double progress);
void paintLeafShade(QPainter& painter, QSizeF size, bool rtl, double progress);

// The shadow along the fold line on the page beneath.
struct FoldShadow {
    Fold fold;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const FoldShadow& old) const { return old.fold.progress != fold.progress; }
};

// The folded-over flap of the light curl with its shadow; with a picture, the print shows
// faintly, mirrored, through the back of the flap.
struct FlapPainter {
    static constexpr QRgb kPaper = 0xFFF7F3EA;
    Fold fold;
    QImage image;
    // The paper of the page being turned: the flap is its back.
    QRgb paper = kPaper;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const FlapPainter& old) const {
        return old.fold.progress != fold.progress || !sameImage(old.image, image) || old.paper != paper;
    }
};

// The parts a flap is drawn with (single pages and spreads): its shadow, the flap moved
// spineward by 10 under a blur of sigma 10, clipped to the item minus `covered`; and the crease
// gradient from the fold's middle `reach` spineward, `dark` to clear at 0.45 to `light`.
void paintFlapShadow(QPainter& painter, QSizeF size, const Fold& fold, const QPainterPath& covered);
// The crease is made once a frame and laid by every band of the flap's layer, on several threads
// at once: a band only reads it, and makes its own path (a path's lazy caches are not shared
// safely between threads). It is laid over `kept`, the flap's `keptOfFlapLayer`.
class Crease {
public:
    Crease(QSizeF size, const Fold& fold, QPolygonF kept, double reach, QRgb dark, QRgb light);
    void paint(QPainter& painter) const;

private:
    QBrush brush_;
    QPolygonF grown_;
    QRectF item_;
};
// The part of a flap's layer that the cut to the convex `flap` keeps: the flap grown by more
// than the half diagonal of a pixel, which reaches every pixel the flap touches (none when it
// has no area or too sharp a corner, and the whole layer is drawn).
QPolygonF keptOfFlapLayer(const QPolygonF& flap);
// What `content` paints (item coordinates) over `ground` cut to the convex `flap` with
// anti-aliased edges, through a layer over the flap's part of the item: the flap's look as an
// anti-aliased clip to it gives, which Qt makes at several times the cost. The layer starts as
// `ground`, so a flap of plain paper costs no fill of its own. `content` runs once for each band
// of the layer's rows, on several threads at once: it only reads what it captures.
void paintFlapLayer(QPainter& painter, QSizeF size, const QPolygonF& flap, QRgb ground,
                    const std::function<void(QPainter&)>& content);

// The whole upper page, curled, drawn by the curl program from its picture; `under` is the
// page beneath's picture when it has one.
struct CurlPainter {
    std::shared_ptr<const FragmentProgram> program;
    CurlGeometry curl;
    QImage image;
    QImage under;
    // False when the program failed (it threw or gave no image): nothing was drawn.
    bool paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const CurlPainter& old) const {
        return old.curl.progress != curl.progress || !sameImage(old.image, image) || !sameImage(old.under, under);
    }
};

}  // namespace norvex
