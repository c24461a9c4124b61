#pragma once

// What the CPU curl programs share: floats and samplers by index, nearest sampling of a picture by logical coordinates,
// the shading of a pixel, an output raster for a rectangle whose rows are worked out on worker threads, and the tests
// that let a row copy pixels straight from a picture on the output's grid.

#include "features/mushaf/presentation/widgets/page_turn/fragment_program.h"

#include <QImage>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace norvex::curl_raster {

// `c` with its colour channels scaled by k (alpha kept).
inline QRgb scaled(QRgb c, float k) {
    const auto ch = [k](int v) { return std::clamp(int(v * k + 0.5f), 0, 255); };
    return qRgba(ch(qRed(c)), ch(qGreen(c)), ch(qBlue(c)), qAlpha(c));
}

// A picture of a logical w x h area, read by the nearest pixel of a logical point. Its pixels,
// row length and last row and column are kept at hand: a read runs for every output pixel.
class Sampler {
public:
    Sampler() = default;
    Sampler(const QImage& image, double w, double h)
        : image_(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)),
          bits_(image_.constBits()),
          bytesPerLine_(image_.bytesPerLine()),
          lastX_(image_.width() - 1),
          lastY_(image_.height() - 1),
          sx_(image_.width() / w),
          sy_(image_.height() / h),
          w_(w),
          h_(h) {}
    bool valid() const { return !image_.isNull(); }
    bool inside(double x, double y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    QRgb at(double x, double y) const {
        const int ix = std::clamp(int(x * sx_), 0, lastX_);
        const int iy = std::clamp(int(y * sy_), 0, lastY_);
        return reinterpret_cast<const QRgb*>(bits_ + iy * bytesPerLine_)[ix];
    }

private:
    QImage image_;
    const uchar* bits_ = nullptr;
    qsizetype bytesPerLine_ = 0;
    int lastX_ = 0, lastY_ = 0;
    double sx_ = 1, sy_ = 1, w_ = 1, h_ = 1;
};

// The output raster of `rect` on `painter`'s device at its pixel ratio; throws when no image
// can be made.
struct Raster {
    Raster(QPainter& painter, const QRectF& rect);
    QImage image;
    double dpr = 1;
    QRectF rect;
    // The logical size of an output pixel, and the logical centre of output column i and row j.
    double stepX = 1, stepY = 1;
    double xAt(int i) const { return rect.left() + (i + 0.5) * stepX; }
    double yAt(int j) const { return rect.top() + (j + 0.5) * stepY; }
    // Runs `row(j)` for every row, shared out among worker threads for tall rasters.
    void forEachRow(const std::function<void(int)>& row) const;
    void drawOn(QPainter& painter);
};

// The pixels i of a row of `count` where f(i) = f0 + slope * i lies in [0, limit), widened by
// one pixel each side against rounding, as [first, last): where a row's pixels can map onto a
// picture, so that the others are known not to.
inline std::pair<int, int> spanWithin(double f0, double slope, double limit, int count) {
    if (slope == 0) return f0 >= 0 && f0 < limit ? std::pair{0, count} : std::pair{0, 0};
    double a = (0 - f0) / slope;
    double b = (limit - f0) / slope;
    if (a > b) std::swap(a, b);
    return {int(std::clamp(std::floor(a) - 1, 0.0, double(count))),
            int(std::clamp(std::ceil(b) + 2, 0.0, double(count)))};
}

// Whether `image` holds premultiplied pixels on the grid of an output of outW x outH pixels
// over the same area: then output pixel (i, j) reads image pixel (i, j) exactly.
inline bool onOutputGrid(const QImage& image, int outW, int outH) {
    return image.format() == QImage::Format_ARGB32_Premultiplied && image.width() == outW && image.height() == outH;
}

// A shader's floats and image samplers by index: an index it does not have is ignored (a
// float) or refused (a sampler).
template <int Floats, int Samplers>
class IndexedShader : public FragmentShader {
public:
    void setFloat(int index, float value) override {
        if (index >= 0 && index < Floats) floats_[index] = value;
    }
    bool setImageSampler(int index, const QImage& image) override {
        if (index < 0 || index >= Samplers) return false;
        samplers_[index] = image;
        return true;
    }

protected:
    float floats_[Floats] = {};
    QImage samplers_[Samplers];
};

}  // namespace norvex::curl_raster
