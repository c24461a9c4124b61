#pragma once

// The paint of one vector page in every frame, as plain functions over a PagePaint value built
// by the view for its current size: marker grounds, bookmark rings and highlights under the
// text; the text from the baked image or drawn live line by line (ink tint, basmala emphasis,
// divine names, tajweed); masks; markers above the masks; the marker look; word tints, blanks
// and the screen's overlay. The content and markers drawers are values of their own so the bake
// can render them in a worker on copies.
//
// QPainter has no colour-filtered layers. A fill-form drawing is recoloured by drawing its fills
// in the new colour (what a source-in layer over its opaque ink gives); tajweed (source-atop)
// and the picture form go through an offscreen image at the device's pixels over the region.

#include "features/mushaf/data/pages/svg_picture_codec.h"
#include "features/mushaf/data/tajweed/tajweed_pieces.h"
#include "features/mushaf/presentation/widgets/layout/vector_page_layout.h"
#include "features/mushaf/presentation/widgets/page/highlight_boxes.h"
#include "features/mushaf/presentation/widgets/page/page_interaction.h"
#include "features/mushaf/presentation/widgets/page/verse_records.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>

#include <memory>
#include <optional>

class QPainter;

namespace norvex {

// The tajweed pieces of one line in one colour, in piece order.
struct TajweedGroup {
    QColor colour;
    QList<TajweedPiece> pieces;
};

// Draws the page text of a line (or of the whole page, line -1) in page units.
struct ContentDrawing {
    std::shared_ptr<const LoadedSvgPicture> picture;
    QRectF viewBox;
    std::optional<QColor> inkTint;
    std::optional<QColor> divineNameColour;
    QHash<int, QList<QRectF>> divineByLine;
    QHash<int, QList<TajweedGroup>> tajweedByLine;
    QList<QPainterPath> lineClips;

    void draw(QPainter& painter, bool enlarged, int line) const;
    // The same drawing over paths of its own (ownPathCopy), for another thread.
    ContentDrawing withOwnPaths() const;
};

// Draws the markers picture, in the ink tint when there is one.
struct MarkersDrawing {
    std::shared_ptr<const LoadedSvgPicture> picture;
    QRectF viewBox;
    std::optional<QColor> inkTint;
    QList<QPainterPath> lineClips;

    void draw(QPainter& painter, bool enlarged, int line) const;
    MarkersDrawing withOwnPaths() const;
};

struct PagePaint {
    std::shared_ptr<const VectorPageLayout> layout;
    std::shared_ptr<const QList<VerseRecord>> records;
    std::shared_ptr<const PageInteraction> interaction;
    bool opening = false;
    QList<QRectF> selectionRects;  // page units
    QList<QRectF> readingRects;
    std::optional<QRectF> wordCover;
    ContentDrawing content;
    std::optional<MarkersDrawing> markers;
    QImage baked;
    QImage bakedMarkers;
    // A bake made on the page's paper: `baked` is opaque, and what lies under the text is laid
    // again, with the ink taken back from it, only where it lies.
    std::optional<QColor> bakedPaper;
    QImage bakedInkAlpha;
    QColor ground;
    QColor highlight;
    QColor border;
};

// The whole frame, in view coordinates. A layout without area paints nothing.
void paintPage(QPainter& painter, const PagePaint& paint);

// Hidden words (view rectangles): each covered in the ground colour with a short dash.
void paintWordBlanks(QPainter& painter, const QList<QRectF>& rects, const QColor& ground, const QColor& border);

// The fill rectangles (or outlines) that mask the interaction's masked verses, each with the
// line it is drawn in.
struct MaskFill {
    int line = 0;
    QPainterPath path;
};
QList<MaskFill> maskFills(const PageInteraction& interaction, const QList<VerseRecord>& records,
                          const PageLineBands& bands, bool opening);

// The selection-style covers of rectangles: one per line from page 3 on (centre ± 0.42 pitch,
// kept inside the band), each rectangle grown by 1 on the opening pages.
QList<QRectF> lineCovers(const QList<QRectF>& rects, const PageLineBands& bands, double halfHeightFactor,
                         bool keepInBand);

}  // namespace norvex
