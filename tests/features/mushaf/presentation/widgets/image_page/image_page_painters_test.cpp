// The image page painters, checked on pixels of the fixture page.

#include "features/mushaf/presentation/widgets/image_page/image_page_painters.h"

#include "image_page_fixture.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::fixtureBox;
using testing::fixturePage;

// Paints the fixture page into a small transparent image and checks single pixels, which shows how
// highlights, ink, covers and marker patches lie over one another. painterOf() fills a painter
// from one page's data and layout, renderImagePagePainters() draws it, and at() maps a page point
// to the pixel to read. The tint filter is checked apart from the painter, first on three known
// pixels and then against Qt's own composition modes. The box is half of 886 × 1377, rounded up.
constexpr QSize kBox{443, 689};

struct Painted {
    ImagePagePainter painter;
    std::shared_ptr<const ImagePageLayout> layout;
};

Painted painterOf(bool plain, std::optional<QColor> tint) {
    auto data = std::make_shared<const ImagePageData>(fixturePage(plain));
    Painted out;
    out.layout = std::make_shared<const ImagePageLayout>(QSizeF(kBox), data, std::nullopt, false);
    out.painter.picture = data->picture;
    out.painter.plain = data->plain;
    out.painter.layout = out.layout;
    out.painter.inkTint = tint;
    out.painter.selectionColour = QColor(0x33, 0x66, 0xCC, 0x40);
    out.painter.ground = QColor(0xFA, 0xF5, 0xE6);
    return out;
}

QImage renderImagePagePainters(const ImagePagePainter& painter) {
    QImage image(kBox, QImage::Format_ARGB32_Premultiplied);
    // Alpha 0 in the result then means that nothing was left there; the tests read bare ground
    // this way.
    image.fill(Qt::transparent);
    QPainter p(&image);
    painter.paint(p, QSizeF(kBox));
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The screen pixel of a page point (fitted at 0.5).
QPoint at(const Painted& p, QPointF page) {
    // For instance kInk, page point (680, 84), is read at about (340, 42).
    return p.layout->strip().toScreen(page, 0).toPoint();
}

const QPointF kInk = fixtureBox(0, 520, 840).center();  // inside an ink block
const QPointF kGround = QPointF(700, 1300);             // no ink there

TEST(InkTintFilter, PlainIsSourceInAndDecoratedTurnsLightPaperTransparent) {
    EXPECT_TRUE(inkTintFilter(Qt::red, true).plain);
    const InkTint matrix = inkTintFilter(QColor(255, 0, 0), false);
    EXPECT_FALSE(matrix.plain);
    // The matrix has rows of five whose last entry is a constant, so the ink's red 255 and green 0
    // stand at 4 and 9 as fixed amounts.
    EXPECT_DOUBLE_EQ(matrix.matrix.m[4], 255);
    EXPECT_DOUBLE_EQ(matrix.matrix.m[9], 0);
    // The alpha row's constant. Black adds nothing to the sum, so ink starts from 357.5 and is
    // clamped to 255, fully opaque, while light paper pulls it down to 0 or below.
    EXPECT_DOUBLE_EQ(matrix.matrix.m[19], 357.5);
    QImage swatch(3, 1, QImage::Format_ARGB32);
    swatch.setPixel(0, 0, 0xFF000000);  // ink
    swatch.setPixel(1, 0, 0xFFF0F0F0);  // paper lighter than 238
    swatch.setPixel(2, 0, 0x00000000);  // a transparent ground stays so
    const QImage out = tintedCopy(swatch, matrix).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(out.pixel(0, 0), 0xFFFF0000);
    EXPECT_EQ(qAlpha(out.pixel(1, 0)), 0);
    // This pixel is black too, so without the source's own alpha it would come out as ink.
    EXPECT_EQ(qAlpha(out.pixel(2, 0)), 0);
}

TEST(InkTintFilter, TheTintedCopyIsWhatTheFilterGivesWithThePicturesAlphaKept) {
    // Every grey at several alphas, in the formats a scan decodes to.
    QImage swatch(256, 4, QImage::Format_ARGB32);
    // The rows have alpha 255, 60, 120 and 180. The channels differ, as in 100, 155, 50 at x =
    // 100, so a swapped channel shows up.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 256; ++x) swatch.setPixel(x, y, qRgba(x, 255 - x, x / 2, y == 0 ? 255 : 60 * y));
    const QColor ink(0xE8, 0xDC, 0xC0, 0xF0);
    for (const bool plain : {true, false}) {
        SCOPED_TRACE(plain ? "plain" : "decorated");
        const InkTint tint = inkTintFilter(ink, plain);
        // RGB32 has no alpha channel, so it gets only the opaque first row.
        for (const QImage& picture : {swatch, swatch.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                                      swatch.copy(0, 0, 256, 1).convertToFormat(QImage::Format_RGB32)}) {
            // The reference: a source-in layer, or the general matrix filter then destination-in.
            QImage expected = plain ? picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                    : applyColourMatrix(picture, tint.matrix);
            {
                QPainter p(&expected);
                // Source-in gives the ink multiplied by the picture's alpha: 240 over 120 becomes
                // 240 × 120 / 255, about 113. Destination-in keeps the filtered colours and
                // multiplies them by that alpha.
                p.setCompositionMode(plain ? QPainter::CompositionMode_SourceIn
                                           : QPainter::CompositionMode_DestinationIn);
                if (plain)
                    p.fillRect(expected.rect(), ink);
                else
                    p.drawImage(0, 0, picture);
            }
            const QImage got = tintedCopy(picture, tint).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < got.height(); ++y)
                for (int x = 0; x < got.width(); ++x) {
                    const QRgb a = got.pixel(x, y), b = expected.pixel(x, y);
                    // Blue, green, red and alpha in turn; one step of rounding between the two
                    // ways of computing is allowed.
                    for (const int shift : {0, 8, 16, 24})
                        ASSERT_LE(std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)), 1)
                            << x << "," << y << " format " << picture.format();
                }
        }
    }
}

