#pragma once

// The page picture scaled into its box, kept at the painter's device pixels so that a repaint
// lays it down 1:1 instead of smooth-scaling the whole scan again (which costs a full bilinear
// pass over the box on every frame). The copy is drawn by StripLayout::paint itself, into a
// layer whose pixel grid is the device's shifted by whole pixels, so it holds the very pixels
// the live path would draw; it is made again when the picture (its tinted copy is another
// picture), the layout, the emphasised lines, the painter's hints or its transform apart from
// a whole-pixel move change. Only the last few are kept: the pages on screen.
// UI thread only.

#include "features/mushaf/presentation/widgets/layout/strip_layout.h"

#include <QImage>
#include <QList>
#include <QPainter>
#include <QSet>
#include <QTransform>

namespace norvex {

class ScaledPictureCache {
public:
    explicit ScaledPictureCache(qsizetype capacity = 3) : capacity_(capacity) {}

    // Draws `picture` as strip.paint(painter, picture, emphasisedLines) draws it.
    void paint(QPainter& painter, const StripLayout& strip, const QImage& picture, const QSet<int>& emphasisedLines);

    // How many copies were made so far.
    int made() const { return made_; }

    // The one the image page painter draws through.
    static ScaledPictureCache& shared();

private:
    struct Key {
        qint64 picture = 0;
        QSizeF size;
        PageGeometry geometry;
        QRectF ink;
        double scale = 0.0;
        double scaleX = 0.0;
        bool strips = false;
        QPointF offset;
        QList<int> emphasised;  // sorted
        QTransform local;       // device transform less the layer's whole-pixel origin
        QPainter::RenderHints hints;
        QSize layer;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        QImage layer;
    };

    qsizetype capacity_;
    QList<Entry> entries_;
    int made_ = 0;
};

}  // namespace norvex
