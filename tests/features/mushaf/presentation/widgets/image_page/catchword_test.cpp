// The Shamarly catchword: the cut, its provider, its view, and the Shamarly line insets.

#include "features/mushaf/presentation/widgets/image_page/catchword.h"

#include "core/ui/app_theme.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/ui_test_support.h"
#include "features/mushaf/data/riwaya_font.h"
#include "features/mushaf/packs/pack_test_support.h"
#include "features/mushaf/presentation/widgets/image_page/catchword_view.h"
#include "fixtures/db/content_fixture.h"
#include "image_page_fixture.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace norvex {
namespace {

// The four numbers after page 7 are left, top, right and bottom in full-size pixels, as the
// expected rectangle in the next test shows.
ShamarlyCatchwordRow rowCatchword(QString erase) {
    return ShamarlyCatchwordRow{7, 100, 200, 300, 260, 1, std::move(erase)};
}

// Spaces separate groups and commas separate numbers. A group with three or five numbers, letters
// or decimals is dropped alone, so a good group after a bad one still counts, and the word's
// rectangle never depends on the erase text.
TEST(CatchwordCutOf, ReadsGroupsOfFourIntegersAndSkipsTheRest) {
    struct Case {
        const char* erase;
        QList<QRectF> erased;
    };
    const Case cases[] = {
        {"", {}},
        {"110,210,120,220", {QRectF(QPointF(55, 105), QPointF(60, 110))}},
        {"110,210,120,220  130,210,140,220",
         {QRectF(QPointF(55, 105), QPointF(60, 110)), QRectF(QPointF(65, 105), QPointF(70, 110))}},
        {"110,210,120 130,210,140,220", {QRectF(QPointF(65, 105), QPointF(70, 110))}},
        {"110,210,120,220,5 a,b,c,d 1.5,2,3,4", {}},
    };
    for (const Case& c : cases) {
        // At scale 0.5 the edges 100, 200, 300, 260 become 50, 100, 150, 130, and the erase group
        // 110,210,120,220 becomes 55, 105, 60, 110.
        const CatchwordCut cut = catchwordCutOf(rowCatchword(QString::fromLatin1(c.erase)), 0.5);
        EXPECT_EQ(cut.rect, QRectF(QPointF(50, 100), QPointF(150, 130))) << c.erase;
        EXPECT_EQ(cut.erased, c.erased) << c.erase;
    }
}

// A box twice as tall as wide gets more padding above than below; a square one gets none.
TEST(ShamarlyLinePadding, IsZeroUnlessTheBoxIsProportionallyTaller) {
    const QMarginsF tall = shamarlyLinePadding({900, 1800});
    EXPECT_NEAR(tall.top(), 47.63, 0.01);
    EXPECT_NEAR(tall.bottom(), 33.40, 0.01);
    EXPECT_EQ(shamarlyLinePadding({1000, 1000}), QMarginsF());
}

class CatchwordTest : public testing::PackRootFixture {
protected:
    std::vector<ProviderOverride> overrides() override {
        testing::ContentFixture fixture(QDir(root.path()).filePath(QStringLiteral("content.db")));
        // The word is 320 × 60 pixels, and its erase group covers the leftmost 80 columns over the
        // full height.
        fixture.add(ShamarlyCatchwordRow{7, 520, 54, 840, 114, 1, QStringLiteral("520,54,600,114")});
        // Page 522 has a row on purpose, so a missing picture there cannot be put down to missing
        // data.
        fixture.add(ShamarlyCatchwordRow{522, 520, 54, 840, 114, 1, QString()});
        auto all = PackRootFixture::overrides();
        all.push_back(overrideValue(contentDatabaseProvider, fixture.open()));
        return all;
    }
    // The edition is chosen before the installer's directory is read, so the scan is saved where
    // that edition's pages are looked up. It is page 8 because the catchword of page 7 is cut from
    // the page that follows.
    void useShamarly() {
        markInstalled(MushafEdition::shamarly);
        chooseEdition(MushafEdition::shamarly);
        folder = container->read(pageInstallerProvider).directory();
        ASSERT_TRUE(testing::fixturePicture().save(QDir(folder).filePath(QStringLiteral("008.png"))));
    }
    // Waits for the provider's future before reading it; an empty optional means there is no
    // picture for that page.
    std::optional<QImage> cut(qint64 page) {
        QFuture<std::optional<QImage>> f = container->read(shamarlyCatchwordProvider(page));
        waitFor(f);
        return f.result();
    }
    QString folder;
};

TEST_F(CatchwordTest, CutsTheWordOutOfTheNextScanAtAThirdOfItsSize) {
    useShamarly();
    const std::optional<QImage> word = cut(7);
    ASSERT_TRUE(word);
    // 0.3 × 886 = 265.8 → 266 wide; the word is 320 × 60 full size.
    const double s = 266.0 / 886;
    // Both sides use the scale of the rounded width, 266 / 886 or about 0.3002, so 320 × 60
    // becomes 96 × 18.
    EXPECT_EQ(word->size(), QSize(int(std::lround(320 * s)), int(std::lround(60 * s))));
    const QImage argb = word->convertToFormat(QImage::Format_ARGB32);
    // The 80 erased columns shrink to about 24, so x = 10 lies inside the erased part and x = 86
    // well outside it.
    EXPECT_EQ(qAlpha(argb.pixel(argb.width() - 10, argb.height() / 2)), 255);  // ink kept
    EXPECT_EQ(qAlpha(argb.pixel(10, argb.height() / 2)), 0);                   // erased
}

TEST_F(CatchwordTest, NoCutOnTheLastPageOrInAnotherEdition) {
    useShamarly();
    EXPECT_FALSE(cut(522));  // there is no page 523
    EXPECT_FALSE(cut(9));    // no row
    EXPECT_TRUE(cut(7));
    // Page 7 gave a picture just before, so the empty answer after the switch can only come from
    // the edition, and the earlier result must not linger.
    chooseEdition(MushafEdition::madina1441);
    EXPECT_FALSE(cut(7));  // the edition is not shamarly
}

TEST_F(CatchwordTest, TheViewWritesTheTextFirstThenShowsThePicture) {
    useShamarly();
    QWidget window;
    window.setLocale(QLocale(QLocale::English));
    ThemeScope::install(
        &window, appTheme(false, InterfaceStyle::handasi, ThemeModeId::night, test::sampleStyle(), UiFont::plex));
    TextStyle style;
    style.family = QStringLiteral("UthmanicHafs");
    style.size = 15;
    // The window owns this view through the parent argument, so the test does not delete it.
    auto* view = new CatchwordView(*container, 7, QStringLiteral("word"), style, &window);
    ASSERT_TRUE(view->label());
    EXPECT_EQ(view->label()->text(), QStringLiteral("word"));
    EXPECT_EQ(view->accessibleName(), QStringLiteral("First word of the next page: word"));
    // The picture arrives asynchronously. The deadline makes a picture that never comes fail the
    // assertion below instead of looping forever.
    QDeadlineTimer deadline(10000);
    while (!view->image() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(view->image());
    // The picture replaces the text, so the label is gone once the image exists.
    EXPECT_FALSE(view->label());
    // Never enlarged: in a larger box the picture keeps its own size.
    view->image()->resize(1000, 500);
    EXPECT_EQ(view->image()->pictureRect().size(), QSizeF(view->image()->sizeHint()));
    // A box smaller than the picture shrinks it to fit.
    view->image()->resize(40, 10);
    EXPECT_LE(view->image()->pictureRect().width(), 40);

    // The last page has no picture: the text stays; without a text nothing shows.
    CatchwordView last(*container, 522, QStringLiteral("end"), style, &window);
    // Both stack views are declared after their parent window, so they are destroyed first and
    // detach from it; the window never tries to delete them.
    CatchwordView none(*container, 522, std::nullopt, style, &window);
    QCoreApplication::processEvents();
    EXPECT_EQ(none.sizeHint(), QSize(0, 0));
    ASSERT_TRUE(last.label());
}

TEST_F(CatchwordTest, ARiwayaFontNotYetLoadedKeepsTheBarsOwnFont) {
    markInstalled(MushafEdition::warsh);
    chooseEdition(MushafEdition::warsh);
    // The loaded set lasts for the process: an earlier test may have loaded the font already.
    const bool loadedBefore = isRiwayaFontLoaded(Riwaya::warsh);
    // Clearing the mark makes the view meet a font that is not loaded, whatever ran earlier.
    unmarkRiwayaFontLoaded(Riwaya::warsh);
    // The guard puts the mark back on every way out, including the early return of a failed
    // ASSERT, so later tests see the state they would have had.
    const auto restore = qScopeGuard([loadedBefore] {
        if (loadedBefore) markRiwayaFontLoaded(Riwaya::warsh);
    });
    TextStyle style;
    style.family = QStringLiteral("UthmanicHafs");
    CatchwordView view(*container, 3, QStringLiteral("word"), style);
    ASSERT_TRUE(view.label());
    // The face the bar's family stands for once the bundled fonts are registered (by any view
    // made earlier in the process), else the family itself.
    EXPECT_EQ(view.label()->font().families().value(0), resolveFontFamilies({QStringLiteral("UthmanicHafs")}).value(0));
}

TEST(CatchwordPainter, DrawsEveryPixelInItsColourKeepingAlpha) {
    QImage ink(10, 10, QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    // The temporary painter ends with this statement, so the image is finished before it is
    // copied. The left half is opaque black and the right half stays transparent.
    QPainter(&ink).fillRect(0, 0, 5, 10, Qt::black);
    const CatchwordPainter painter{ink, QColor(0x20, 0x80, 0x40)};
    // The same ink in another colour needs a repaint; equal ink and colour do not.
    EXPECT_TRUE(painter.shouldRepaint(CatchwordPainter{ink, Qt::black}));
    EXPECT_FALSE(painter.shouldRepaint(CatchwordPainter{ink, QColor(0x20, 0x80, 0x40)}));
    QImage drawn(10, 10, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared for the alpha check on the
    // right half to mean anything.
    drawn.fill(Qt::transparent);
    QPainter p(&drawn);
    painter.paint(p, QSizeF(10, 10));
    p.end();
    const QImage argb = drawn.convertToFormat(QImage::Format_ARGB32);
    // Column 2 was black ink and takes the painter's colour; column 8 had no ink and must stay
    // fully transparent.
    EXPECT_EQ(argb.pixel(2, 5), QColor(0x20, 0x80, 0x40).rgba());
    EXPECT_EQ(qAlpha(argb.pixel(8, 5)), 0);
}

}  // namespace
}  // namespace norvex
