#pragma once

// Small pieces an image page draws under and over its picture (bookmark rings and marker grounds,
// divine names and tajweed letters in their colours, the markers, the covers of masked verses and
// the markers showing through them), kept at the
// painter's device pixels. Drawn live, each is a translucent, scaled or clipped blend that Qt's
// raster engine composes span by span and, past a few dozen rows, hands to its worker threads
// while the frame waits; kept, each is laid down one pixel for one in a single pass. A piece's
// layer holds the very pixels its live drawing gives over a transparent ground, so laying it
// down differs from drawing it live only by the rounding of one more source-over step.
// A set is made again when the picture, a piece, the painter's hints or its transform apart
// from a whole-pixel move change; the last few sets are kept (those of the pages on screen),
// within a budget of bytes.
// UI thread only.

#include "features/mushaf/presentation/widgets/image_page/image_page_painters.h"
#include "features/mushaf/presentation/widgets/page/marker_look.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPoint>
#include <QRectF>
#include <QTransform>

#include <optional>

namespace norvex {

struct PagePiece {
    enum class Kind {
        fill,     // `target` filled with `colour`
        picture,  // the picture's `source` page rectangle drawn into `target` through `tint`
        ring,     // a bookmark ring about the marker rectangle `target` in `colour`
        ground,   // `look`'s ground under the marker rectangle `target`
        marker,   // `look`'s marker `number` in the marker rectangle `target`, its disc in `marker`
    };
    Kind kind = Kind::fill;
    QRectF target;  // screen
    QRectF source;
    QColor colour;
    std::optional<InkTint> tint;  // none: the picture as it is
    bool oval = false;            // the picture clipped to the oval of `target`
    std::optional<MarkerLook> look;
    qint64 number = 0;
    std::optional<QColor> marker;
    bool operator==(const PagePiece&) const = default;

    static PagePiece filled(const QRectF& target, const QColor& colour) {
        return {Kind::fill, target, {}, colour, std::nullopt, false, std::nullopt, 0, std::nullopt};
    }
    static PagePiece ofPicture(const QRectF& target, const QRectF& source, const std::optional<InkTint>& tint,
                               bool oval = false) {
        return {Kind::picture, target, source, {}, tint, oval, std::nullopt, 0, std::nullopt};
    }
    static PagePiece ring(const QRectF& marker, const QColor& colour) {
        return {Kind::ring, marker, {}, colour, std::nullopt, false, std::nullopt, 0, std::nullopt};
    }
    static PagePiece ground(const QRectF& marker, const MarkerLook& look) {
        return {Kind::ground, marker, {}, {}, std::nullopt, false, look, 0, std::nullopt};
    }
    static PagePiece ofMarker(const MarkerSpot& spot, const MarkerLook& look) {
        return {Kind::marker, spot.rect, {}, {}, std::nullopt, false, look, spot.ayah, spot.colour};
    }

    // What the piece may draw over (screen).
    QRectF bounds() const;
};

// Draws one piece live.
void drawPagePiece(QPainter& painter, const QImage& picture, const PagePiece& piece);

class PagePieceCache {
public:
    explicit PagePieceCache(qsizetype capacity = 12) : capacity_(capacity) {}

    // Draws the pieces in order, as drawPagePiece draws each.
    void paint(QPainter& painter, const QImage& picture, const QList<PagePiece>& pieces);

    // How many sets were made so far.
    int made() const { return made_; }

    // The one the image page painter draws through.
    static PagePieceCache& shared();

private:
    struct Layer {
        QImage image;
        QPoint at;  // its top-left device pixel, less the painter's whole-pixel origin
    };
    struct Entry {
        qint64 picture = 0;
        QList<PagePiece> pieces;
        QTransform local;  // device transform less its whole-pixel origin
        QPainter::RenderHints hints;
        QList<Layer> layers;
    };

    qsizetype capacity_;
    QList<Entry> entries_;
    qsizetype bytes_ = 0;
    int made_ = 0;
};

}  // namespace norvex
