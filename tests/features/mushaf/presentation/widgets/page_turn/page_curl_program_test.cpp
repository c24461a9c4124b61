/*
 * Draws a rolled-up page through CurlPainter and compares it pixel by pixel with a slow second
 * calculation that works out, for one point at a time, which layer of the roll is on top. The two
 * share the geometry and the shading functions, so a change to those moves both sides together. A
 * recording program then shows which floats and pictures the painter hands over and how a failing
 * fill is handled. The last part loads programs by the header line of their shader file.
 */
#include "features/mushaf/presentation/widgets/page_turn/page_curl_program.h"

#include "core/assets/asset_bundle.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_painters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include "norvex_test_paths.h"

namespace norvex {
namespace {

// A page with print: stripes and a gradient, so a wrong sample shows.
QImage printedPageCurlProgram(QSize size, QRgb ink) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // Blocks 7 wide and 11 high, one in three of them ink, stepping aside from row to row,
            // so a sample shifted across or down lands on another colour.
            const bool stripe = (x / 7 + y / 11) % 3 == 0;
            image.setPixel(x, y, stripe ? ink : qRgb(250 - x % 50, 240 - y % 60, 200));
        }
    return image;
}

QRgb mix(QRgb paper, QRgb print, double through, double k) {
    const double a = qAlpha(print) / 255.0;
    const auto ch = [&](int p, int s) {
        const double onPaper = s + p * (1 - a);
        return std::clamp(int(std::lround(((1 - through) * p + through * onPaper) * k)), 0, 255);
    };
    return qRgba(ch(qRed(paper), qRed(print)), ch(qGreen(paper), qGreen(print)), ch(qBlue(paper), qBlue(print)), 255);
}

QRgb shade(QRgb c, double k) {
    const auto ch = [k](int v) { return std::clamp(int(std::lround(v * k)), 0, 255); };
    return qRgba(ch(qRed(c)), ch(qGreen(c)), ch(qBlue(c)), qAlpha(c));
}

// The contract, point by point: where on the upper page (if anywhere) the point's colour comes
// from, walking the rolled page from the top layer down.
QRgb reference(QPointF p, const CurlGeometry& g, const QImage& upper, const QImage* under) {
    const double w = g.size.width(), h = g.size.height(), r = g.radius;
    const auto inside = [&](QPointF q) { return q.x() >= 0 && q.y() >= 0 && q.x() < w && q.y() < h; };
    // Scales by the picture's own pixel size, so points work at any device ratio; the minimum
    // keeps rounding at the far edge inside the picture.
    const auto at = [&](const QImage& image, QPointF q) {
        return image.pixel(std::min(image.width() - 1, int(q.x() * image.width() / w)),
                           std::min(image.height() - 1, int(q.y() * image.height() / h)));
    };
    const auto beneath = [&]() -> QRgb { return under && inside(p) ? at(*under, p) : 0; };
    // The offset of p from the axis along the normal. Beyond r the roll does not reach, between 0
    // and r the point lies under the cylinder, and below 0 the page is still flat.
    const double d = p.x() * g.normal.x() + p.y() * g.normal.y() - g.axis;
    const QRgb paper = PageCurlProgram::kPaper;
    if (d > r) return beneath();
    // The sheet has used half a turn, pi * r, on the cylinder and then runs back by -d, so its arc
    // length here is pi * r - d. Moving p by that less d finds its place on the page: with r = 10
    // and d = -5, 36.4 + 5 = 41.4.
    if (d < 0) {
        // Arc length beyond the axis of the page lying flat, back up, over this point.
        const QPointF back = p + g.normal * (M_PI * r - 2 * d);
        return inside(back) ? mix(paper, at(upper, back), 0.14, 1.0) : at(upper, p);
    }
    // A vertical line at d meets the cylinder twice, at theta and at pi - theta. For d = r / 2
    // theta is 30 degrees, so the arcs are 0.52 r and 2.62 r. The longer one is the upper layer,
    // showing its back, and must be tried first or the front would show through it.
    const double theta = std::asin(d / r);
    const QPointF back = p + g.normal * (r * (M_PI - theta) - d);
    if (inside(back)) return mix(paper, at(upper, back), 0.14, curlBackShade(d, r));
    const QPointF front = p + g.normal * (r * theta - d);
    if (inside(front)) return shade(at(upper, front), curlFrontShade(d, r));
    return beneath();
}

