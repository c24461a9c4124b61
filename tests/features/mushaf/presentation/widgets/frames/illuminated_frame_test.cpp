/*
 * Checks the frame round a mushaf page: which kind a style gives, when it is built again, where
 * its cartouches and banners stand, and what its painters draw. Most frame tests share a fixture
 * whose container holds the pictures back, so the state before loading can be seen first and the
 * loaded state after a result is added. Geometry is checked against static functions with worked
 * numbers, and painting by reading pixels of the plain-coloured sample ornaments. Long presses and
 * settled page turns run on a manual clock lent to the PageTurning singleton, which the fixture
 * resets after each test.
 */
#include "features/mushaf/presentation/widgets/frames/illuminated_frame.h"

#include "core/ui/fonts/font_families.h"
#include "core/ui/frame_scheduler.h"
#include "core/ui/kit/kit_test_support.h"
#include "features/mushaf/presentation/widgets/art/raster_frame.h"
#include "features/mushaf/presentation/widgets/frames/art_frame.h"
#include "features/mushaf/presentation/widgets/frames/banner_parts.h"
#include "features/mushaf/presentation/widgets/frames/frames_test_support.h"
#include "features/mushaf/presentation/widgets/image_page/catchword.h"
#include "features/mushaf/presentation/widgets/page/page_ground.h"
#include "features/mushaf/presentation/widgets/page/page_turning.h"
#include "l10n/app_localizations.h"
#include "support/await_future.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace test;

SurahBanner banner(qint64 line, qint64 lines, qint64 surah = 2) {
    SurahBanner b;
    b.line = line;
    b.lines = lines;
    b.surah = surah;
    b.nameAr = QStringLiteral("البقرة");
    b.nameEn = QStringLiteral("Al-Baqarah");
    b.ayahCount = 286;
    b.revelationOrder = 87;
    return b;
}

// Without a hizb the header cartouche leaves that entry out. Page 12 and juz 1 are the values the
// cartouche tests look for.
FrameInfo info(std::optional<qint64> hizb, QList<SurahBanner> banners = {}) {
    FrameInfo i;
    i.page = 12;
    i.juz = 1;
    i.hizb = hizb;
    i.surahName = QStringLiteral("البقرة");
    i.banners = std::move(banners);
    return i;
}

// The raster caches are cleared both before and after, so a test neither finds rasters from an
// earlier one nor leaves its own behind. That matters because several tests use the same sizes,
// styles and image serial.
class IlluminatedFrames : public ::testing::Test {
protected:
    void SetUp() override { raster_testing::resetRasterCaches(); }
    void TearDown() override {
        raster_testing::resetRasterCaches();
        // The singleton outlives the test, so a clock or a turning state set in one test must not
        // carry over into the next.
        PageTurning::instance().resetForTesting();
    }
    // Declared before the container, so it is destroyed after it: the container's overrides point
    // into this object.
    HeldArt held;
    ProviderContainer container{held.overrides()};
};

