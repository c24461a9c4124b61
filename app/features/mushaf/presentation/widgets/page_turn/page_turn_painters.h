#pragma once

// The painters of single-page turns (a paint routine and a should-repaint test over plain
// fields; pictures are compared by identity) and the records the spread painters carry.

#include "features/mushaf/presentation/widgets/page_turn/fragment_program.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_geometry.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>

#include <array>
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

// The shading a leaf carries while it swings: dark at the spine, lit at the free edge.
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
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const FlapPainter& old) const {
        return old.fold.progress != fold.progress || !sameImage(old.image, image);
    }
};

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

// What the spread painters carry (their turns are drawn by the spread turns).
struct SpreadFlapPainter {
    Fold fold;  // on a half-width page
    QImage image;
    double halfWidth = 0;
};

// The spread curl of a two-page spread at progress t.
struct SpreadCurl {
    SpreadCurl() = default;
    SpreadCurl(QSizeF size, double progress);
    double progress = 0;
    QSizeF size;
    QPointF normal;
    double radius = 0;
    double axis = 0;
};

struct SpreadCurlPainter {
    std::shared_ptr<const FragmentProgram> program;
    SpreadCurl curl;
    std::array<QImage, 4> halves;
};

struct SpreadShade {
    QRectF still;
    double strength = 0;  // 0..1
    double spine = 0;     // half the width
};

}  // namespace norvex