struct CurlCase {
    bool rtl;
    double t;
    double ratio;
    bool withUnder;
};

class PageCurlAgainstReference : public ::testing::TestWithParam<CurlCase> {};

TEST_P(PageCurlAgainstReference, DiffersByAtMostEightOnNinetyNinePercentOfPixels) {
    const CurlCase c = GetParam();
    const QSizeF size(160, 230);
    const QSize pixels = (size * c.ratio).toSize();
    QImage upper = printedPageCurlProgram(pixels, qRgb(20, 30, 40));
    QImage under = printedPageCurlProgram(pixels, qRgb(200, 20, 20));
    upper.setDevicePixelRatio(c.ratio);
    under.setDevicePixelRatio(c.ratio);
    const CurlGeometry g(size, c.rtl, c.t);

    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(c.ratio);
    out.fill(Qt::transparent);
    {
        QPainter painter(&out);
        // The extra parentheses keep the macro from splitting its argument at the commas inside
        // the braces.
        ASSERT_TRUE((CurlPainter{std::make_shared<PageCurlProgram>(), g, upper, c.withUnder ? under : QImage()}.paint(
            painter, size)));
    }
    int off = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            // The pixel's centre in page points: at ratio 2, pixel 3 lies at 1.75.
            const QPointF p((x + 0.5) / c.ratio, (y + 0.5) / c.ratio);
            const QRgb want = reference(p, g, upper, c.withUnder ? &under : nullptr);
            const QRgb got = out.pixel(x, y);
            const int diff = std::max({std::abs(qRed(want) - qRed(got)), std::abs(qGreen(want) - qGreen(got)),
                                       std::abs(qBlue(want) - qBlue(got)), std::abs(qAlpha(want) - qAlpha(got))});
            if (diff > 8) ++off;
        }
    EXPECT_LE(off, pixels.width() * pixels.height() / 100);
}

INSTANTIATE_TEST_SUITE_P(Table, PageCurlAgainstReference,
                         ::testing::Values(CurlCase{false, 0.3, 1, true}, CurlCase{true, 0.3, 1, true},
                                           CurlCase{true, 0.7, 2, false}, CurlCase{false, 0.05, 1, false},
                                           CurlCase{true, 0.95, 1, true}, CurlCase{false, 0.5, 2, true}));

// A program that records what it is given.
struct PageCurlProgramRecorded {
    // Starts at -1 so that a slot set to 0 can be told from one left alone. An index past the
    // eighth throws from at().
    std::vector<float> floats = std::vector<float>(8, -1);
    std::vector<std::pair<int, qint64>> samplers;
    int fills = 0;
    bool throws = false;
};

// The log is shared with the shaders it makes, so what they were given can be read after they are
// gone. Refused samplers are not logged, and a throwing fill is not counted.
class RecordingProgram : public FragmentProgram {
public:
    RecordingProgram(std::shared_ptr<PageCurlProgramRecorded> log, int samplers)
        : log_(std::move(log)), samplers_(samplers) {}
    QString name() const override { return QStringLiteral("recording"); }
    std::unique_ptr<FragmentShader> makeShader() const override {
        struct Shader : FragmentShader {
            std::shared_ptr<PageCurlProgramRecorded> log;
            int samplers;
            void setFloat(int i, float v) override { log->floats.at(size_t(i)) = v; }
            bool setImageSampler(int i, const QImage& image) override {
                if (i >= samplers) return false;
                log->samplers.emplace_back(i, image.cacheKey());
                return true;
            }
            void fill(QPainter&, const QRectF&) override {
                if (log->throws) throw std::runtime_error("no image");
                ++log->fills;
            }
        };
        auto s = std::make_unique<Shader>();
        s->log = log_;
        s->samplers = samplers_;
        return s;
    }

private:
    std::shared_ptr<PageCurlProgramRecorded> log_;
    int samplers_;
};

