#pragma once

// A 4 × 5 colour matrix applied to an image, since QPainter has no colour filter: a new image
// is written pixel by pixel and kept per (image, matrix), so a picture tinted on every paint is
// tinted once. Rows give red, green, blue and alpha from (r, g, b, a, 1), channels 0 to 255,
// the last column an offset in the same units; results are clamped.

#include <QColor>
#include <QImage>

#include <array>

namespace norvex {

struct ColourMatrix {
    std::array<double, 20> m{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    bool operator==(const ColourMatrix&) const = default;
};

// Luminance onto the line from `first` to `second`: black becomes `first`, white `second`,
// every grey a blend by its luminance (0.2126, 0.7152, 0.0722); alpha is kept.
ColourMatrix duotoneMatrix(const QColor& first, const QColor& second);

// The image through the matrix (unpremultiplied channels). UI thread for the cached form.
QImage applyColourMatrix(const QImage& image, const ColourMatrix& matrix);
// The same, kept for the last 16 (image, matrix) pairs by the image's cache key.
QImage colourFiltered(const QImage& image, const ColourMatrix& matrix);

}  // namespace norvex
