// The kept scaled page picture: reused while nothing that shapes its pixels changes, made again
// when something does, and always the pixels the live scaling draws.

#include "features/mushaf/presentation/widgets/image_page/scaled_picture_cache.h"

#include "features/mushaf/presentation/widgets/image_page/image_page_layout.h"
#include "image_page_fixture.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::fixturePage;
using testing::frameWith;
using testing::largestDifference;

// How a frame is drawn: the box, the device's pixel ratio, where the painter stands, the picture
// (its tinted copy is another picture) and the emphasised lines.
struct Frame {
    QSize box{443, 689};
    double ratio = 1.0;
    QPointF shift;
    bool tinted = false;
    QSet<int> emphasised;
};

struct Page {
    std::shared_ptr<const ImagePageData> data = std::make_shared<const ImagePageData>(fixturePage(true));
    // The same picture through another colour: as tintedCopy gives it, another image.
    QImage tinted = [this] {
        QImage copy = data->picture.copy();
        copy.fill(Qt::transparent);
        QPainter p(&copy);
        p.drawImage(0, 0, data->picture);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(copy.rect(), QColor(0xE8, 0xDC, 0xC0));
        return copy;
    }();
};

// The frame drawn on a ground with a bar under the picture, through the cache or live.
QImage draw(const Page& page, const Frame& frame, ScaledPictureCache* cache) {
    const ImagePageLayout layout(QSizeF(frame.box), page.data, std::nullopt, false);
    QImage image((QSizeF(frame.box) * frame.ratio).toSize() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(frame.ratio);
    image.fill(QColor(0xFA, 0xF5, 0xE6));
    QPainter p(&image);
    p.fillRect(QRectF(20, 60, 300, 40), QColor(0x33, 0x66, 0xCC, 0x40));
    p.translate(frame.shift);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage& picture = frame.tinted ? page.tinted : page.data->picture;
    if (cache)
        cache->paint(p, layout.strip(), picture, frame.emphasised);
    else
        layout.strip().paint(p, picture, frame.emphasised);
    p.end();
    return image;
}

TEST(ScaledPictureCache, KeepsTheCopyUntilWhatShapesItsPixelsChangesAndDrawsWhatTheLiveScalingDraws) {
    const Page page;
    struct Case {
        const char* name;
        Frame second;
        bool madeAgain;
        // An emphasised line is drawn three times over itself: composed in the copy first, its
        // partly covered pixels may round one step apart from drawing the three onto the page.
        int tolerance = 0;
    };
    const Frame first;
    QList<Case> cases{
        {"another size", frameWith<Frame>([](Frame& f) {
             f.box = {500, 689};
         }),
         true},
        {"laid out in strips", frameWith<Frame>([](Frame& f) {
             f.box = {443, 1100};
         }),
         true},
        {"another tint", frameWith<Frame>([](Frame& f) { f.tinted = true; }), true},
        {"an emphasised line in strips", frameWith<Frame>([](Frame& f) {
             f.box = {443, 1100};
             f.emphasised = {1};
         }),
         true, 1},
    };
    for (const auto& place : testing::placeCases<Frame>()) cases.append({place.name, place.frame, place.madeAgain});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScaledPictureCache cache;
        EXPECT_EQ(draw(page, first, &cache), draw(page, first, nullptr));
        ASSERT_EQ(cache.made(), 1);
        EXPECT_LE(largestDifference(draw(page, c.second, &cache), draw(page, c.second, nullptr)), c.tolerance);
        EXPECT_EQ(cache.made(), c.madeAgain ? 2 : 1);
    }
}

TEST(ScaledPictureCache, KeepsOnlyTheLastPagesDrawn) {
    const Page page;
    ScaledPictureCache cache(2);
    const Frame a, b = frameWith<Frame>([](Frame&f) {
                       f.box = {500, 689};
                   }),
                   c = frameWith<Frame>([](Frame&f) {
                       f.box = {520, 689};
                   });
    const Frame frames[] = {a, b, c};
    testing::expectTheLeastRecentGoesFirst([&](int i) { draw(page, frames[i], &cache); }, [&] { return cache.made(); });
}

}  // namespace
}  // namespace norvex
