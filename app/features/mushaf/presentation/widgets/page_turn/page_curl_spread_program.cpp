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

    curl_raster::fillByPixel(painter, rect, [&](double px, double py) -> QRgb {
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
    });
}

}  // namespace

std::unique_ptr<FragmentShader> PageCurlSpreadProgram::makeShader() const {
    return std::make_unique<PageCurlSpreadShader>();
}

}  // namespace norvex
