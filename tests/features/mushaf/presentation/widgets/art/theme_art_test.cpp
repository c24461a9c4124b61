/*
 * Covers theme art from the SVG text up to the widgets that look it up. The first tests call plain
 * functions on strings and sizes: recolouring, slots, and the layouts that say which part of a
 * picture goes where. The painter tests check when a repaint is needed and what is drawn when
 * there are no pictures. The ThemeArtLoading fixture then goes through the provider, from files to
 * finished sets. The caches of read files and built sets outlive a container, so the fixture
 * resets them around each test.
 */
#include "features/mushaf/presentation/widgets/art/theme_art.h"

#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/kit/kit_context.h"
#include "features/mushaf/data/pages/svg_compiler.h"
#include "support/await_future.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;

// One recolouring: colours maps a class name to its new colour, and expected is the full text
// afterwards, compared character by character. Attribute order, spacing and untouched tags are
// therefore checked as well.
struct RecolourCase {
    const char* name;
    const char* svg;
    QMap<QString, QColor> colours;
    const char* expected;
};

TEST(ThemeArtTexts, GroupsAreRecolouredByTheirClass) {
    // The alpha of 128 must not show in the result: 255, 128, 0 becomes #FF8000.
    const QColor orange(255, 128, 0, 128);
    const QList<RecolourCase> cases = {
        {"a fill class",
         R"(<g class="gold" fill="#000000"><path/></g>)",
         {{"gold", Qt::red}},
         R"(<g class="gold" fill="#FF0000"><path/></g>)"},
        {"line recolours the stroke and keeps the fill",
         R"(<g class="line" fill="#111111" stroke="#222222">)",
         {{"line", Qt::blue}},
         R"(<g class="line" fill="#111111" stroke="#0000FF">)"},
        {"alpha is dropped, digits upper case",
         R"(<g fill="#000" class="a">)",
         {{"a", orange}},
         R"(<g fill="#FF8000" class="a">)"},
        {"a class in several groups recolours all",
         R"(<g class="a" fill="x"/><g class="b" fill="y"/><g class="a" fill="z"/>)",
         {{"a", Qt::white}},
         R"(<g class="a" fill="#FFFFFF"/><g class="b" fill="y"/><g class="a" fill="#FFFFFF"/>)"},
        {"a class in no group changes nothing",
         R"(<g class="a" fill="x"/>)",
         {{"b", Qt::white}},
         R"(<g class="a" fill="x"/>)"},
        {"no attribute is added",
         R"(<g class="a"><path fill="x"/></g>)",
         {{"a", Qt::white}},
         R"(<g class="a"><path fill="x"/></g>)"},
        {"only group tags", R"(<path class="a" fill="x"/>)", {{"a", Qt::white}}, R"(<path class="a" fill="x"/>)"},
        {"an empty map", R"(<g class="a" fill="x"/>)", {}, R"(<g class="a" fill="x"/>)"},
    };
    for (const RecolourCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recolourArt(QString::fromUtf8(c.svg), c.colours), QString::fromUtf8(c.expected));
    }
}

// An expected nullopt means that there is no slot, which is not an error; fails marks a value that
// must throw, and expected is then not looked at.
struct SlotCase {
    const char* svg;
    std::optional<QRectF> expected;
    bool fails = false;
};

// A slot is exactly four finite numbers, split by runs of spaces or line breaks. In the second
// case the later slot on the g element is ignored.
TEST(ThemeArtTexts, SlotsAndMetadata) {
    const QList<SlotCase> cases = {
        {R"(<svg data-slot="27 40.5 46 19">)", QRectF(27, 40.5, 46, 19)},
        {R"(<svg data-slot=" 1  2 3
              4 "><g data-slot="9 9 9 9"/>)",
         QRectF(1, 2, 3, 4)},
        {R"(<svg>)", std::nullopt},
        {R"(<svg data-slot="">)", std::nullopt},  // an empty value is no slot
        {R"(<svg data-slot="1 2 3">)", std::nullopt, true},
        {R"(<svg data-slot="1 2 3 4 5">)", std::nullopt, true},
        {R"(<svg data-slot="1 2 nan 4">)", std::nullopt, true},
        {R"(<svg data-slot="1 2 inf 4">)", std::nullopt, true},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.svg);
        if (c.fails) {
            EXPECT_THROW(artSlotRect(QString::fromUtf8(c.svg)), FormatError);
        } else {
            EXPECT_EQ(artSlotRect(QString::fromUtf8(c.svg)), c.expected);
        }
    }
    // Only the first metadata element goes, even when its text spans lines; the second one stays.
    EXPECT_EQ(withoutArtMetadata("<svg><metadata>a\nb</metadata><g/><metadata>c</metadata></svg>"),
              "<svg><g/><metadata>c</metadata></svg>");
    EXPECT_EQ(withoutArtMetadata("<svg><g/></svg>"), "<svg><g/></svg>");
}

TEST(ThemeArtLayouts, AWholeFrameIsCutInNineParts) {
    // A 600 × 900 picture cuts at 180 both ways (both cuts follow the width).
    const ArtFrameLayout layout = wholeFrameLayout(QSizeF(300, 400), QSizeF(600, 900), QRectF(0, 0, 0, 0), 20);
    ASSERT_EQ(layout.placements.size(), 9);
    // Three limits compete: 300 / 600 = 0.5, 400 / 900 = 0.444 and 1.2 × 20 / 1 = 24, and the
    // smallest wins.
    const double k = 400.0 / 900;  // the height limits the scale; the slot's left counts as 1
    EXPECT_EQ(layout.placements[0].src, QRectF(0, 0, 180, 180));
    // Index 4 is the centre and 8 the bottom right corner. The far cuts are measured back from the
    // end: 600 - 180 = 420 and 900 - 180 = 720.
    EXPECT_EQ(layout.placements[4].src, QRectF(QPointF(180, 180), QPointF(420, 720)));
    EXPECT_EQ(layout.placements[8].src, QRectF(QPointF(420, 720), QPointF(600, 900)));
    // The cut of 180 becomes 80 on the target, so the first corner is 80 × 80 and the last one
    // runs from (220, 320) to (300, 400).
    EXPECT_EQ(layout.placements[0].dest, QRectF(0, 0, 180 * k, 180 * k));
    EXPECT_EQ(layout.placements[8].dest, QRectF(QPointF(300 - 180 * k, 400 - 180 * k), QPointF(300, 400)));
    for (const ArtPlacement& p : layout.placements) EXPECT_EQ(p.piece, ArtFramePiece::whole);
    // Without a slot the insets are 0 at the top left and the whole scaled picture beyond.
    EXPECT_EQ(layout.insets, QMarginsF(0, 0, 600 * k, 900 * k));

    // With a slot the band limits the scale: 1.2 × 30 / 60.
    const ArtFrameLayout slotted = wholeFrameLayout(QSizeF(1000, 1000), QSizeF(600, 850), QRectF(60, 60, 480, 730), 30);
    // Fitting the target would allow 1000 / 850 = 1.18, so the band's 0.6 wins. The picture has 60
    // on each side of its slot, for example 850 - 60 - 730 at the bottom, and 60 × 0.6 = 36.
    EXPECT_EQ(slotted.insets, QMarginsF(36, 36, 36, 36));

    // A target or picture with a zero side gives an empty layout instead of a scale of 0 or a
    // division by zero.
    EXPECT_TRUE(wholeFrameLayout(QSizeF(0, 400), QSizeF(600, 900), QRectF(), 20).placements.isEmpty());
    EXPECT_TRUE(wholeFrameLayout(QSizeF(300, 400), QSizeF(600, 0), QRectF(), 20).placements.isEmpty());
}

// Counts by adding the bool of each comparison.
int countOf(const ArtFrameLayout& layout, ArtFramePiece piece) {
    int n = 0;
    for (const ArtPlacement& p : layout.placements) n += p.piece == piece;
    return n;
}

TEST(ThemeArtLayouts, ATiledFrameRepeatsItsEdges) {
    // Band 10 = the edge tile's height: scale 1; corners 10 × 10.
    const QSizeF corner(10, 10), edgeH(20, 10), edgeV(10, 20);
    // The corners take 10 at each end, so the spans are 48 - 20 = 28 and 50 - 20 = 30; 1.4 tiles
    // round down to one, 1.5 round up to two.
    const ArtFrameLayout one = tiledFrameLayout(QSizeF(48, 50), corner, edgeH, edgeV, 10);
    EXPECT_EQ(countOf(one, ArtFramePiece::edgeH), 2);  // 28 of span is 1.4 tiles: one, top and bottom
    EXPECT_EQ(countOf(one, ArtFramePiece::edgeV), 4);  // 30 of span is 1.5 tiles: two each side
    EXPECT_EQ(countOf(one, ArtFramePiece::corner), 4);
    EXPECT_EQ(one.insets, QMarginsF(10, 10, 10, 10));
    // The lambda is called at once, so that the list can be const.
    const QStringList texts = [&] {
        QStringList t;
        for (const ArtPlacement& p : one.placements) t.append(p.toString());
        return t;
    }();
    // The numbers are left, top, right and bottom: the single tile, 20 wide, is stretched over the
    // span from 10 to 38. Its bottom copy comes next, flipped.
    EXPECT_EQ(texts.first(), "ArtFramePiece.edgeH (10, 0, 38, 10)");
    EXPECT_EQ(texts[1], "ArtFramePiece.edgeH (10, 40, 38, 50) flipY");
    EXPECT_EQ(texts.last(), "ArtFramePiece.corner (38, 40, 48, 50) flipX flipY");  // corners last, over the edges

    // The span would hold 5000 tiles, but the top and the bottom row each stop at kMaxTiles.
    const ArtFrameLayout wide = tiledFrameLayout(QSizeF(20 + 20 * 5000, 50), corner, edgeH, edgeV, 10);
    EXPECT_EQ(countOf(wide, ArtFramePiece::edgeH), 2 * kMaxTiles);
    // The scale is the band over the edge tile's height, so a height of 0 allows no scale and a
    // band of 0 leaves nothing to draw; both give an empty layout.
    EXPECT_TRUE(tiledFrameLayout(QSizeF(48, 50), corner, QSizeF(20, 0), edgeV, 10).placements.isEmpty());
    EXPECT_TRUE(tiledFrameLayout(QSizeF(48, 50), corner, edgeH, edgeV, 0).placements.isEmpty());
}

TEST(ThemeArtPainters, RepaintsAndTheFrameWithoutPictures) {
    // The two pieces are equal in content but are separate objects. Pieces are compared by
    // identity, so an equal piece in another object still causes a repaint, while colours are
    // compared by value.
    const auto pieceA = std::make_shared<const ArtPiece>();
    const auto pieceB = std::make_shared<const ArtPiece>();
    const auto artA = std::make_shared<const ThemeArtPictures>();
    struct Case {
        const char* name;
        bool repaints, expected;
    };
    // The answers are computed while this list is built; the loop below only reports each one
    // under its name.
    const QList<Case> cases = {
        {"frame, same", ArtFramePainter{artA, Qt::white}.shouldRepaint({artA, Qt::white}), false},
        {"frame, other pictures", ArtFramePainter{artA, Qt::white}.shouldRepaint({nullptr, Qt::white}), true},
        {"frame, other paper", ArtFramePainter{artA, Qt::white}.shouldRepaint({artA, Qt::black}), true},
        {"marker, same", ArtMarkerPainter{pieceA, 3, Qt::red}.shouldRepaint({pieceA, 3, Qt::red}), false},
        {"marker, equal piece of another object",
         ArtMarkerPainter{pieceA, 3, Qt::red}.shouldRepaint({pieceB, 3, Qt::red}), true},
        {"marker, other number", ArtMarkerPainter{pieceA, 3, Qt::red}.shouldRepaint({pieceA, 4, Qt::red}), true},
        {"marker, other colour", ArtMarkerPainter{pieceA, 3, Qt::red}.shouldRepaint({pieceA, 3, Qt::blue}), true},
        {"picture, both without background", ArtPicturePainter{pieceA, {}}.shouldRepaint({pieceA, {}}), false},
        {"picture, background by value",
         ArtPicturePainter{pieceA, QColor(Qt::red)}.shouldRepaint({pieceA, QColor(255, 0, 0)}), false},
        {"picture, background gone", ArtPicturePainter{pieceA, QColor(Qt::red)}.shouldRepaint({pieceA, {}}), true},
        {"preview, same", PreviewPagePainter{nullptr}.shouldRepaint({nullptr}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.repaints, c.expected);
    }

    // Without pictures the paper fills inside insets of 20, reaching 1 under the frame.
    QImage image(100, 80, QImage::Format_ARGB32_Premultiplied);
    // Cleared first, so that alpha 0 below means nothing was drawn there.
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        ArtFramePainter{nullptr, Qt::green}.paint(p, QSizeF(100, 80));
    }
    // The paper covers columns 19 to 80 and rows 19 to 60. It starts at 20 - 1 = 19, and 100 - 19
    // = 81 and 80 - 19 = 61 are the first column and row outside, so (80, 60) is its last pixel.
    EXPECT_EQ(image.pixelColor(18, 40).alpha(), 0);
    EXPECT_EQ(image.pixelColor(19, 40), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(80, 60), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(81, 40).alpha(), 0);
}

TEST(ThemeArtPainters, MarkerNumbers) {
    // Each digit is moved to the block that starts at U+0660, in the same order: 1, 1, 4 become
    // U+0661, U+0661, U+0664.
    EXPECT_EQ(arabicIndicDigits(114), QString::fromUtf16(u"\u0661\u0661\u0664"));
    EXPECT_EQ(arabicIndicDigits(7), QString::fromUtf16(u"\u0667"));
    // A number too wide for its slot is shrunk to 1.1 × the slot's width.
    const QRectF narrow(0, 0, 10, 20);
    double width = 0;
    // The size starts at 1.6 × the slot's height, here 32, and is then reduced to fit; the
    // resulting text width comes back through the pointer.
    const double size = artMarkerNumberSize(arabicIndicDigits(114), narrow, &width);
    EXPECT_LT(size, 20 * 1.6);
    EXPECT_NEAR(width, 11, 1.5);  // whole pixel sizes of the face
    double roomy = 0;
    // One digit at size 32 is narrower than 1.1 × 100 = 110, so the starting size comes back
    // unchanged and can be compared exactly.
    EXPECT_EQ(artMarkerNumberSize(arabicIndicDigits(7), QRectF(0, 0, 100, 20), &roomy), 20 * 1.6);
    EXPECT_LT(roomy, 110);
}

// ----- loading ---------------------------------------------------------------------------------

constexpr const char* kPiece = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20" data-slot="5 5 30 10">
<metadata>fixture</metadata><g class="ink" fill="#000000"><rect width="40" height="20"/></g></svg>)";

// Gives each test a temporary asset folder, so that the test decides which files exist. The bundle
// reaches the provider only through containerWith; a test that builds its own container does not
// use it.
class ThemeArtLoading : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset before the test as well as after it, since the caches belong to the process and
        // code run earlier may have filled them.
        theme_art_testing::resetArtCaches();
        // QFile creates no folders, so this one must exist before write is called.
        QDir(dir.path()).mkpath("assets/themes/art");
        assets = std::make_shared<const AssetBundle>(dir.path());
    }
    void TearDown() override {
        theme_art_testing::resetArtCaches();
        SvgCompiler::resetForTesting();
    }
    // The name is relative to assets/themes, like the art paths in styleWithArt. A failed ASSERT
    // here returns from write alone; the calling test goes on with the failure recorded.
    void write(const QString& file, const QByteArray& text) {
        QFile f(dir.filePath("assets/themes/" + file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Frame, marker and band are the same in every style made here, so two styles differ only in
    // id and header.
    static NorvexStyle styleWithArt(const QString& id, const QString& header) {
        NorvexStyle style;
        style.id = id;
        ThemeArt art;
        art.frame.whole = QStringLiteral("art/frame.svg");
        art.header = header;
        art.marker = QStringLiteral("art/marker.svg");
        art.band = 24;
        style.art = art;
        return style;
    }
    // The list may not be empty, because the id of its first style is passed to the registry.
    std::unique_ptr<ProviderContainer> containerWith(QList<NorvexStyle> styles) {
        return std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(themeRegistryProvider, ThemeRegistry(styles.first().id, styles)),
            overrideValue(themeArtAssetsProvider, assets)});
    }

    QTemporaryDir dir;
    std::shared_ptr<const AssetBundle> assets;
};

