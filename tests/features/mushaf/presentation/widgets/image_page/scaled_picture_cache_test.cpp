// The kept scaled page picture: reused while nothing that shapes its pixels changes, made again
// when something does, and always the pixels the live scaling draws.

#include "features/mushaf/presentation/widgets/image_page/scaled_picture_cache.h"

#include "features/mushaf/presentation/widgets/image_page/image_page_layout.h"
#include "image_page_fixture.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::fixturePage;

// How a frame is drawn: the box, the device's pixel ratio, where the painter stands, the picture
// (its tinted copy is another picture) and the emphasised lines.
struct Frame {
    QSize box{443, 689};
    double ratio = 1.0;
    QPointF shift;
    bool tinted = false;
    QSet<int> emphasised;
};

template <typename Change>
Frame frameWith(Change change) {
    Frame frame;
    change(frame);
    return frame;
}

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

// The largest difference of one channel between two frames of one size.
int largestDifferenceScaledPictureCache(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* p = a.constScanLine(y);
        const uchar* q = b.constScanLine(y);
        for (qsizetype i = 0; i < a.bytesPerLine(); ++i) largest = std::max(largest, std::abs(int(p[i]) - int(q[i])));
    }
    return largest;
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
    const Case cases[] = {
        {"the same frame again", first, false},
        {"moved by whole pixels", frameWith([](Frame& f) {
             f.shift = {7, -3};
         }),
         false},
        {"moved by part of a pixel", frameWith([](Frame& f) {
             f.shift = {0.5, 0.25};
         }),
         true},
        {"another size", frameWith([](Frame& f) {
             f.box = {500, 689};
         }),
         true},
        {"laid out in strips", frameWith([](Frame& f) {
             f.box = {443, 1100};
         }),
         true},
        {"another tint", frameWith([](Frame& f) { f.tinted = true; }), true},
        {"another pixel ratio", frameWith([](Frame& f) { f.ratio = 2.0; }), true},
        {"an emphasised line in strips", frameWith([](Frame& f) {
             f.box = {443, 1100};
             f.emphasised = {1};
         }),
         true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScaledPictureCache cache;
        EXPECT_EQ(draw(page, first, &cache), draw(page, first, nullptr));
        ASSERT_EQ(cache.made(), 1);
        EXPECT_LE(largestDifferenceScaledPictureCache(draw(page, c.second, &cache), draw(page, c.second, nullptr)),
                  c.tolerance);
        EXPECT_EQ(cache.made(), c.madeAgain ? 2 : 1);
    }
}

TEST(ScaledPictureCache, KeepsOnlyTheLastPagesDrawn) {
    const Page page;
    ScaledPictureCache cache(2);
    const Frame a, b = frameWith([](Frame&f) {
                       f.box = {500, 689};
                   }),
                   c = frameWith([](Frame&f) {
                       f.box = {520, 689};
                   });
    draw(page, a, &cache);
    draw(page, b, &cache);
    draw(page, a, &cache);  // a is now the most recent: c pushes b out
    draw(page, c, &cache);
    EXPECT_EQ(cache.made(), 3);
    draw(page, a, &cache);
    EXPECT_EQ(cache.made(), 3);
    draw(page, b, &cache);
    EXPECT_EQ(cache.made(), 4);
}

}  // namespace
}  // namespace norvex
