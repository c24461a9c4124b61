#pragma once

// What the CPU curl programs share: floats and samplers by index, nearest sampling of a picture by logical coordinates,
// the shading of a pixel, and an output raster for a rectangle whose rows are worked out on worker threads.

#include "features/mushaf/presentation/widgets/page_turn/fragment_program.h"

#include <QImage>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <functional>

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
    // Runs `row(j)` for every row, shared out among worker threads for tall rasters.
    void forEachRow(const std::function<void(int)>& row) const;
    void drawOn(QPainter& painter);
};

// Fills `rect` on `painter` pixel by pixel: `pixel(x, y)` gets the logical centre of each output
// pixel. Throws when no output image can be made.
template <typename Pixel>
void fillByPixel(QPainter& painter, const QRectF& rect, const Pixel& pixel) {
    Raster raster(painter, rect);
    const int outW = raster.image.width();
    const double stepX = rect.width() / outW;
    const double stepY = rect.height() / raster.image.height();
    const double left = rect.left() + stepX / 2;
    raster.forEachRow([&](int j) {
        QRgb* line = reinterpret_cast<QRgb*>(raster.image.scanLine(j));
        const double y = rect.top() + (j + 0.5) * stepY;
        for (int i = 0; i < outW; ++i) line[i] = pixel(left + i * stepX, y);
    });
    raster.drawOn(painter);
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