// The kind is checked twice: for frames built new in each style, then for one living frame whose
// window changes its theme. In both, the page widget given to the frame has to end up inside it.
TEST_F(IlluminatedFrames, TheLookChoosesTheKindAndAThemeChangeChoosesAgain) {
    struct Case {
        FrameStyle style;
        bool elderly;
        IlluminatedFrame::Kind kind;
    };
    const Case cases[] = {
        {FrameStyle::ornate, false, IlluminatedFrame::Kind::illuminated},
        {FrameStyle::plain, false, IlluminatedFrame::Kind::plain},
        {FrameStyle::art, false, IlluminatedFrame::Kind::art},
        // The elderly setting gives the plain frame even in a style with art.
        {FrameStyle::art, true, IlluminatedFrame::Kind::plain},
        {FrameStyle::ornate, true, IlluminatedFrame::Kind::plain},
    };
    for (const Case& c : cases) {
        // The trace number joins both inputs: the art style (2) with the elderly setting gives 21.
        SCOPED_TRACE(int(c.style) * 10 + c.elderly);
        auto window = frameWindow(frameStyle(c.style), c.elderly);
        auto* page = new QWidget;
        // The page is handed over without a parent; the frame puts it into its own tree, which is
        // checked below and is also what frees it.
        IlluminatedFrame frame(container, page, info(5), {}, {}, window.get());
        frame.resize(600, 900);
        frame.show();
        EXPECT_EQ(frame.kind(), c.kind);
        EXPECT_TRUE(frame.isAncestorOf(page));
        switch (c.kind) {
            case IlluminatedFrame::Kind::illuminated:
                EXPECT_EQ(frame.frameView(), &frame);
                // An inset of 36 on each side leaves 600 - 72 = 528 across and 900 - 72 = 828
                // down.
                EXPECT_EQ(page->geometry(), QRect(36, 36, 528, 828));
                break;
            case IlluminatedFrame::Kind::plain:
                EXPECT_TRUE(frame.plainFrame());
                break;
            case IlluminatedFrame::Kind::art:
                ASSERT_TRUE(frame.artFrame());
                // Pictures still loading: the fallback insets, 24 on every side.
                EXPECT_FALSE(frame.artFrame()->pictures());
                // The frame keeps 90 of the height, 50 above and 40 below. Inside the insets the
                // page is therefore 552 × 762, from y = 74 to y = 836.
                EXPECT_EQ(page->geometry(), QRect(24, 50 + 24, 600 - 48, 900 - 90 - 48));
                break;
        }
    }

    auto window = frameWindow(frameStyle(FrameStyle::ornate));
    auto* page = new QWidget;
    IlluminatedFrame frame(container, page, info(5), {}, {}, window.get());
    frame.resize(600, 900);
    frame.show();
    // The look is read only after a grab, which paints the frame, and a run of the event loop,
    // which delivers what the change or the paint has queued. Reading the kind straight after
    // dressing could still see the old one.
    dress(window.get(), frameStyle(FrameStyle::plain));
    frame.grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.kind(), IlluminatedFrame::Kind::plain);
    // The page is the caller's widget and has to survive each rebuild: it moves into the plain
    // frame here and back under the frame itself below.
    EXPECT_TRUE(frame.plainFrame()->isAncestorOf(page));
    dress(window.get(), frameStyle(FrameStyle::ornate));
    frame.grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.kind(), IlluminatedFrame::Kind::illuminated);
    EXPECT_EQ(page->parentWidget(), &frame);
}

// The reader builds its page frames before they have a parent: shown in the reader, each takes
// the reader's look at once, so the page beneath knows its paper before anything is painted and
// the frame is not built again at its first paint. A window in the default locale sends no
// locale change as the frame comes into it; an Arabic one does.
TEST_F(IlluminatedFrames, AFrameBuiltWithoutAParentTakesTheLookItIsShownIn) {
    struct Case {
        FrameStyle style;
        std::optional<bool> arabic;  // none: the window keeps the default locale
        IlluminatedFrame::Kind kind;
    };
    const Case cases[] = {
        {FrameStyle::ornate, std::nullopt, IlluminatedFrame::Kind::illuminated},
        {FrameStyle::plain, std::nullopt, IlluminatedFrame::Kind::plain},
        {FrameStyle::ornate, true, IlluminatedFrame::Kind::illuminated},
    };
    const QRgb paper = qRgb(0x21, 0x43, 0x65);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.style) * 10 + c.arabic.value_or(false));
        auto window = std::make_unique<QWidget>();
        // The usual helper sets a locale even for English. The default case therefore installs the
        // theme alone, so that nothing but the move into the window can tell the frame of its
        // look.
        if (c.arabic)
            dress(window.get(), frameStyle(c.style, paper), false, *c.arabic);
        else
            ThemeScope::install(window.get(), appTheme(false, InterfaceStyle::handasi, ThemeModeId::light,
                                                       frameStyle(c.style, paper), UiFont::plex));
        window->resize(700, 1000);
        window->show();
        auto* page = new QWidget;
        // On the heap, because the box it is put into becomes its owner.
        auto* frame = new IlluminatedFrame(container, page, std::nullopt, {}, {});
        // Frame information arriving before the frame is shown is what its first build shows.
        frame->setInfo(info(5));
        auto* box = new QWidget;
        // The parent is itself still without a window here. The look comes only when the box, not
        // the frame, moves into the window, so the frame has to notice a change further up its
        // ancestors.
        frame->setParent(box);
        frame->resize(600, 900);
        box->setParent(window.get());
        box->show();
        EXPECT_EQ(frame->kind(), c.kind);
        EXPECT_TRUE(frame->isAncestorOf(page));
        if (c.kind != IlluminatedFrame::Kind::illuminated) continue;
        // Read before any grab, so this paper comes from the build itself and not from a paint.
        EXPECT_EQ(PageGround::paperUnder(page), QColor::fromRgb(paper));
        ASSERT_TRUE(frame->headerCartouche());
        // The address is kept: a frame built again would hold another raster, so an equal pointer
        // after the paint shows that the first build was kept.
        const RasterFrame* raster = frame->raster();
        ASSERT_TRUE(raster);
        (void)window->grab();
        QCoreApplication::processEvents();
        EXPECT_EQ(frame->raster(), raster);  // not built again once painted
    }
}

