#pragma once

// The two painters of an image page. The page painter, behind, draws the highlights (under the
// picture: plain pictures carry their ink on a transparent ground), the picture strip by strip,
// divine names and tajweed letters drawn again in their colours, the verse-end markers, the
// covers of masked verses with their markers showing through. The word overlay painter, in
// front, blanks hidden words and runs the screen's overlay.
//
// Ink is recoloured only by drawing the picture again through a colour filter; the loaded
// picture's pixels are never edited. QPainter has no colour filters, so `InkTint` stands in:
// the page is drawn from a copy kept per picture and tint: for a plain page every pixel keeps
// its alpha and takes the colour (a source-in filter); for a decorated page the copy is made
// through the 4 × 5 matrix (ColourMatrix), which turns dark ink into the colour and light paper
// transparent; no pixel becomes more opaque than it was. Small pieces of a plain page in other
// colours (divine names, tajweed letters) are drawn into a layer composed source-in.

#include "core/ui/painters/colour_matrix.h"
#include "features/mushaf/presentation/widgets/image_page/image_page_layout.h"
#include "features/mushaf/presentation/widgets/page/marker_look.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSet>
#include <QSizeF>

#include <memory>
#include <optional>
#include <utility>

class QPainter;

namespace norvex {

struct InkTint {
    QColor colour;
    bool plain = true;
    ColourMatrix matrix;  // decorated pages only
    bool operator==(const InkTint&) const = default;
};

// The tint filter of the ink in `colour`: source-in for a plain page, else the matrix whose
// alpha row is 357.5 − 0.4485 R − 0.8805 G − 0.171 B (paper lighter than about 238 vanishes).
InkTint inkTintFilter(const QColor& colour, bool plain);

// The picture's copy through the tint: for a plain page every pixel in the colour at its own
// alpha (what the source-in layer gives), for a decorated page through the matrix, its alpha
// never above the picture's own (a transparent ground stays transparent); kept for the last 4
// (picture, tint) pairs.
QImage tintedCopy(const QImage& picture, const InkTint& tint);

// Draws the `source` rectangle of `picture` into `target` through the tint (none: as it is).
void drawTinted(QPainter& painter, const QImage& picture, const QRectF& source, const QRectF& target,
                const std::optional<InkTint>& tint);

struct MarkerSpot {
    QRectF rect;  // screen
    qint64 ayah = 0;
    std::optional<QColor> colour;
    bool operator==(const MarkerSpot&) const = default;
};

struct MarkRing {
    QRectF rect;
    QColor colour;
    bool operator==(const MarkRing&) const = default;
};

struct MarkerPatch {
    QRectF page;
    QRectF screen;
    bool operator==(const MarkerPatch&) const = default;
};

class ImagePagePainter {
public:
    QImage picture;
    bool plain = true;
    std::shared_ptr<const ImagePageLayout> layout;
    std::optional<QColor> inkTint;
    QColor selectionColour;
    QList<QRectF> selectionBars;
    QList<QRectF> readingBars;
    std::optional<QColor> readingColour;
    std::optional<QRectF> wordBar;
    QList<MarkRing> markRings;
    QList<MarkerSpot> markerSpots;
    std::optional<MarkerLook> markerLook;
    QList<QRectF> divineNameBoxes;  // page rectangles
    std::optional<QColor> divineNameColour;
    QList<std::pair<QRectF, QColor>> tajweedRects;  // page rectangles
    QSet<int> emphasisedLines;
    QList<QRectF> covers;
    QColor ground;
    QList<MarkerPatch> markerPatches;

    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const ImagePagePainter& old) const;
};

class WordOverlayPainter {
public:
    QList<QRectF> rects;  // screen
    QColor ground;
    QColor dashColour;
    std::function<void(QPainter&, const PageToScreen&)> overlayPainter;
    // Identifies the overlay callback across rebuilds (a new record of the screen is a new one).
    const void* overlayIdentity = nullptr;
    PageToScreen toScreen;

    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const WordOverlayPainter& old) const;
};

}  // namespace norvex
