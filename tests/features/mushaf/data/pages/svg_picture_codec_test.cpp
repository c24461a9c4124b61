// The compiled form of drawings: the fill list against the recorded picture on a real page,
// the drawings that keep the picture form, refused references and drawing by region.

#include "features/mushaf/data/pages/svg_picture_codec.h"

#include "core/archive/compressed_stream.h"
#include "core/assets/asset_bundle.h"
#include "core/errors/errors.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace norvex {
namespace {

QString bundledPage(qint64 page) {
    const AssetBundle assets = AssetBundle::forApplication();
    return QString::fromUtf8(decompressStream(
        assets.load(QStringLiteral("assets/pages/hafs-1441/%1.svg.xz").arg(page, 3, 10, QChar(u'0')))));
}

QString svg(const char* body, const char* viewBox = "0 0 50 20") {
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
               "viewBox=\"%1\">%2</svg>")
        .arg(QLatin1String(viewBox), QString::fromUtf8(body));
}

QImage paper(QSizeF size, double scale) {
    QImage image((size * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The drawing as the picture loader used to give it: QSvgRenderer recorded into a QPicture.
QImage recordedPicture(const QString& text, double scale) {
    QSvgRenderer renderer(text.toUtf8());
    QPicture picture;
    {
        QPainter p(&picture);
        renderer.render(&p, QRectF(QPointF(0, 0), renderer.viewBoxF().size()));
    }
    QImage image = paper(renderer.viewBoxF().size(), scale);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, picture);
    return image;
}

QImage drawn(const LoadedSvgPicture& loaded, double scale, std::optional<QRectF> region = std::nullopt) {
    QImage image = paper(loaded.size, scale);
    QPainter painter(&image);
    painter.scale(scale, scale);
    loaded.draw(painter, region);
    return image;
}

int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({largest, std::abs(qRed(ra[x]) - qRed(rb[x])), std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                                std::abs(qBlue(ra[x]) - qBlue(rb[x]))});
        }
    }
    return largest;
}

QString compileFailure(const QString& text) {
    try {
        compileSvgPicture(text);
    } catch (const FormatError& error) {
        return error.message();
    }
    return QStringLiteral("(compiled)");
}

TEST(SvgPictureCodecTest, TheFillsOfPage42DrawAsTheRecordedPicture) {
    const QString text = bundledPage(42);
    const QByteArray bytes = compileSvgPicture(text);
    const LoadedSvgPicture loaded = loadSvgPicture(bytes);
    ASSERT_EQ(loaded.form, LoadedSvgPicture::Form::fills);
    EXPECT_EQ(loaded.size, QSizeF(345, 550));
    EXPECT_GT(loaded.fills.size(), 1000);
    const QRectF page = QRectF(QPointF(0, 0), loaded.size).adjusted(-1, -1, 1, 1);
    for (const SvgFill& fill : loaded.fills) {
        // Mapped into view-box units: every glyph lies on the page.
        if (!fill.path.isEmpty()) {
            ASSERT_TRUE(page.contains(fill.bounds)) << fill.bounds.x() << "," << fill.bounds.y();
        }
        ASSERT_EQ(fill.bounds, fill.path.boundingRect());
    }

    // At 1280 px wide, as the reader shows it.
    const double scale = 1280.0 / 345.0;
    const QImage expected = recordedPicture(text, scale);
    const QImage actual = drawn(loaded, scale);
    ASSERT_EQ(actual.size(), expected.size());
    EXPECT_LE(largestDifference(actual, expected), 3);

    // Cut short, the fill list is refused rather than read past its end.
    EXPECT_THROW(loadSvgPicture(bytes.left(bytes.size() - 5)), FormatError);
}

