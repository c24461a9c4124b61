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
// The fixture's names are kept apart from the other image-page tests' fixtures they share a
// batch with in unity builds.
namespace piece_cache {

using testing::fixtureBox;
using testing::fixturePage;
using testing::frameWith;
using testing::largestDifference;

constexpr QSize kBox{443, 689};
const QColor kNightInk(0xE8, 0xDC, 0xC0);

// How a frame is drawn: the device's pixel ratio, where the painter stands, the page's kind and
// tint, which verse is masked and whether the markers are rosettes (else the printed ones on
// tinted grounds).
struct Frame {
    double ratio = 1.0;
    QPointF shift;
    bool plain = true;
    std::optional<QColor> ink;
    VerseKey masked{1, 1};
    bool rosettes = false;
};

// A rosette of our own: a ring of petals about a disc.
QImage rosette() {
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x8A, 0x6A, 0x2A), 3));
    p.setBrush(QColor(0xE0, 0xC0, 0x70, 0xC0));
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(32, 32);
        p.rotate(45.0 * i);
        p.drawEllipse(QPointF(0, -20), 8, 11);
        p.restore();
    }
    return image;
}

MarkerLook lookOf(const Frame& frame) {
    static const QImage image = rosette();
    MarkerLook look;
    look.style = frame.rosettes ? MarkerStyle::rosette7 : MarkerStyle::traditional;
    if (frame.rosettes) look.image = image;
    look.tint = QColor(0x2E, 0x7D, 0x5A);
    look.paper = QColor(0xFA, 0xF5, 0xE6);
    look.ink = QColor(0x1B, 0x1B, 0x1B);
    return look;
}

struct Page {
    explicit Page(bool plain)
        : data(std::make_shared<const ImagePageData>(fixturePage(plain))),
          layout(QSizeF(kBox), data, std::nullopt, false) {}
    std::shared_ptr<const ImagePageData> data;
    ImagePageLayout layout;
};

// What the page painter draws under and over the picture: a bookmark ring and the markers'
// grounds, a name in another colour, the markers, the covers of the masked verse and every
// marker's patch through its oval.
QList<PagePiece> piecesOf(const Page& page, const Frame& frame) {
    const StripLayout& strip = page.layout.strip();
    const MarkerLook look = lookOf(frame);
    QList<PagePiece> pieces;
    const QRectF firstMarker = strip.toScreenRect(page.data->markers.first().second);
    pieces.append(PagePiece::ring(firstMarker, QColor(0xC6, 0x28, 0x28)));
    for (const auto& [verse, rect] : page.data->markers) {
        pieces.append(PagePiece::ground(strip.toScreenRect(rect), look));
        pieces.append(PagePiece::ofMarker({strip.toScreenRect(rect), verse.ayah, std::nullopt}, look));
    }
    const std::optional<InkTint> tint =
        frame.ink ? std::optional(inkTintFilter(*frame.ink, frame.plain)) : std::nullopt;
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
        {"rosettes", frameWith<Frame>([](Frame& f) { f.rosettes = true; }), true},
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

}  // namespace piece_cache
}  // namespace
}  // namespace norvex
