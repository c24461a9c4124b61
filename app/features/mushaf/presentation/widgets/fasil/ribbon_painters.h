#pragma once

// The cloth of the bookmarks: the ribbon with its swallow-tail notch, the tassel, the card tab
// with its arched end and the tab's shading; the outlines they draw; the process-wide cache of
// recorded ribbon pictures and the tiny weave textures of the three cloths. No widget needed.

#include "core/settings/settings_enums.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QSizeF>

#include <memory>

namespace norvex {

// Depth of the ribbon's notch: min(0.7 w, 0.3 h).
double ribbonNotchDepth(QSizeF size);
// Square at the top, a swallow-tail notch at the bottom.
QPainterPath ribbonOutline(QSizeF size);
// Where the shadow at the ribbon's top edge fades out, as a fraction of the height.
double ribbonTopShadeStop(double height);
// The stitching dashes along both long edges; none on velvet, on a faded ribbon, or on a
// ribbon 40 or less tall.
QList<QLineF> ribbonStitches(QSizeF size, FasilMaterial material, bool faded);

// Paints one ribbon at the origin (glow or shadow, cloth, weave, sheen, shading, stitching).
void paintRibbon(QPainter& painter, QSizeF size, const QColor& colour, bool faded, FasilMaterial material, bool dark);

// The recorded picture of a ribbon, shared by every ribbon with the same five values; at most
// 48 are kept, the least recently used leaving first.
std::shared_ptr<const QPicture> ribbonPicture(QSizeF size, const QColor& colour, FasilMaterial material, bool dark,
                                              bool faded);
int ribbonPictureCount();
void clearRibbonPictures();  // for tests

// The weave tile of a cloth (2, 3 or 4 pixels square), made once per process.
const QImage& weaveImage(FasilMaterial material);

// The tab's outer outline and its open inner arch, open end along the top edge, arch at the
// bottom.
QPainterPath tabOutline(QSizeF size);
QPainterPath tabInnerArch(QSizeF size);
// The colour of the tab's inner arch: dark brown on a light tab, else white.
QColor tabArchColour(const QColor& colour, bool dark);

struct RibbonPainter {
    QColor color;
    FasilMaterial material = FasilMaterial::silk;
    bool dark = false;
    bool faded = false;  // a ghost ribbon: no stitching

    bool operator==(const RibbonPainter&) const = default;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const RibbonPainter& old) const { return !(*this == old); }
};

struct TasselPainter {
    QColor color;

    bool operator==(const TasselPainter&) const = default;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const TasselPainter& old) const { return color != old.color; }
};

struct TabPainter {
    QColor color;
    bool dark = false;
    bool gilt = false;  // a gold rim along the outline

    bool operator==(const TabPainter&) const = default;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const TabPainter& old) const { return !(*this == old); }
};

// Drawn over the tab and its ornament, so the card looks curved across its width.
struct TabShadePainter {
    bool dark = false;

    bool operator==(const TabShadePainter&) const = default;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const TabShadePainter& old) const { return dark != old.dark; }
};

}  // namespace norvex