TEST_F(ThemeArtLoading, PiecesAreBuiltOncePerStyleAndModeAndFilesReadOnce) {
    for (const char* f : {"art/frame.svg", "art/header.svg", "art/marker.svg"}) write(f, kPiece);
    NorvexStyle plain;
    plain.id = QStringLiteral("plain");
    auto container = containerWith({styleWithArt("a", "art/header.svg"), styleWithArt("b", "art/header.svg"), plain});

    // This has to come before the other requests: the empty lists below prove something only while
    // nothing else has been loaded.
    EXPECT_EQ(awaitFuture(container->read(themeArtProvider({ThemeModeId::light, "plain"}))), nullptr);
    EXPECT_TRUE(theme_art_testing::readArtFiles().isEmpty());  // a style without art reads nothing
    EXPECT_TRUE(theme_art_testing::builtArt().isEmpty());

    const ThemeArtPtr a = awaitFuture(container->read(themeArtProvider({ThemeModeId::night, "a"})), 30000);
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->whole && a->header && a->marker);
    // The style names only a whole frame, so the pieces of a tiled one stay null.
    EXPECT_FALSE(a->corner || a->edgeH || a->edgeV);
    EXPECT_EQ(a->band, 24);
    // The slot comes from the fixture's data-slot, and the picture size below from its viewBox, 40
    // × 20.
    EXPECT_EQ(a->header->slot, QRectF(5, 5, 30, 10));
    EXPECT_EQ(a->header->picture.size, QSizeF(40, 20));
    const ThemeArtPtr b = awaitFuture(container->read(themeArtProvider({ThemeModeId::night, "b"})), 30000);
    ASSERT_TRUE(b);
    // The files are the same, yet there are two sets: each style and mode has its own, told apart
    // by its serial.
    EXPECT_NE(a->serial, b->serial);
    // The second style named the same files: none was read again.
    EXPECT_EQ(theme_art_testing::readArtFiles(), (QStringList{"art/header.svg", "art/marker.svg", "art/frame.svg"}));

    // A new container is served from the built sets.
    auto another = containerWith({styleWithArt("a", "art/header.svg")});
    // Comparing the pointers shows that the set itself is reused, not built again with equal
    // content.
    EXPECT_EQ(awaitFuture(another->read(themeArtProvider({ThemeModeId::night, "a"}))), a);
}

