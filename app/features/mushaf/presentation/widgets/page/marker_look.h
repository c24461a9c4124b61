#pragma once

// How verse-end markers are drawn when the reader chose a look other than the page's own
// printed markers: a rosette image (tinted in the mode's art colours), the theme's marker art,
// or, for the printed markers, only a tint disc laid under each. Built by the reading screen
// from the marker settings and the mode; the page views draw every marker through it. An
// immutable value; painting happens in page units on the painter it is given.

#include "core/settings/settings_enums.h"
#include "features/mushaf/presentation/widgets/art/theme_art.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <utility>

class QPainter;

namespace norvex {

struct MarkerLook {
    MarkerStyle style = MarkerStyle::traditional;
    // The rosette of a rosette style (null otherwise).
    QImage image;
    // The theme's marker drawing for the `theme` style.
    ArtPiecePtr art;
    // The reader's marker colour.
    std::optional<QColor> tint;
    QColor paper;
    QColor ink;
    // The mode's art tint (dark, light).
    std::optional<std::pair<QColor, QColor>> artTint;

    bool operator==(const MarkerLook& other) const {
        return style == other.style && image.cacheKey() == other.image.cacheKey() && art == other.art &&
               tint == other.tint && paper == other.paper && ink == other.ink && artTint == other.artTint;
    }

    // Whether the page's own printed markers are left out of its drawing.
    bool hidesPrintedMarkers() const { return style != MarkerStyle::traditional; }

    // One marker: `number` is the verse number, `colour` a bookmark colour for its disc,
    // `printed` the rectangle of the marker printed on the page when known.
    void paint(QPainter& painter, QPointF centre, qint64 number, std::optional<QColor> colour, double radius,
               std::optional<QRectF> printed = std::nullopt) const;
    // The tint disc under a printed marker (only for a tinted look without image or art).
    void paintGround(QPainter& painter, QPointF centre, double radius) const;
    bool hasGround() const { return tint && image.isNull() && !art; }
    // Hides a printed marker under the paper colour.
    void coverPrinted(QPainter& painter, QPointF centre, std::optional<QRectF> printed, double radius) const;
};

// The rectangle the marker art of `pictureSize` is drawn into: as large as fits 2.08 r wide and
// 2.62 r high, centred.
QRectF artMarkerRect(QPointF centre, QSizeF pictureSize, double radius);

// The size factor of a verse number in a rosette: 1.15 for one digit, 1.0 for two, 0.78 beyond.
double markerNumberFactor(qint64 number);

}  // namespace norvex
