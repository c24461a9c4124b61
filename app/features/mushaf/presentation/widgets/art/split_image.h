#pragma once

// A frozen picture that knows which of its parts are of one opaque colour and which are empty,
// so that drawing it fills the one-colour parts (nothing read: half the memory traffic of a
// blend), skips the empty ones and blends only the rest. A page frame is mostly paper inside a
// band of ornament: at a pixel ratio of 2 blending all of its 4 M pixels on every paint is bound
// by memory. (Copying opaque parts instead of blending them gains nothing: the blend already
// copies runs of opaque pixels, and both read the picture.)
//
// The parts are rectangles of whole 16-pixel tiles; the result is the same, pixel for pixel, as
// drawing the whole picture with source-over blending.

#include <QImage>
#include <QList>
#include <QRect>
#include <QRgb>
#include <QSizeF>

class QPainter;

namespace norvex {

class SplitImage {
public:
    static constexpr int kTile = 16;

    enum class Fill { empty, solid, blended };
    struct Part {
        QRect pixels;  // in the picture's pixels
        Fill fill;
        QRgb colour = 0;  // of a solid part, premultiplied
        bool operator==(const Part&) const = default;
    };

    SplitImage() = default;
    // Scans `image` (premultiplied ARGB; another format is converted) once; meant for the worker
    // that rendered it.
    explicit SplitImage(QImage image);

    const QImage& image() const { return image_; }
    // The parts to draw, empty ones left out, top to bottom.
    const QList<Part>& parts() const { return parts_; }
    bool isNull() const { return image_.isNull(); }

    // Draws the picture over `target` (logical coordinates) as drawImage(target, image()) does,
    // except inside `covered` (logical coordinates too): an area something opaque painted above
    // fills whole, where the picture's pixels would only be painted over. Only the pixels wholly
    // inside it are left out, and only where the parts land on whole pixels.
    void draw(QPainter& p, const QRectF& target, const QRectF& covered = QRectF()) const;

private:
    QImage image_;
    QList<Part> parts_;
};

}  // namespace norvex