// The raster key must change when the pictures arrive, or a raster drawn without them could be
// taken for the finished frame.
TEST_F(IlluminatedFrames, PaperAloneWhileTheImagesLoadThenANewRasterKey) {
    auto window = frameWindow(frameStyle(FrameStyle::ornate));
    // No frame information: no cartouche covers the band.
    IlluminatedFrame frame(container, new QWidget, std::nullopt, {}, {}, window.get());
    frame.resize(300, 400);
    frame.show();
    const ModeTokens tokens = ThemeScope::of(&frame).tokens->tokens;
    const QString loading = frame.rasterId();
    // The key joins the paper, the marker and the serial of the images, with 0 standing for no
    // images yet. Loading a set with serial 77 changes only the last part.
    EXPECT_EQ(loading, QStringLiteral("zakhrafa|%1|%2|0").arg(tokens.paper.rgba()).arg(tokens.marker.rgba()));
    const QImage before = frame.grab().toImage();
    // The middle of the 300 × 400 frame shows the paper; the next check looks at y = 10, inside
    // the top band.
    EXPECT_EQ(before.pixelColor(150, 200), tokens.paper);
    EXPECT_NE(before.pixelColor(150, 10), QColor(Qt::green));  // no band yet

    held.images.addResult(sampleFrameImages(77));
    held.images.finish();
    // The result reaches the frame through the event loop, so the test spins until it has images
    // instead of checking at once.
    ASSERT_TRUE(testing::spinUntil([&] { return frame.images() != nullptr; }));
    EXPECT_EQ(frame.rasterId(), QStringLiteral("zakhrafa|%1|%2|77").arg(tokens.paper.rgba()).arg(tokens.marker.rgba()));
    const QImage after = frame.grab().toImage();
    // Green is the sample's horizontal edge and blue its vertical one, so each band is seen to use
    // its own picture.
    EXPECT_EQ(after.pixelColor(150, 10), QColor(Qt::green));
    EXPECT_EQ(after.pixelColor(5, 200), QColor(Qt::blue));
}

