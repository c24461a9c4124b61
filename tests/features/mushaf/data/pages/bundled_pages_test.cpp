// The shipped Hafs pages, read the way the program reads them: the page store of a container
// set up as start-up sets it up, the compiler's workers, and the picture drawn.

#include "core/db/content/content_database.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/pages/compiled_svg.h"
#include "features/mushaf/data/pages/page_store.h"
#include "features/mushaf/data/pages/svg_compiler.h"
#include "features/mushaf/data/pages/svg_page_geometry.h"
#include "features/mushaf/packs/pack_test_support.h"
#include "fixtures/db/real_content.h"
#include "support/await_future.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;

struct PageLayers {
    QString body;     // the page without its verse markers
    QString markers;  // the verse markers alone
};

// The drawing holds the marker group, then the content group.
PageLayers layersOf(const QString& svg) {
    const qsizetype markers = svg.indexOf(QLatin1String("<g id=\"ayah_markers\">"));
    const qsizetype content = svg.indexOf(QLatin1String("<g id=\"content\">"));
    if (markers < 0 || content < markers) return {};
    return {svg.left(markers) + svg.mid(content), svg.left(content) + QStringLiteral("</svg>")};
}

// Dark pixels of the picture drawn at `scale` on white paper.
int inkOf(const LoadedSvgPicture& loaded, double scale, QImage* out = nullptr) {
    QImage image((loaded.size * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        loaded.draw(painter);
    }
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    if (out) *out = image;
    return ink;
}

class BundledPagesTest : public testing::PackRootFixture {
protected:
    std::vector<ProviderOverride> overrides() override {
        auto all = PackRootFixture::overrides();
        all.push_back(overrideValue(contentDatabaseProvider, testing::openBuiltContentDatabase()));
        return all;
    }
    void TearDown() override { SvgCompiler::resetForTesting(); }
};

TEST_F(BundledPagesTest, TheShippedPagesCompileAndDrawInk) {
    ASSERT_EQ(container->read(editionProvider), MushafEdition::madina1441);
    const std::shared_ptr<PageStore> store = container->read(pageStoreProvider);
    for (const qint64 page : {1, 50, 604}) {
        SCOPED_TRACE(page);
        const QString svg = awaitFuture(store->svg(page));
        const PageLayers layers = layersOf(svg);
        ASSERT_FALSE(layers.body.isEmpty());
        const QString key = QStringLiteral("page %1").arg(page);
        const LoadedSvgPicture body = awaitFuture(loadCompiledSvg(layers.body, key), 30000);
        const LoadedSvgPicture markers = awaitFuture(loadCompiledSvg(layers.markers, key + " markers"), 30000);
        EXPECT_EQ(body.size, QSizeF(345, 550));
        EXPECT_EQ(markers.size, QSizeF(345, 550));
        QImage picture;
        const int bodyInk = inkOf(body, 2.0, &picture);
        const int markerInk = inkOf(markers, 2.0);
        EXPECT_GT(bodyInk, 5000);
        EXPECT_GT(markerInk, 100);
        EXPECT_GT(bodyInk, markerInk);
        if (page == 50) {
            // The two layers over each other: the whole page, for a look.
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(2.0, 2.0);
            markers.draw(painter);
            painter.end();
            picture.save(QStringLiteral("/tmp/norvex-page-050.png"));
        }

        const SvgPageGeometry geometry = awaitFuture(container->read(svgPageGeometryProvider(page)));
        EXPECT_FALSE(geometry.polygons.isEmpty());
        if (page == 50) {
            EXPECT_EQ(geometry.cuts.size(), 14);
        }
    }
    EXPECT_EQ(store->cachedPages(), (QList<qint64>{1, 50, 604}));
}

}  // namespace
}  // namespace norvex