TEST_F(ThemeArtLoading, AFailedBuildStoresNothingAndIsTriedAgain) {
    // The header is not written yet, so the first build must fail on the missing file.
    for (const char* f : {"art/frame.svg", "art/marker.svg"}) write(f, kPiece);
    write("art/bad.svg", R"(<svg viewBox="0 0 10 10" data-slot="1 2 3"/>)");
    auto first = containerWith({styleWithArt("a", "art/header.svg")});
    EXPECT_ANY_THROW(awaitFuture(first->read(themeArtProvider({ThemeModeId::light, "a"})), 30000));
    EXPECT_TRUE(theme_art_testing::builtArt().isEmpty());

    // The same style id and mode in a new container: had the first failure been stored, it would
    // be served again here instead of the slot's error.
    auto slotFails = containerWith({styleWithArt("a", "art/bad.svg")});
    // The error raised for the three-number slot must come through the future with its own type.
    EXPECT_THROW(awaitFuture(slotFails->read(themeArtProvider({ThemeModeId::light, "a"})), 30000), FormatError);
    EXPECT_TRUE(theme_art_testing::builtArt().isEmpty());

    write("art/header.svg", kPiece);
    auto again = containerWith({styleWithArt("a", "art/header.svg")});
    // With the header in place the same id and mode now succeed, after two failures.
    EXPECT_TRUE(awaitFuture(again->read(themeArtProvider({ThemeModeId::light, "a"})), 30000));
    EXPECT_EQ(theme_art_testing::builtArt().size(), 1);
}