TEST(SvgPictureCodecTest, DrawingsNeedingMoreThanFillsKeepThePictureForm) {
    using Form = LoadedSvgPicture::Form;
    struct Case {
        const char* what;
        const char* body;
        Form form;
    };
    const std::vector<Case> cases = {
        {"solid fills", "<rect x='5' y='5' width='10' height='10' fill='#123456'/><circle cx='30' cy='10' r='5'/>",
         Form::fills},
        {"a translucent solid colour", "<rect x='5' y='5' width='10' height='10' fill='rgba(0,0,0,0.5)'/>",
         Form::fills},
        {"a stroke", "<rect x='5' y='5' width='10' height='10' fill='none' stroke='#000' stroke-width='2'/>",
         Form::picture},
        {"a fill with a stroke", "<rect x='5' y='5' width='10' height='10' fill='#000' stroke='#f00'/>", Form::picture},
        {"a gradient",
         "<defs><linearGradient id='g'><stop offset='0' stop-color='#000'/><stop offset='1' stop-color='#fff'/>"
         "</linearGradient></defs><rect x='5' y='5' width='40' height='10' fill='url(#g)'/>",
         Form::picture},
        {"opacity", "<rect x='5' y='5' width='10' height='10' opacity='0.5'/>", Form::picture},
        {"text", "<text x='5' y='15' font-size='10'>ab</text>", Form::picture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = svg(c.body);
        const LoadedSvgPicture loaded = loadSvgPicture(compileSvgPicture(text));
        EXPECT_EQ(loaded.form, c.form);
        // Either form draws what Qt Svg draws.
        EXPECT_LE(largestDifference(drawn(loaded, 4), recordedPicture(text, 4)), 3);
    }
}

TEST(SvgPictureCodecTest, ImagesAndOutsideReferencesAreRefused) {
    struct Case {
        const char* what;
        const char* body;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"an image naming a file", "<image x='0' y='0' width='10' height='10' xlink:href='/etc/norvex.png'/>", true},
        {"an image with inline data",
         "<image width='1' height='1' href='data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlE"
         "QVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg=='/>",
         true},
        {"an image spelt in capitals", "<IMAGE X='0' Y='0' WIDTH='10' HEIGHT='10' XLINK:HREF='/etc/norvex.png'/>",
         true},
        {"a use of another file", "<use xlink:href='other.svg#a'/>", true},
        {"a fill from another file", "<rect width='10' height='10' fill='url(other.svg#g)'/>", true},
        {"a style sheet reference", "<style>rect { fill: url( 'http://example.invalid/x#g' ) }</style><rect/>", true},
        {"an image spelt through an entity", "", true},
        {"a use of this document", "<defs><rect id='a' width='10' height='10'/></defs><use xlink:href='#a'/>", false},
        {"a fill from this document",
         "<defs><linearGradient id='g'><stop offset='0' stop-color='#000'/></linearGradient></defs>"
         "<rect width='10' height='10' fill=\"url('#g')\"/>",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString text = svg(c.body);
        if (!*c.body)
            text = QStringLiteral(
                "<!DOCTYPE svg [<!ENTITY pic \"<&#105;mage width='9' height='9' href='/etc/norvex.png'/>\">]>"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 50 20\">&pic;</svg>");
        EXPECT_EQ(compileFailure(text), c.refused ? "could not compile an SVG" : "(compiled)");
    }
}

TEST(SvgPictureCodecTest, DrawingARegionSkipsTheFillsOutsideIt) {
    const LoadedSvgPicture loaded = loadSvgPicture(compileSvgPicture(
        svg("<rect x='5' y='5' width='10' height='10'/><rect x='30' y='5' width='10' height='10' fill='#00f'/>")));
    ASSERT_EQ(loaded.fills.size(), 2);
    struct Case {
        const char* what;
        std::optional<QRectF> region;
        bool left, right;
    };
    const std::vector<Case> cases = {
        {"no region: everything", std::nullopt, true, true},
        {"the left half", QRectF(0, 0, 20, 20), true, false},
        {"a sliver of the right rectangle", QRectF(39, 14, 5, 5), false, true},
        {"between them", QRectF(18, 0, 10, 20), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = drawn(loaded, 2, c.region);
        EXPECT_EQ(image.pixelColor(20, 20) != QColor(Qt::white), c.left);
        EXPECT_EQ(image.pixelColor(70, 20) != QColor(Qt::white), c.right);
    }
}

}  // namespace
}  // namespace norvex