// Three frames in one window show the header without a hizb, with one, and with no information at
// all.
TEST_F(IlluminatedFrames, HeaderAndPageCartouches) {
    auto window = frameWindow(frameStyle(FrameStyle::ornate));
    int pageTaps = 0;
    FrameCallbacks callbacks;
    callbacks.onPageTap = [&] { ++pageTaps; };
    IlluminatedFrame noHizb(container, new QWidget, info(std::nullopt), {}, callbacks, window.get());
    noHizb.resize(600, 900);
    noHizb.show();
    ASSERT_TRUE(noHizb.headerCartouche());
    // A star stands between neighbouring entries: three labels without the hizb, five with it.
    EXPECT_EQ(labelTexts(noHizb.headerCartouche()), (QStringList{"Juz 1", "✦", "البقرة"}));
    EXPECT_EQ(noHizb.headerCartouche()->geometry().top(), -1);
    // Integer geometry can put the middle half a pixel off, hence a tolerance of 1.
    EXPECT_NEAR(noHizb.headerCartouche()->geometry().center().x(), 300, 1);
    EXPECT_DOUBLE_EQ(noHizb.headerCartouche()->plateRect().width(), 234);
    ASSERT_TRUE(noHizb.pageCartouche());
    // QRect::bottom is one less than top plus height, so 1 is added to compare with the frame's
    // height of 900. The cartouche sits flush with the lower edge.
    EXPECT_EQ(noHizb.pageCartouche()->geometry().bottom() + 1, 900);
    auto* number = noHizb.pageCartouche()->findChild<FrameTap*>();
    ASSERT_TRUE(number);
    EXPECT_EQ(number->text(), QStringLiteral("12"));
    EXPECT_EQ(number->accessibleName(), QStringLiteral("Page 12"));
    // Runs the label's action directly, without a mouse event, and must reach the page callback
    // given to the frame.
    number->activate();
    EXPECT_EQ(pageTaps, 1);

    // Neither resized nor shown: the labels are there as soon as the frame is built under a themed
    // window.
    IlluminatedFrame full(container, new QWidget, info(3), {}, {}, window.get());
    EXPECT_EQ(labelTexts(full.headerCartouche()), (QStringList{"Juz 1", "✦", "Hizb 3", "✦", "البقرة"}));

    // While the frame information loads: no cartouches and no banners.
    IlluminatedFrame loading(container, new QWidget, std::nullopt, {}, {}, window.get());
    EXPECT_FALSE(loading.headerCartouche());
    EXPECT_FALSE(loading.pageCartouche());
    EXPECT_TRUE(loading.banners().isEmpty());
}

// Banner rectangles come from a static function, so they can be checked without a widget. It takes
// the frame's whole size, subtracts 36 on each side, and divides the height left into fifteen
// lines.
TEST(FrameBanners, BannersStandOnTheirLines) {
    const QSizeF size(600, 900);
    // Not in line order: the rectangles come back in the order of the list, not from top to
    // bottom.
    const QList<SurahBanner> banners{banner(0, 1), banner(14, 1), banner(6, 2)};
    const QList<QRectF> plain = IlluminatedFrame::bannerRects(banners, size, {});
    ASSERT_EQ(plain.size(), 3);
    EXPECT_DOUBLE_EQ(plain[0].top(), 36);
    EXPECT_DOUBLE_EQ(plain[1].bottom(), 900 - 36);
    // Banners begin at 32, not at the page's 36, so they reach 4 past the page's box on either
    // side.
    EXPECT_DOUBLE_EQ(plain[0].left(), 32);
    EXPECT_DOUBLE_EQ(plain[0].width(), 600 - 64);
    // One line is 828 / 15 = 55.2 high, so a banner over two lines is 110.4 high.
    EXPECT_DOUBLE_EQ(plain[2].height(), 2 * 828.0 / 15);

    // The Shamarly rule pads the lines: they shrink and start lower.
    const QList<QRectF> shamarly = IlluminatedFrame::bannerRects(banners, QSizeF(600, 1100), &shamarlyLinePadding);
    // The padding rule gets the box inside the insets: 600 - 72 = 528 by 1100 - 72 = 1028.
    const QMarginsF pads = shamarlyLinePadding(QSizeF(528, 1028));
    ASSERT_GT(pads.top(), 0);
    EXPECT_DOUBLE_EQ(shamarly[0].top(), 36 + pads.top());
    EXPECT_LT(shamarly[0].height(), 1028.0 / 15);

    // Boxes smaller than the insets: no negative sizes, no banners below a line height of 0.
    EXPECT_TRUE(IlluminatedFrame::bannerRects(banners, QSizeF(600, 60), {}).isEmpty());
    // A height of 72 leaves exactly 0 for the lines, which still gives three flat rectangles,
    // while 60 leaves -12 and gives none. The width of 50 - 64 would be -14 and is held at 0 or
    // more.
    const QList<QRectF> flat = IlluminatedFrame::bannerRects(banners, QSizeF(50, 72), {});
    ASSERT_EQ(flat.size(), 3);
    for (const QRectF& r : flat) {
        EXPECT_GE(r.width(), 0);
        EXPECT_DOUBLE_EQ(r.height(), 0);
    }
}

