#include "features/mushaf/presentation/widgets/page_turn/page_curl_spread_program.h"

#include "core/errors/errors.h"
#include "features/mushaf/presentation/widgets/page_turn/curl_raster.h"
#include "features/mushaf/presentation/widgets/page_turn/page_curl_program.h"

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

class PageCurlSpreadShader final
    : public curl_raster::IndexedShader<PageCurlSpreadProgram::kFloats, PageCurlSpreadProgram::kSamplers> {
public:
    void fill(QPainter& painter, const QRectF& rect) override;
};

void PageCurlSpreadShader::fill(QPainter& painter, const QRectF& rect) {
    using curl_raster::Sampler;
    using curl_raster::scaled;
    const double w = floats_[0];
    const double h = floats_[1];
    const bool halves =
        std::all_of(std::begin(samplers_), std::end(samplers_), [](const QImage& i) { return !i.isNull(); });
    if (!(w > 0) || !(h > 0) || !halves || rect.isEmpty())
        throw StateError(QStringLiteral("page-curl-spread: no spread to curl"));
    const double half = w / 2;
    const Sampler topLeft(samplers_[0], half, h);
    const Sampler underRight(samplers_[1], half, h);
    const Sampler underLeft(samplers_[2], half, h);
    const Sampler topRight(samplers_[3], half, h);
    const double nx = floats_[2], ny = floats_[3], axis = floats_[4], r = std::max(0.0f, floats_[5]);
    const double halfTurn = M_PI * r;
    // The leaf is the left half; its back shows the beneath right page where it will land.
    const auto onLeaf = [&](double x, double y) { return topLeft.inside(x, y); };
    const auto back = [&](double x, double y, float shade) { return scaled(underRight.at(half - x, y), shade); };
    const auto uncovered = [&](double x, double y) { return x < half ? underLeft.at(x, y) : topRight.at(x - half, y); };

    const auto pixel = [&](double px, double py) -> QRgb {
        const double d = px * nx + py * ny - axis;
        if (d < 0) {
            // The leaf's back may lie here flat after its half turn; else the flat leaf or the
            // still right page.
            const double shift = halfTurn - 2 * d;
            const double bx = px + nx * shift, by = py + ny * shift;
            if (onLeaf(bx, by)) return back(bx, by, 1.0f);
            return px < half ? topLeft.at(px, py) : topRight.at(px - half, py);
        }
        if (d <= r && r > 0) {
            const double theta = std::asin(std::min(1.0, d / r));
            const double b = r * (M_PI - theta) - d;
            const double bx = px + nx * b, by = py + ny * b;
            if (onLeaf(bx, by)) return back(bx, by, float(curlBackShade(d, r)));
            const double f = r * theta - d;
            const double fx = px + nx * f, fy = py + ny * f;
            if (onLeaf(fx, fy)) return scaled(topLeft.at(fx, fy), float(curlFrontShade(d, r)));
        }
        return uncovered(px, py);
    };

    curl_raster::Raster raster(painter, rect);
    const int outW = raster.image.width();
    const int outH = raster.image.height();
    const double stepX = raster.stepX;
    const double left = raster.xAt(0);
    // Where the output pixels are the halves' own pixels (the spread at the output's pixel ratio,
    // halves of whole pixels), the parts of a row that no curl and no back reach are copied from
    // the halves as they are; the rest is worked out pixel by pixel.
    const int halfPixels = samplers_[0].width();
    const bool copies = rect == QRectF(0, 0, w, h) && outW == 2 * halfPixels && nx < 0 &&
                        std::all_of(std::begin(samplers_), std::end(samplers_), [&](const QImage& image) {
                            return curl_raster::onOutputGrid(image, halfPixels, outH);
                        });
    if (!copies) {
        raster.forEachRow([&](int j) {
            QRgb* line = reinterpret_cast<QRgb*>(raster.image.scanLine(j));
            const double py = raster.yAt(j);
            for (int i = 0; i < outW; ++i) line[i] = pixel(left + i * stepX, py);
        });
        raster.drawOn(painter);
        return;
    }
    // Output pixels [from, to) of row j taken from the left or right half image.
    const auto copy = [&](QRgb* line, int j, int from, int to, const QImage& leftHalf, const QImage& rightHalf) {
        from = std::max(from, 0);
        to = std::min(to, outW);
        for (int i = from; i < to;) {
            const bool inLeft = i < halfPixels;
            const int end = inLeft ? std::min(to, halfPixels) : to;
            const QRgb* row = reinterpret_cast<const QRgb*>((inLeft ? leftHalf : rightHalf).constScanLine(j));
            std::copy(row + (inLeft ? i : i - halfPixels), row + (inLeft ? end : end - halfPixels), line + i);
            i = end;
        }
    };
    raster.forEachRow([&](int j) {
        QRgb* line = reinterpret_cast<QRgb*>(raster.image.scanLine(j));
        const double py = raster.yAt(j);
        const double c = py * ny - axis;
        // d(i) = (left + i stepX) nx + c falls along the row (nx < 0): beyond the curl (d > r, or
        // d >= 0 without a radius) the leaf has lifted away, before it (d < 0) it lies flat.
        const auto d = [&](int i) { return (left + i * stepX) * nx + c; };
        const auto lifted = [&](int i) { return r > 0 ? d(i) > r : d(i) >= 0; };
        int curlFrom = int(std::clamp(std::ceil(((r > 0 ? r : 0) - c) / nx / stepX - left / stepX), 0.0, double(outW)));
        while (curlFrom > 0 && !lifted(curlFrom - 1)) --curlFrom;
        while (curlFrom < outW && lifted(curlFrom)) ++curlFrom;
        int flatFrom =
            std::max(curlFrom, int(std::clamp(std::ceil(-c / nx / stepX - left / stepX), 0.0, double(outW))));
        while (flatFrom > curlFrom && d(flatFrom - 1) < 0) --flatFrom;
        while (flatFrom < outW && d(flatFrom) >= 0) ++flatFrom;
        copy(line, j, 0, curlFrom, samplers_[2], samplers_[3]);
        for (int i = curlFrom; i < flatFrom; ++i) line[i] = pixel(left + i * stepX, py);
        // Where the flat part can carry the leaf's back: bx and by are linear in i there.
        const double shift0 = halfTurn - 2 * (left * nx + c);
        const double shiftSlope = -2 * nx * stepX;
        const auto [bxFirst, bxLast] = curl_raster::spanWithin(left + nx * shift0, stepX + nx * shiftSlope, half, outW);
        const auto [byFirst, byLast] = curl_raster::spanWithin(py + ny * shift0, ny * shiftSlope, h, outW);
        const int backFirst = std::max({flatFrom, bxFirst, byFirst});
        const int backLast = std::max(backFirst, std::min(bxLast, byLast));
        copy(line, j, flatFrom, backFirst, samplers_[0], samplers_[3]);
        for (int i = backFirst; i < backLast; ++i) line[i] = pixel(left + i * stepX, py);
        copy(line, j, backLast, outW, samplers_[0], samplers_[3]);
    });
    raster.drawOn(painter);
}

}  // namespace

std::unique_ptr<FragmentShader> PageCurlSpreadProgram::makeShader() const {
    return std::make_unique<PageCurlSpreadShader>();
}

}  // namespace norvex
