#include "features/mushaf/presentation/widgets/page_turn/page_curl_program.h"

#include "core/errors/errors.h"
#include "features/mushaf/presentation/widgets/page_turn/curl_raster.h"

#include <algorithm>
#include <cmath>

namespace norvex {

double curlFrontShade(double d, double radius) {
    const double q = radius > 0 ? std::clamp(d / radius, 0.0, 1.0) : 0.0;
    return 1.0 - 0.35 * q * q;
}

double curlBackShade(double d, double radius) {
    const double q = radius > 0 ? std::clamp(d / radius, 0.0, 1.0) : 0.0;
    return 0.85 + 0.15 * (1.0 - q);
}

namespace {

// The back of the page at a premultiplied print pixel: paper with the print laid on it showing
// through at kPrintThrough, opaque.
inline QRgb backOf(QRgb print, float k) {
    constexpr QRgb paper = PageCurlProgram::kPaper;
    const float through = float(PageCurlProgram::kPrintThrough);
    const float a = qAlpha(print) / 255.0f;
    const auto ch = [&](int p, int s) {
        const float onPaper = s + p * (1.0f - a);
        return std::clamp(int(((1.0f - through) * p + through * onPaper) * k + 0.5f), 0, 255);
    };
    return qRgba(ch(qRed(paper), qRed(print)), ch(qGreen(paper), qGreen(print)), ch(qBlue(paper), qBlue(print)), 255);
}

class PageCurlShader final : public curl_raster::IndexedShader<PageCurlProgram::kFloats, PageCurlProgram::kSamplers> {
public:
    void fill(QPainter& painter, const QRectF& rect) override;
};

void PageCurlShader::fill(QPainter& painter, const QRectF& rect) {
    using curl_raster::Sampler;
    using curl_raster::scaled;
    const double w = floats_[0];
    const double h = floats_[1];
    if (!(w > 0) || !(h > 0) || samplers_[0].isNull() || rect.isEmpty())
        throw StateError(QStringLiteral("page-curl: no page to curl"));

    const Sampler upper(samplers_[0], w, h);
    const bool hasUnder = floats_[6] > 0.5f && !samplers_[1].isNull();
    const Sampler under = hasUnder ? Sampler(samplers_[1], w, h) : Sampler();
    const double nx = floats_[2], ny = floats_[3], axis = floats_[4], r = floats_[5];
    const double halfTurn = M_PI * r;

    const auto pixel = [&](double px, double py) -> QRgb {
        const double d = px * nx + py * ny - axis;
        if (d < 0) {
            // Flat: the back of the page may lie over it after its half turn.
            const double shift = halfTurn - 2 * d;
            const double bx = px + nx * shift, by = py + ny * shift;
            return upper.inside(bx, by) ? backOf(upper.at(bx, by), 1.0f) : upper.at(px, py);
        }
        if (d <= r && r > 0) {
            const double theta = std::asin(std::min(1.0, d / r));
            const double back = r * (M_PI - theta) - d;
            const double bx = px + nx * back, by = py + ny * back;
            if (upper.inside(bx, by)) return backOf(upper.at(bx, by), float(curlBackShade(d, r)));
            const double front = r * theta - d;
            const double fx = px + nx * front, fy = py + ny * front;
            if (upper.inside(fx, fy)) return scaled(upper.at(fx, fy), float(curlFrontShade(d, r)));
        }
        return hasUnder && under.inside(px, py) ? under.at(px, py) : 0;
    };

    curl_raster::Raster raster(painter, rect);
    const int outW = raster.image.width();
    const int outH = raster.image.height();
    const double stepX = raster.stepX;
    const double left = raster.xAt(0);
    // Where the pictures lie on the output's pixel grid, a pixel of the flat page that the back
    // cannot reach is the upper picture's own pixel, and one the page has left is the page
    // beneath's (or clear): copied; the curl band and the back are worked out per pixel.
    const bool copies = rect == QRectF(0, 0, w, h) && curl_raster::onOutputGrid(samplers_[0], outW, outH) &&
                        (!hasUnder || curl_raster::onOutputGrid(samplers_[1], outW, outH));
    raster.forEachRow([&](int j) {
        QRgb* line = reinterpret_cast<QRgb*>(raster.image.scanLine(j));
        const double py = raster.yAt(j);
        if (!copies) {
            for (int i = 0; i < outW; ++i) line[i] = pixel(left + i * stepX, py);
            return;
        }
        const QRgb* upperRow = reinterpret_cast<const QRgb*>(samplers_[0].constScanLine(j));
        const QRgb* underRow = hasUnder ? reinterpret_cast<const QRgb*>(samplers_[1].constScanLine(j)) : nullptr;
        // On the flat page the back lies at p + normal (pi r - 2 d), linear along the row.
        const double c = py * ny - axis;
        const double shift0 = halfTurn - 2 * (left * nx + c);
        const double shiftSlope = -2 * nx * stepX;
        const auto [bxFirst, bxLast] = curl_raster::spanWithin(left + nx * shift0, stepX + nx * shiftSlope, w, outW);
        const auto [byFirst, byLast] = curl_raster::spanWithin(py + ny * shift0, ny * shiftSlope, h, outW);
        const int backFirst = std::max(bxFirst, byFirst);
        const int backLast = std::min(bxLast, byLast);
        for (int i = 0; i < outW; ++i) {
            const double px = left + i * stepX;
            const double d = px * nx + py * ny - axis;
            if (d < 0 && (i < backFirst || i >= backLast))
                line[i] = upperRow[i];
            else if (d > r && r > 0)
                line[i] = underRow ? underRow[i] : 0;
            else
                line[i] = pixel(px, py);
        }
    });
    raster.drawOn(painter);
}

}  // namespace

std::unique_ptr<FragmentShader> PageCurlProgram::makeShader() const {
    return std::make_unique<PageCurlShader>();
}

}  // namespace norvex