// The same facts are checked in two written forms and one spoken form, then on a real view, whose
// accessible name has to equal the spoken text.
TEST(FrameBanners, TitlesDetailsAndTheSpokenHeading) {
    const AppLocalizations& en = lookupAppLocalizations(u"en");
    const AppLocalizations& ar = lookupAppLocalizations(u"ar");
    // The banner is Medinan unless `meccan` is set, and has no preceding surah until the names are
    // given. Without them the details end after the order of revelation.
    SurahBanner second = banner(0, 1);
    second.revelationOrder = 2;
    SurahBanner after = second;
    after.meccan = true;
    after.revealedAfter = QStringLiteral("العلق");
    after.revealedAfterEn = QStringLiteral("Al-Alaq");
    struct Case {
        const AppLocalizations& l10n;
        SurahBanner banner;
        QString title, details;
    };
    const Case cases[] = {
        // The English reader reads the transliterated names, as in the index; the Arabic facts are
        // parted by a bullet, which no reader takes for the digit zero.
        {en, second, "(2) Surah Al-Baqarah · Medinan", "286 verses · revealed 2th"},
        {en, after, "(2) Surah Al-Baqarah · Meccan", "286 verses · revealed 2th · after Al-Alaq"},
        {ar, second, "(٢) سورة البقرة • مدنية", "آياتها ٢٨٦ • ترتيبها في النزول ٢"},
        {ar, after, "(٢) سورة البقرة • مكية", "آياتها ٢٨٦ • ترتيبها في النزول ٢ • نزلت بعد العلق"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(surahBannerTitle(c.l10n, c.banner), c.title);
        EXPECT_EQ(surahBannerDetails(c.l10n, c.banner), c.details);
    }
    // The spoken form parts the facts with commas and a full stop in place of the dots, and puts
    // title and details into one text.
    EXPECT_EQ(surahBannerSpoken(en, after), "(2) Surah Al-Baqarah, Meccan. 286 verses, revealed 2th, after Al-Alaq");

    ProviderContainer container;
    auto window = frameWindow(frameStyle(FrameStyle::ornate));
    // The images are handed in directly, so this view waits for no promise and an unmodified
    // container is enough.
    SurahBannerView view(container, after, sampleFrameImages(), window.get());
    view.resize(500, 56);
    view.show();
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&view);
    EXPECT_EQ(node->role(), QAccessible::Heading);
    EXPECT_EQ(node->text(QAccessible::Name), surahBannerSpoken(en, after));
    // The view speaks for the whole banner. Its inner widgets have to be invisible to
    // accessibility, or a screen reader would read the same words again.
    for (QWidget* part : view.findChildren<QWidget*>())
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(part)->state().invisible);
    // Each side gives up 0.95 of the height, 53.2 here, and top and bottom a tenth of it, 5.6. The
    // texts are left 393.6 × 44.8.
    EXPECT_EQ(bannerLabelBox(QSizeF(500, 56)), QRectF(0.95 * 56, 5.6, 500 - 2 * 0.95 * 56, 56 - 11.2));
}

// An elided text would lose words of the heading, so narrow boxes must make the texts smaller
// instead. Both families are tried because their faces differ in width.
TEST(FrameBanners, TextsScaledDownToFitAreNeverCutShort) {
    auto window = frameWindow(frameStyle(FrameStyle::ornate));
    const QString title = QStringLiteral("(3) Surah آل عمران · Medinan");
    const QString details = QStringLiteral("200 verses · revealed 89th · after الأنفال");
    for (const QString& family : {QString(fontfamily::velunarNaskh), QString(fontfamily::mushafText)}) {
        // Steps of 7 from 120 to 358 try 35 widths, so a rounding error that shows only at certain
        // widths has many chances to appear.
        for (int width = 120; width <= 360; width += 7) {
            SCOPED_TRACE(family.toStdString() + " " + std::to_string(width));
            BannerTexts texts(title, details, family, 6, Qt::black, window.get());
            texts.resize(width, 40);
            texts.show();
            // Each line is laid out at the width it was really given; the flag tells whether that
            // width forced a cut.
            for (MetaText* line : {texts.titleText(), texts.detailsText()})
                EXPECT_FALSE(line->linesFor(line->width()).elided) << line->text().toStdString();
        }
    }
}

