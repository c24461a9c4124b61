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

    curl_raster::fillByPixel(painter, rect, [&](double px, double py) -> QRgb {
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
    });
}

}  // namespace

std::unique_ptr<FragmentShader> PageCurlProgram::makeShader() const {
    return std::make_unique<PageCurlShader>();
}

}  // namespace norvex
