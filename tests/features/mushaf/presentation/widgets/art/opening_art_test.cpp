/*
 * Checks the painted opening art, the widget that lays its parts over it, and the pictures the
 * themes ship. The painting tests draw a three-colour picture through SlicedArtPainter into a
 * transparent image and read pixels back, so colour tells which slice landed where and alpha tells
 * whether anything did. The widget test needs a themed host and compares the laid out rectangles
 * with design coordinates. The last test loads real assets through the theme registry.
 */
#include "features/mushaf/presentation/widgets/art/opening_art.h"

#include "core/theme/theme_registry.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/painters/colour_matrix.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace norvex {
namespace {

// A stand-in picture of the design's size: head red, band green, foot blue.
QImage bandedPicture() {
    // A new QImage holds undefined pixels; the three fills cover all of it, since 493 + 257 + 707
    // = 1457.
    QImage image(1200, 1457, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.fillRect(QRectF(0, 0, 1200, 493), Qt::red);
    p.fillRect(QRectF(0, 493, 1200, 257), Qt::green);
    p.fillRect(QRectF(0, 750, 1200, 707), Qt::blue);
    return image;
}

QImage painted(const SlicedArtPainter& painter, QSize size) {
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    // Rows the painter leaves alone must stay at alpha 0, because the seam test finds the art's
    // edges by alpha.
    out.fill(Qt::transparent);
    QPainter p(&out);
    painter.paint(p, size);
    return out;
}

TEST(OpeningArt, TheSlicesFillTheArtWithoutSeams) {
    // Filling the box takes 743 + 257 = 1000 units of band, while four bands at natural size have
    // 1028, so the copies also cover a scale below their own height.
    const QSize box(410, 1100);  // scale 0.5: 743 design units missing, three band copies more
    const OpeningArtGeometry g = OpeningArtGeometry::fit(box.width(), box.height());
    ASSERT_EQ(g.extraBands, 3);
    const QImage out = painted({bandedPicture(), g, std::nullopt}, box);
    const int x = box.width() / 2;
    int top = 0;
    while (top < box.height() && out.pixelColor(x, top).alpha() == 0) ++top;
    int bottom = box.height() - 1;
    while (bottom > 0 && out.pixelColor(x, bottom).alpha() == 0) --bottom;
    EXPECT_NEAR(top, g.artRect.top(), 1);
    // bottom is the last painted row, while the rectangle's bottom is the edge after it, hence the
    // + 1.
    EXPECT_NEAR(bottom + 1, g.artRect.bottom(), 1);
    // Full alpha is required: a slice edge blended at a fractional row would leave a half
    // transparent line.
    for (int y = top; y <= bottom; ++y) ASSERT_EQ(out.pixelColor(x, y).alpha(), 255) << "a seam at row " << y;
    // The band shows in every copy, the foot below them.
    EXPECT_EQ(out.pixelColor(x, int(g.mapY(600))), QColor(Qt::green));
    // Index 0 is the head and 1 to 4 are the bands, so this is the third band.
    EXPECT_EQ(out.pixelColor(x, int(g.slices()[3].dest.center().y())), QColor(Qt::green));
    EXPECT_EQ(out.pixelColor(x, int(g.mapY(1000))), QColor(Qt::blue));

    // No picture: nothing at all.
    const QImage none = painted({QImage(), g, std::nullopt}, box);
    EXPECT_EQ(none.pixelColor(x, box.height() / 2).alpha(), 0);
}

TEST(OpeningArt, TheTintMapsBlackAndWhiteToThePair) {
    QImage grey(3, 1, QImage::Format_ARGB32);
    grey.setPixelColor(0, 0, Qt::black);
    grey.setPixelColor(1, 0, Qt::white);
    grey.setPixelColor(2, 0, QColor(0, 0, 0, 0));
    const QColor first(0x20, 0x30, 0x40), second(0xF0, 0xE0, 0xD0);
    const QImage tinted = applyColourMatrix(grey, duotoneMatrix(first, second)).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(tinted.pixelColor(0, 0), first);
    EXPECT_EQ(tinted.pixelColor(1, 0), second);
    EXPECT_EQ(tinted.pixelColor(2, 0).alpha(), 0);  // alpha kept
    // Through the painter, the tinted picture's head is the blend of red's luminance.
    const OpeningArtGeometry g = OpeningArtGeometry::fit(410, 728.5);
    // 1457 * 0.5 is 728.5, so the image is rounded up to 729 rows to hold the whole art.
    const QImage out = painted({bandedPicture(), g, std::pair{first, second}}, QSize(410, 729));
    const QColor head = out.pixelColor(205, 10);
    // Pure red has luminance 0.2126, which gives 32 + 208 * 0.2126, about 76.2; the tolerance
    // absorbs rounding to whole channel values.
    EXPECT_NEAR(head.red(), 0x20 + (0xF0 - 0x20) * 0.2126, 1.5);
}

TEST(OpeningArt, TheBodyLaysItsPartsIntoThePicture) {
    const ThemeRegistry registry = loadThemeRegistrySync(AssetBundle::forApplication());
    const NorvexStyle& style = registry.byId(QStringLiteral("mishkat"));
    QWidget host;
    Theme theme;
    theme.tokens = NorvexTokens{style, ThemeModeId::night, style.modes[ThemeModeId::night]};
    // The host carries the night theme, so a light theme found further down can only come from the
    // body's own scope.
    ThemeScope::install(&host, theme);
    auto* top = new QWidget;
    auto* footer = new QWidget;
    // No picture loads from this path, so the layout checked below does not depend on one. The
    // body is a child of the host on the stack and is deleted with it.
    auto* body = new OpeningArtBody(QStringLiteral("assets/themes/art/none.png"), top, new QWidget, new QWidget, footer,
                                    {}, &host);
    host.resize(820, 1457 + 38);
    host.show();
    // 38 rows go to the footer, a gap of 2 and a height of 36, which leaves exactly 1457 for the
    // art at scale 1.
    body->resize(820, 1457 + 38);
    const OpeningArtGeometry& g = body->artGeometry();
    EXPECT_EQ(g.scale, 1);
    // The art is 1200 wide in an 820 box and starts at x = -190, so design columns 339 to 860 land
    // at 149 to 670.
    EXPECT_EQ(body->textWindow(), QRectF(QPointF(339 - 190, 407), QPointF(860 - 190, 1049)));
    EXPECT_EQ(body->footerRect(), QRect(0, 1457 + 2, 820, 36));
    EXPECT_TRUE(QRectF(body->textWindow()).contains(QRectF(body->bodyRect())));

    // On cream the cartouche sees the light mode, whatever the mode around it.
    const Theme& cream = ThemeScope::of(top);
    ASSERT_TRUE(cream.tokens);
    EXPECT_EQ(cream.tokens->mode, ThemeModeId::light);
    EXPECT_EQ(cream.tokens->tokens.ink, style.modes[ThemeModeId::light].ink);
    // The light scope must stay on the cartouche and not leak up to the body.
    EXPECT_EQ(ThemeScope::of(body).tokens->mode, ThemeModeId::night);

    // A box without area lays out nothing.
    body->resize(0, 0);
    EXPECT_TRUE(body->artGeometry().isEmpty());
    EXPECT_TRUE(body->textWindow().isEmpty());
}

}  // namespace
}  // namespace norvex

namespace norvex {
namespace {

TEST(OpeningArt, EveryShippedOpeningPictureHasTheDesignSize) {
    const AssetBundle assets = AssetBundle::forApplication();
    const ThemeRegistry registry = loadThemeRegistrySync(assets);
    int openings = 0;
    for (const NorvexStyle& style : registry.styles()) {
        // A style without an opening picture is valid and is passed over.
        if (!style.opening) continue;
        ++openings;
        const QImage picture = openingArtImage(assets, *style.opening);
        // The slices are cut at fixed design rows, so a picture of another size would be cut in
        // the wrong places.
        EXPECT_EQ(picture.size(), QSize(1200, 1457)) << style.id.toStdString();
        // The text window is left clear for the page's own paper.
        EXPECT_EQ(picture.pixelColor(600, 700).alpha(), 0) << style.id.toStdString();
    }
    // Without this count the loop would pass even if no style had an opening.
    EXPECT_GE(openings, 1);
    EXPECT_TRUE(openingArtImage(assets, QStringLiteral("assets/themes/art/none.png")).isNull());
}

}  // namespace
}  // namespace norvex