// Line heights come from the constants, not from the font's own metrics. A box of 18 + 13.65 =
// 31.65, rounded up to 32, must therefore need no scaling.
TEST(FrameBanners, TheTitleAndDetailsStandOnLinesOfTheirOwnHeight) {
    auto window = frameWindow(frameStyle(FrameStyle::ornate));
    const double title = BannerTexts::kTitleLine * BannerTexts::kTitleSize;        // 18
    const double details = BannerTexts::kDetailsLine * BannerTexts::kDetailsSize;  // 13.65
    BannerTexts texts(QStringLiteral("(3) Surah آل عمران · Medinan"), QStringLiteral("200 verses"),
                      QString(fontfamily::mushafText), 10, Qt::black, window.get());
    // The faces are taller than their lines, yet a box as high as the two lines holds them at full size.
    texts.resize(600, int(std::ceil(title + details)));
    texts.show();
    EXPECT_DOUBLE_EQ(texts.scale(), 1.0);
    // Measures the widget holding the line, because the text itself may be taller than the line it
    // stands on.
    const auto centre = [](const MetaText* line) { return line->parentWidget()->geometry().center().y(); };
    // Two lines stacked without a gap have their centres half of each apart: 9 + 6.825 = 15.825.
    EXPECT_NEAR(centre(texts.detailsText()) - centre(texts.titleText()), (title + details) / 2, 1.0);
    texts.resize(600, int(title + details) / 2);
    // The integer division gives 31 / 2 = 15, so the scale is 15 / 31.65, about 0.474: height
    // available over height needed.
    EXPECT_NEAR(texts.scale(), double(int(title + details) / 2) / (title + details), 1e-9);
}

// The press is sent to the page, not to the banner, so the frame has to notice it while the page
// still gets its own event.
TEST_F(IlluminatedFrames, ALongPressOnABannerReachesThePageToo) {
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC)};
    // The long press is timed by this clock, so the test moves time itself instead of waiting.
    PageTurning::instance().setClock(&clock);
    // Counts presses and takes them, as a real page would, so the frame cannot depend on a press
    // being passed up to it.
    struct Page : QWidget {
        int presses = 0;
        void mousePressEvent(QMouseEvent*) override { ++presses; }
    };
    auto window = frameWindow(frameStyle(FrameStyle::ornate));
    auto* page = new Page;
    QList<qint64> shared;
    FrameCallbacks callbacks;
    callbacks.onBannerLongPress = [&](qint64 surah) { shared << surah; };
    IlluminatedFrame frame(container, page, info(3, {banner(4, 1, 9)}), {}, callbacks, window.get());
    frame.resize(600, 900);
    frame.show();
    const QRectF at = IlluminatedFrame::bannerRects(frame.info()->banners, QSizeF(600, 900), {})[0];
    // Rounded and moved by the page's offset of 36, the point becomes (264, 248) in the page.
    const QPoint inPage = page->mapFrom(&frame, at.center().toPoint());
    test::mousePress(page, inPage);
    // Time passes before the release, so the long press fires while the button is still down.
    clock.advance(500);
    test::mouseRelease(page, inPage);
    EXPECT_EQ(shared, QList<qint64>{9});
    // The banner's callback does not swallow the press: the page has seen it exactly once.
    EXPECT_EQ(page->presses, 1);
    // Outside the banner: nothing.
    test::mousePress(page, QPoint(10, 10));
    clock.advance(500);
    EXPECT_EQ(shared.size(), 1);
}