TEST_F(ThemeArtLoading, TheShippedStylesBuildWholeAndTiledFrames) {
    const AssetBundle shipped = AssetBundle::forApplication();
    static const FontRegistration fonts = registerBundledFonts(shipped);
    const ThemeRegistry registry = loadThemeRegistrySync(shipped);
    // The asset provider is not overridden here, so the art does not come from the fixture's
    // temporary folder.
    ProviderContainer container({overrideValue(themeRegistryProvider, registry)});
    int withArt = 0;
    for (const NorvexStyle& style : registry.styles()) {
        if (!style.art) continue;
        ++withArt;
        SCOPED_TRACE(style.id.toStdString());
        const ThemeArtPtr art = awaitFuture(container.read(themeArtProvider({ThemeModeId::night, style.id})), 30000);
        ASSERT_TRUE(art);
        EXPECT_TRUE(art->marker->slot);
        // A style has either a whole frame or tiled pieces, and the built set must hold the same
        // kind and not the other.
        const bool whole = bool(style.art->frame.whole);
        EXPECT_EQ(bool(art->whole), whole);
        EXPECT_EQ(bool(art->corner), !whole);
        const ArtFrameLayout layout = art->frameLayout(QSizeF(820, 1280));
        EXPECT_FALSE(layout.placements.isEmpty());
        EXPECT_GT(layout.insets.left(), 0);

        // The frame with a marker in its corner, for a look: /tmp/tajweed/art-<style>-night.png.
        QImage picture(410, 640, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::black);
        {
            // The painter has to end before the picture is saved and read, hence the block.
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing);
            ArtFramePainter{art, QColor(0x1B, 0x1F, 0x2A)}.paint(p, QSizeF(410, 640));
            drawArtMarker(p, *art->marker, QRectF(175, 280, 60, 60), QColor(0xE9, 0xC9, 0x7E), 114);
        }
        QDir().mkpath(QStringLiteral("/tmp/tajweed"));
        picture.save(QStringLiteral("/tmp/tajweed/art-%1-night.png").arg(style.id));
        // Ink inside the frame band, paper inside the insets.
        EXPECT_NE(picture.pixelColor(2, 320), QColor(Qt::black));
        // Column 205 is the middle, and row 150 lies above the marker, which starts at row 280, so
        // only paper is expected.
        EXPECT_EQ(picture.pixelColor(205, 150), QColor(0x1B, 0x1F, 0x2A));
    }
    // Without this the loop could skip all styles and the test would pass with nothing checked.
    EXPECT_GE(withArt, 2);
}

