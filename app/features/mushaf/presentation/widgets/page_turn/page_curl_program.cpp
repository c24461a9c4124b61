#include "features/mushaf/presentation/widgets/page_turn/page_curl_program.h"

#include "core/errors/errors.h"

#include <QPaintDevice>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <vector>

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

inline QRgb scaled(QRgb c, float k) {
    const auto ch = [k](int v) { return std::clamp(int(v * k + 0.5f), 0, 255); };
    return qRgba(ch(qRed(c)), ch(qGreen(c)), ch(qBlue(c)), qAlpha(c));
}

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

class Sampler {
public:
    Sampler() = default;
    Sampler(const QImage& image, double w, double h)
        : image_(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)),
          sx_(image_.width() / w),
          sy_(image_.height() / h),
          w_(w),
          h_(h) {}
    bool valid() const { return !image_.isNull(); }
    bool inside(double x, double y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    // Nearest pixel of a logical point inside the page.
    QRgb at(double x, double y) const {
        const int ix = std::min(image_.width() - 1, int(x * sx_));
        const int iy = std::min(image_.height() - 1, int(y * sy_));
        return reinterpret_cast<const QRgb*>(image_.constScanLine(iy))[ix];
    }

private:
    QImage image_;
    double sx_ = 1, sy_ = 1, w_ = 1, h_ = 1;
};

class PageCurlShader final : public FragmentShader {
public:
    void setFloat(int index, float value) override {
        if (index >= 0 && index < PageCurlProgram::kFloats) floats_[index] = value;
    }
    bool setImageSampler(int index, const QImage& image) override {
        if (index < 0 || index >= PageCurlProgram::kSamplers) return false;
        samplers_[index] = image;
        return true;
    }
    void fill(QPainter& painter, const QRectF& rect) override;

private:
    float floats_[PageCurlProgram::kFloats] = {};
    QImage samplers_[PageCurlProgram::kSamplers];
};

void PageCurlShader::fill(QPainter& painter, const QRectF& rect) {
    const double w = floats_[0];
    const double h = floats_[1];
    if (!(w > 0) || !(h > 0) || samplers_[0].isNull() || rect.isEmpty())
        throw StateError(QStringLiteral("page-curl: no page to curl"));
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int outW = std::max(1, int(std::ceil(rect.width() * dpr)));
    const int outH = std::max(1, int(std::ceil(rect.height() * dpr)));
    QImage out(outW, outH, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) throw StateError(QStringLiteral("page-curl: no image"));

    const Sampler upper(samplers_[0], w, h);
    const bool hasUnder = floats_[6] > 0.5f && !samplers_[1].isNull();
    const Sampler under = hasUnder ? Sampler(samplers_[1], w, h) : Sampler();
    const double nx = floats_[2], ny = floats_[3], axis = floats_[4], r = floats_[5];
    const double stepX = rect.width() / outW;
    const double stepY = rect.height() / outH;
    const double left = rect.left() + stepX / 2;
    const double halfTurn = M_PI * r;

    const auto row = [&](int j) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(j));
        const double py = rect.top() + (j + 0.5) * stepY;
        for (int i = 0; i < outW; ++i) {
            const double px = left + i * stepX;
            const double d = px * nx + py * ny - axis;
            QRgb c = 0;
            if (d < 0) {
                // Flat: the back of the page may lie over it after its half turn.
                const double shift = halfTurn - 2 * d;
                const double bx = px + nx * shift, by = py + ny * shift;
                c = upper.inside(bx, by) ? backOf(upper.at(bx, by), 1.0f) : upper.at(px, py);
            } else if (d <= r && r > 0) {
                const double theta = std::asin(std::min(1.0, d / r));
                const double back = r * (M_PI - theta) - d;
                const double bx = px + nx * back, by = py + ny * back;
                if (upper.inside(bx, by)) {
                    c = backOf(upper.at(bx, by), float(curlBackShade(d, r)));
                } else {
                    const double front = r * theta - d;
                    const double fx = px + nx * front, fy = py + ny * front;
                    if (upper.inside(fx, fy))
                        c = scaled(upper.at(fx, fy), float(curlFrontShade(d, r)));
                    else if (hasUnder && under.inside(px, py))
                        c = under.at(px, py);
                }
            } else if (hasUnder && under.inside(px, py)) {
                c = under.at(px, py);
            }
            line[i] = c;
        }
    };
    const int bands = std::clamp(QThread::idealThreadCount(), 1, 8);
    if (bands == 1 || outH < 64) {
        for (int j = 0; j < outH; ++j) row(j);
    } else {
        std::vector<int> starts;
        const int per = (outH + bands - 1) / bands;
        for (int s = 0; s < outH; s += per) starts.push_back(s);
        QtConcurrent::blockingMap(starts, [&](int start) {
            for (int j = start; j < std::min(outH, start + per); ++j) row(j);
        });
    }
    out.setDevicePixelRatio(dpr);
    painter.drawImage(rect, out);
}

}  // namespace

std::unique_ptr<FragmentShader> PageCurlProgram::makeShader() const {
    return std::make_unique<PageCurlShader>();
}

}  // namespace norvex