// A frame built again while shown places its parts before showing them: a banner shown at a new
// widget's size would lay its texts out there first (shaped, and their fonts loaded, at a scale
// they never show at), then again where it is placed.
TEST_F(IlluminatedFrames, ABannersTextsAreLaidOutOnlyAtTheBannersOwnSize) {
    // Records the size of every resize sent to banner texts. It returns false, so the events go on
    // to their widgets unchanged.
    struct Resizes : QObject {
        QList<QSize> sizes;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Resize && qobject_cast<BannerTexts*>(watched))
                sizes << static_cast<QResizeEvent*>(event)->size();
            return false;
        }
    } resizes;
    auto window = frameWindow(frameStyle(FrameStyle::ornate));
    // Built and shown without a banner first, so the recorded resizes belong to the rebuild alone.
    IlluminatedFrame frame(container, new QWidget, info(3), {}, {}, window.get());
    frame.resize(600, 900);
    frame.show();
    // Installed on the application, because the banner's texts do not exist yet and so cannot be
    // given a filter of their own.
    qApp->installEventFilter(&resizes);
    frame.setInfo(info(3, {banner(4, 1)}));
    QApplication::processEvents();
    qApp->removeEventFilter(&resizes);
    ASSERT_EQ(frame.banners().size(), 1);
    // The expected size is derived from the placed banner and rounded to whole pixels, as widget
    // sizes are.
    const QSize placed = bannerLabelBox(QSizeF(frame.banners()[0]->size())).toRect().size();
    // Comparing the whole list also checks the count: one resize, straight to the final size. An
    // earlier layout at another size would add an entry.
    EXPECT_EQ(resizes.sizes, QList<QSize>{placed});
}

// The faces of the banners are loaded once the turns have settled, not in the frame that builds
// a page; a frame gone before then leaves the next one to ask.
TEST_F(IlluminatedFrames, TheBannersFacesArePreparedWhenTurnsHaveSettled) {
    // Whether the faces are prepared is remembered beyond a single frame, so it is cleared first,
    // and again at the end for the tests that follow.
    resetBannerFacesForTesting();
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC)};
    PageTurning::instance().setClock(&clock);
    ManualFrameScheduler frames;
    const QString face = QString(fontfamily::mushafText);
    auto window = frameWindow(frameStyle(FrameStyle::ornate));
    // Turning begins before either frame is built, so both ask for the faces while they have to
    // wait. The first is destroyed at the end of its block, before its request could be served.
    PageTurning::instance().setTurning(true);
    { IlluminatedFrame gone(container, new QWidget, info(3), {}, {}, window.get()); }
    IlluminatedFrame frame(container, new QWidget, info(3), {}, {}, window.get());
    frame.resize(600, 900);
    frame.show();
    // Passing time alone must not start the work: after a full second the turn is still going on
    // and nothing is prepared.
    clock.advance(1000);
    QApplication::processEvents();
    EXPECT_FALSE(bannerFacesPrepared(face));
    PageTurning::instance().setTurning(false);
    // The turn has ended, and 200 on the clock is enough for it to count as settled. The events
    // are then run before the result is read.
    clock.advance(200);
    QApplication::processEvents();
    EXPECT_TRUE(bannerFacesPrepared(face));
    EXPECT_TRUE(frame.findChildren<BannerTexts*>().isEmpty());  // laid out unseen, then gone
    resetBannerFacesForTesting();
}