TEST(PageCurlPrograms, WithoutThePageBeneathFloatSixIsZeroAndSamplerOneGetsTheUpperPicture) {
    auto log = std::make_shared<PageCurlProgramRecorded>();
    QImage upper(10, 10, QImage::Format_ARGB32_Premultiplied);
    upper.fill(Qt::white);
    QImage target(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&target);
    const CurlGeometry g(QSizeF(10, 10), true, 0.5);
    EXPECT_TRUE((CurlPainter{std::make_shared<RecordingProgram>(log, 2), g, upper, {}}.paint(painter, QSizeF(10, 10))));
    EXPECT_EQ(log->floats[6], 0.0f);
    EXPECT_EQ(log->floats[4], float(g.axis));
    EXPECT_EQ(log->floats[5], float(g.radius));
    ASSERT_EQ(log->samplers.size(), 2u);
    // Copies of a QImage share their cache key, so an equal key means the very same picture was
    // bound, even though no page beneath was given.
    EXPECT_EQ(log->samplers[1], std::make_pair(1, upper.cacheKey()));

    // An exception in the fill must come back as false, so the caller learns that nothing usable
    // was drawn.
    log->throws = true;
    EXPECT_FALSE(
        (CurlPainter{std::make_shared<RecordingProgram>(log, 2), g, upper, {}}.paint(painter, QSizeF(10, 10))));
}

TEST(PageCurlPrograms, WarmingBindsTheSamplersTheProgramHasAndDrawsOnce) {
    auto log = std::make_shared<PageCurlProgramRecorded>();
    warmShader(RecordingProgram(log, 2));
    ASSERT_EQ(log->samplers.size(), 2u);
    EXPECT_EQ(log->samplers[0].first, 0);
    EXPECT_EQ(log->samplers[1].first, 1);
    EXPECT_EQ(log->fills, 1);
    log->throws = true;
    warmShader(RecordingProgram(log, 4));  // swallowed
    warmShader(PageCurlProgram());
}

TEST(PageCurlPrograms, TheLoaderMapsTheNamedProgramAndLeavesEverythingElseAbsent) {
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("shaders"));
    // ASSERT_TRUE leaves only this lambda when it fails; the test itself would go on.
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(root.path() + QStringLiteral("/shaders/") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(QStringLiteral("good.frag"), "// program: page-curl 1\n// contract\n");
    write(QStringLiteral("unknown.frag"), "// program: page-ripple 1\n");
    write(QStringLiteral("later.frag"), "// program: page-curl 2\n");
    write(QStringLiteral("plain.frag"), "void main() {}\n");
    const AssetBundle assets(root.path());
    const auto good = loadFragmentProgram(assets, QStringLiteral("shaders/good.frag"));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->name(), QStringLiteral("page-curl"));
    // Four ways to get nothing: a name not known, a version other than 1, a file without a header
    // and a file that is not there.
    for (const char* key : {"shaders/unknown.frag", "shaders/later.frag", "shaders/plain.frag", "shaders/none.frag"})
        EXPECT_FALSE(loadFragmentProgram(assets, QString::fromLatin1(key))) << key;
    EXPECT_EQ(programHeaderOf(QStringLiteral("// program: page-curl 1\nrest")), (ProgramHeader{"page-curl", 1}));

    // The shipped asset names the program.
    EXPECT_TRUE(loadFragmentProgram(AssetBundle(QStringLiteral(NORVEX_SOURCE_DIR)),
                                    QStringLiteral("assets/shaders/page_curl.frag")));
}

}  // namespace
}  // namespace norvex