TEST(ImagePagePainter, APlainPageInALightModeIsTheBarePicture) {
    const Painted p = painterOf(true, std::nullopt);
    const QImage shot = renderImagePagePainters(p.painter);
    EXPECT_EQ(shot.pixel(at(p, kInk)), testing::kFixtureInk);
    // The painter has a ground colour, but it is not spread over the page.
    EXPECT_EQ(qAlpha(shot.pixel(at(p, kGround))), 0);
}

TEST(ImagePagePainter, NightInkRecoloursEveryInkPixelAndKeepsTheGround) {
    const QColor ink(0xE8, 0xDC, 0xC0);
    const Painted p = painterOf(true, ink);
    const QImage shot = renderImagePagePainters(p.painter);
    EXPECT_EQ(shot.pixel(at(p, kInk)), ink.rgba());
    EXPECT_EQ(qAlpha(shot.pixel(at(p, kGround))), 0);
    // The loaded picture itself is never edited.
    EXPECT_EQ(p.painter.picture.pixel(kInk.toPoint()), testing::kFixtureInk);
}

TEST(ImagePagePainter, ADecoratedPagesPaperIsTransparentInEveryMode) {
    for (const QColor ink : {QColor(0x1A, 0x1A, 0x1A), QColor(0xE8, 0xDC, 0xC0)}) {
        const Painted p = painterOf(false, ink);
        const QImage shot = renderImagePagePainters(p.painter);
        EXPECT_EQ(qAlpha(shot.pixel(at(p, kGround))), 0) << qPrintable(ink.name());
        EXPECT_EQ(shot.pixel(at(p, kInk)), ink.rgba());
    }
}

TEST(ImagePagePainter, HighlightsLieUnderTheInk) {
    Painted p = painterOf(true, std::nullopt);
    p.painter.selectionBars = p.layout->strip().lineCover({fixtureBox(0, 520, 840)});
    const QImage shot = renderImagePagePainters(p.painter);
    EXPECT_EQ(shot.pixel(at(p, kInk)), testing::kFixtureInk);
    // The box runs from y 54 to 114 and its ink from 64 to 104, so y 58 has only the highlight.
    const QPointF besideInk(kInk.x(), kInk.y() - 26);  // in the bar, above the ink block
    EXPECT_GT(qAlpha(shot.pixel(at(p, besideInk))), 0);
}

TEST(ImagePagePainter, MaskedVersesMarkersShowThroughTheirCovers) {
    Painted p = painterOf(true, std::nullopt);
    PageInteraction masks;
    masks.maskedVerses = QSet<VerseKey>{{1, 1}};
    // Runs from the marker's centre at x 497.5 to the page's right edge, so half of the marker is
    // covered by this one already.
    p.painter.covers = p.layout->coverOf({1, 1}, masks);
    // Each patch pairs the marker's rectangle in the picture with its place on screen, so it can
    // be drawn again over the covers.
    for (const auto& [verse, rect] : p.layout->data().markers)
        p.painter.markerPatches.append({rect, p.layout->strip().toScreenRect(rect)});
    // A cover over the marker too, as a cover reaching over it would lie.
    p.painter.covers.append(p.layout->strip().toScreenRect(fixtureBox(0, 470, 525)));
    const QImage shot = renderImagePagePainters(p.painter);
    EXPECT_EQ(shot.pixel(at(p, kInk)), p.painter.ground.rgba());                           // the verse's ink is hidden
    EXPECT_EQ(shot.pixel(at(p, fixtureBox(0, 480, 515).center())), testing::kFixtureInk);  // its marker is not
}

TEST(ImagePagePainter, RepaintsOnItsOwnFieldsOnly) {
    const Painted a = painterOf(true, std::nullopt);
    // `b` and `c` each start as a copy of `a`, sharing its layout, so a true answer comes from the
    // one field changed.
    Painted b = a;
    EXPECT_FALSE(b.painter.shouldRepaint(a.painter));
    b.painter.selectionBars = {QRectF(0, 0, 4, 4)};
    EXPECT_TRUE(b.painter.shouldRepaint(a.painter));
    Painted c = a;
    c.painter.emphasisedLines = {2};
    EXPECT_TRUE(c.painter.shouldRepaint(a.painter));
    WordOverlayPainter o1;
    WordOverlayPainter o2 = o1;
    EXPECT_FALSE(o2.shouldRepaint(o1));
    o2.rects = {QRectF(1, 1, 3, 3)};
    EXPECT_TRUE(o2.shouldRepaint(o1));
}

}  // namespace
}  // namespace norvex
