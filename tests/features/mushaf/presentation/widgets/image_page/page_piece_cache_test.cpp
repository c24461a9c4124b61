// The kept pieces laid over an image page: reused while nothing that shapes their pixels
// changes, made again when something does, and the pixels of the live drawing within the
// rounding of one more source-over step.

#include "features/mushaf/presentation/widgets/image_page/page_piece_cache.h"

#include "features/mushaf/presentation/widgets/image_page/image_page_layout.h"
#include "image_page_fixture.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::fixtureBox;
using testing::fixturePage;
using testing::frameWith;
using testing::largestDifference;

constexpr QSize kBox{443, 689};
const QColor kNightInk(0xE8, 0xDC, 0xC0);

// How a frame is drawn: the device's pixel ratio, where the painter stands, the page's kind and
// tint, and which verse is masked.
struct Frame {
    double ratio = 1.0;
    QPointF shift;
    bool plain = true;
    std::optional<QColor> ink;
    VerseKey masked{1, 1};
};

struct Page {
    explicit Page(bool plain)
        : data(std::make_shared<const ImagePageData>(fixturePage(plain))),
          layout(QSizeF(kBox), data, std::nullopt, false) {}
    std::shared_ptr<const ImagePageData> data;
    ImagePageLayout layout;
};

// What the page painter lays over the picture: a name in another colour, the covers of the
// masked verse and every marker's patch through its oval.
QList<PagePiece> piecesOf(const Page& page, const Frame& frame) {
    const StripLayout& strip = page.layout.strip();
    const std::optional<InkTint> tint =
        frame.ink ? std::optional(inkTintFilter(*frame.ink, frame.plain)) : std::nullopt;
    QList<PagePiece> pieces;
    const QRectF name = fixtureBox(1, 300, 600);
    pieces.append(
        PagePiece::ofPicture(strip.toScreenRect(name), name, inkTintFilter(QColor(0xC0, 0x30, 0x30), frame.plain)));
    PageInteraction masks;
    masks.maskedVerses = QSet<VerseKey>{frame.masked};
    for (const QRectF& cover : page.layout.coverOf(frame.masked, masks))
        pieces.append(PagePiece::filled(cover.adjusted(-2, -2, 2, 2), QColor(0xFA, 0xF5, 0xE6)));
    const double grow = strip.scale();
    for (const auto& [verse, rect] : page.data->markers)
        pieces.append(PagePiece::ofPicture(strip.toScreenRect(rect).adjusted(-grow, -grow, grow, grow),
                                           rect.adjusted(-1, -1, 1, 1), tint, true));
    return pieces;
}

// The pieces drawn over the picture on a ground with a translucent bar, through the cache or live.
QImage draw(const Page& page, const Frame& frame, PagePieceCache* cache) {
    QImage image((QSizeF(kBox) * frame.ratio).toSize() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(frame.ratio);
    image.fill(QColor(0x20, 0x24, 0x2A));
    QPainter p(&image);
    p.fillRect(QRectF(20, 20, 300, 90), QColor(0x33, 0x66, 0xCC, 0x40));
    p.translate(frame.shift);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    page.layout.strip().paint(p, page.data->picture, {});
    const QList<PagePiece> pieces = piecesOf(page, frame);
    if (cache)
        cache->paint(p, page.data->picture, pieces);
    else
        for (const PagePiece& piece : pieces) drawPagePiece(p, page.data->picture, piece);
    p.end();
    return image;
}

TEST(PagePieceCache, KeepsThePiecesUntilWhatShapesTheirPixelsChangesAndDrawsWhatTheLiveDrawingDraws) {
    const Page plain(true), decorated(false);
    struct Case {
        const char* name;
        Frame second;
        bool madeAgain;
    };
    const Frame first;
    QList<Case> cases{
        {"night ink", frameWith<Frame>([](Frame& f) { f.ink = kNightInk; }), true},
        {"another masked verse", frameWith<Frame>([](Frame& f) {
             f.masked = {1, 2};
         }),
         true},
        {"a decorated page through its matrix", frameWith<Frame>([](Frame& f) {
             f.plain = false;
             f.ink = kNightInk;
         }),
         true},
    };
    for (const auto& place : testing::placeCases<Frame>()) cases.append({place.name, place.frame, place.madeAgain});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Page& page = c.second.plain ? plain : decorated;
        PagePieceCache cache;
        // Laid down from a layer, a translucent pixel is composed once more than drawn live:
        // a channel may round one level apart.
        EXPECT_LE(largestDifference(draw(plain, first, &cache), draw(plain, first, nullptr)), 1);
        ASSERT_EQ(cache.made(), 1);
        EXPECT_LE(largestDifference(draw(page, c.second, &cache), draw(page, c.second, nullptr)), 1);
        EXPECT_EQ(cache.made(), c.madeAgain ? 2 : 1);
    }
}

TEST(PagePieceCache, KeepsOnlyTheLastSetsDrawn) {
    const Page page(true);
    PagePieceCache cache(2);
    const Frame a, b = frameWith<Frame>([](Frame&f) {
                       f.masked = {1, 2};
                   }),
                   c = frameWith<Frame>([](Frame&f) {
                       f.masked = {1, 3};
                   });
    const Frame frames[] = {a, b, c};
    testing::expectTheLeastRecentGoesFirst([&](int i) { draw(page, frames[i], &cache); }, [&] { return cache.made(); });
}

}  // namespace
}  // namespace norvex