TEST_F(ThemeArtLoading, ViewsReadThePiecesOfTheirStyleAndMode) {
    const ThemeRegistry registry = loadThemeRegistrySync(AssetBundle::forApplication());
    ProviderContainer container({overrideValue(themeRegistryProvider, registry)});
    // The theme is installed on the host but read from the child, so the lookup has to go up
    // through the parent.
    QWidget host;
    QWidget* child = new QWidget(&host);
    // Each call installs a theme on the same host, which switches the style that the child sees
    // next.
    const auto themed = [&](const QString& id, ThemeModeId mode) {
        const NorvexStyle& style = registry.byId(id);
        Theme theme;
        theme.tokens = NorvexTokens{style, mode, style.modes[mode]};
        ThemeScope::install(&host, theme);
    };
    themed(QStringLiteral("mishkat"), ThemeModeId::black);
    EXPECT_EQ(themeArtOf(child, container), nullptr);  // still loading
    const ThemeArtPtr art =
        awaitFuture(container.read(themeArtProvider({ThemeModeId::black, QStringLiteral("mishkat")})), 30000);
    // Once the future has finished, the view gets that very set, not a copy.
    EXPECT_EQ(themeArtOf(child, container), art);
    for (const NorvexStyle& style : registry.styles()) {
        if (style.art) continue;
        themed(style.id, ThemeModeId::light);
        EXPECT_EQ(themeArtOf(child, container), nullptr);  // no art: nothing, and nothing asked
    }
    // Only the one set awaited above was built; asking for the styles without art added none.
    EXPECT_EQ(theme_art_testing::builtArt().size(), 1);
}

}  // namespace
}  // namespace norvex