// Plain arithmetic is checked first, then painting onto an image. Neither needs a window.
TEST(FramePainters, BandTilesAndBands) {
    const FrameImagesPtr images = sampleFrameImages();
    // Corner 40 wide over an edge 10 high at band 30: c = 120; a top tile is 60 long.
    const FrameBandTiles t = frameBandTiles(*images, QSizeF(540, 400), 30);
    EXPECT_DOUBLE_EQ(t.corner, 120);
    EXPECT_EQ(t.across, 5);
    EXPECT_DOUBLE_EQ(t.tileWidth, 60);
    // A span under one and a half tiles, or negative: one tile stretched or squeezed to it.
    EXPECT_EQ(frameBandTiles(*images, QSizeF(240 + 89, 400), 30).across, 1);
    // Two corners of 120 take 240, leaving a span of 89, and 89 / 60 is below one and a half, so a
    // single tile is stretched to 89.
    EXPECT_DOUBLE_EQ(frameBandTiles(*images, QSizeF(240 + 89, 400), 30).tileWidth, 89);
    // Here the corners alone need 240 of 100, so the span is negative; the counts must still be 1
    // and not fall to 0 or lower.
    EXPECT_EQ(frameBandTiles(*images, QSizeF(100, 100), 30).across, 1);
    EXPECT_EQ(frameBandTiles(*images, QSizeF(100, 100), 30).down, 1);

    // Band 0: the paper and the hairline only, no ornament anywhere.
    QImage image(200, 160, QImage::Format_ARGB32_Premultiplied);
    // Starting transparent lets the checks tell what was painted from what was left alone.
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block, so painting has ended before the image's pixels are
        // read.
        QPainter p(&image);
        FramePainter{images, QColor(Qt::black), QColor(Qt::white), 0, true}.paint(p, QSizeF(200, 160));
    }
    // Every third pixel across and down is sampled. An ornament's pure colour anywhere of more
    // than two pixels each way would be hit.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) {
            const QColor c = image.pixelColor(x, y);
            ASSERT_TRUE(c != QColor(Qt::red) && c != QColor(Qt::green) && c != QColor(Qt::blue)) << x << "," << y;
        }
    // Without images: the paper inside the band alone.
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        FramePainter{nullptr, QColor(Qt::black), QColor(Qt::white), 30, true}.paint(p, QSizeF(200, 160));
    }
    EXPECT_EQ(image.pixelColor(100, 80), QColor(Qt::white));
    // At x = 27 the point is still inside the band of 30, where nothing may be drawn without
    // images.
    EXPECT_EQ(image.pixelColor(27, 80).alpha(), 0);  // no hairline
    EXPECT_EQ(image.pixelColor(10, 10).alpha(), 0);
}

// The new painter is asked about the old one. Each variant changes a single field, so a field left
// out of the comparison makes its own line fail.
TEST(FramePainters, ShouldRepaint) {
    const FrameImagesPtr a = sampleFrameImages(1), b = sampleFrameImages(2);
    const QColor x(Qt::red), y(Qt::blue);
    const FramePainter frame{a, x, x, 30, true};
    EXPECT_FALSE(frame.shouldRepaint(frame));
    EXPECT_TRUE((FramePainter{b, x, x, 30, true}).shouldRepaint(frame));
    EXPECT_TRUE((FramePainter{a, y, x, 30, true}).shouldRepaint(frame));
    EXPECT_TRUE((FramePainter{a, x, y, 30, true}).shouldRepaint(frame));
    EXPECT_TRUE((FramePainter{a, x, x, 31, true}).shouldRepaint(frame));
    EXPECT_TRUE((FramePainter{a, x, x, 30, false}).shouldRepaint(frame));
    const BannerPainter banner{a, x, x, x};
    EXPECT_TRUE((BannerPainter{b, x, x, x}).shouldRepaint(banner));
    EXPECT_TRUE((BannerPainter{a, y, x, x}).shouldRepaint(banner));
    // Both of the last two colours differ here, yet no repaint is asked for: only the images and
    // the first colour decide.
    EXPECT_FALSE((BannerPainter{a, x, y, y}).shouldRepaint(banner));  // frame and marker alone
    EXPECT_TRUE((MosaicPainter{b}).shouldRepaint(MosaicPainter{a}));
    EXPECT_FALSE((MosaicPainter{a}).shouldRepaint(MosaicPainter{a}));
    // The mosaic: one tile pixel is a third of a logical pixel.
    EXPECT_EQ(tiledTexturePaint(a.get()).transform(), QTransform::fromScale(1.0 / 3, 1.0 / 3));
    // Without images the brush has no style, so filling with it paints nothing.
    EXPECT_EQ(tiledTexturePaint(nullptr).style(), Qt::NoBrush);
}

}  // namespace
}  // namespace norvex
