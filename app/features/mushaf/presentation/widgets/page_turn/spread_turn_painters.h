#pragma once

// The painters of turns between two spreads (a paint routine and a should-repaint test over
// plain fields; pictures are compared by identity).

#include "features/mushaf/presentation/widgets/page_turn/fragment_program.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_geometry.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_painters.h"
#include "features/mushaf/presentation/widgets/page_turn/spread_turn_geometry.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <memory>

namespace norvex {

// The paper of a leaf or a flap that has no picture.
inline constexpr QRgb kSpreadPaper = 0xFFF7F3EA;

// The shadow of the leaf on a still half: from the spine, black at 0.28 strength fading out
// 15 % to 40 % of the way across the half.
struct SpreadShade {
    QRectF still;
    double strength = 0;  // 0..1
    double spine = 0;     // x of the spine
    void paint(QPainter& painter) const;
    bool shouldRepaint(const SpreadShade& old) const {
        return old.strength != strength || old.still != still || old.spine != spine;
    }
};

// The leaf of a flip: the item's picture stretched over the item (paper without one), cut to
// the leaf rectangle, shaded from its spine side to its outer side, under the flip's matrix.
// Nothing when the leaf does not show.
void paintSpreadLeaf(QPainter& painter, QSizeF size, const SpreadFlip& flip, const QImage& picture);

// Item minus the fold's region and flap: what stays of the upper spread during a spread fold.
QPainterPath spreadFoldUncovered(QSizeF size, const Fold& fold);
// The fold's region (the part of the left page lifted off), empty without a fold line.
QPainterPath spreadFoldRegion(const Fold& fold);

// The turned-over part of the leaf of a spread fold, with its shadow: the beneath spread's right
// page unmirrored on it (plain paper without a picture) under the crease.
struct SpreadFlapPainter {
    Fold fold;  // of the left page: size (w/2, h), right to left
    QImage image;
    double half = 0;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const SpreadFlapPainter& old) const {
        return old.fold.progress != fold.progress || !sameImage(old.image, image) || old.half != half;
    }
};

// The whole spread turn, drawn by the spread curl program from four halves: the upper spread's
// left, the beneath spread's right, the beneath spread's left, the upper spread's right.
struct SpreadCurlPainter {
    std::shared_ptr<const FragmentProgram> program;
    SpreadCurl curl;
    std::array<QImage, 4> halves;
    // False when it cannot draw (no program or half, no area, or the program failed).
    bool paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const SpreadCurlPainter& old) const {
        if (old.curl.progress != curl.progress) return true;
        for (size_t i = 0; i < halves.size(); ++i)
            if (!sameImage(old.halves[i], halves[i])) return true;
        return false;
    }
};

// The incoming spread of a fade at offset x (0..1): its left half fades in during the first half
// of the turn, its right half during the second.
void paintSpreadFade(QPainter& painter, QSizeF size, const QImage& layer, double x);
// The opacity of the incoming spread's left and right half at offset x.
std::pair<double, double> spreadFadeOpacities(double x);

}  // namespace norvex
