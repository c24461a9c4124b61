/*
 * Checks the ornate first pages: the frame with its three looks, the cover page, and the opening
 * page whose cartouches are filled from the surah rows. A fixture holds pictures, rows and verse
 * counts as promises and overrides the edition and the basmala, so each test decides what is known
 * and when. The usual path is to build a container, open a themed window, show a page, check its
 * empty state, then add a result and spin until the page follows. Colours of the sample ornaments
 * and theme tokens are counted in grabbed images to show what was really painted.
 */
#include "features/mushaf/presentation/widgets/frames/ornate_pages.h"

#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/meta_text.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/packs/edition_title.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/presentation/widgets/art/opening_art.h"
#include "features/mushaf/presentation/widgets/art/shamarly_cover.h"
#include "features/mushaf/presentation/widgets/frames/art_frame.h"
#include "features/mushaf/presentation/widgets/frames/first_page_parts.h"
#include "features/mushaf/presentation/widgets/frames/frames_test_support.h"
#include "features/mushaf/presentation/widgets/page/page_turning.h"
#include "l10n/app_localizations.h"
#include "support/await_future.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace test;

constexpr auto kOpening = "assets/themes/art/mishkat_opening.png";

// Art and opening are independent: a style may have both, and the tests below expect art to win
// then.
NorvexStyle styleWith(bool art, bool opening) {
    NorvexStyle style = frameStyle(art ? FrameStyle::art : FrameStyle::ornate);
    if (opening) style.opening = QString::fromLatin1(kOpening);
    return style;
}

// Takes the mode as an argument, which the shared helper does not, so a page can be shown in a
// night theme.
void dressIn(QWidget* w, const NorvexStyle& style, ThemeModeId mode, bool arabic) {
    w->setLocale(arabic ? QLocale(QLocale::Arabic) : QLocale(QLocale::English));
    w->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    ThemeScope::install(w, appTheme(false, InterfaceStyle::handasi, mode, style, UiFont::plex));
}

std::unique_ptr<QWidget> window(const NorvexStyle& style, ThemeModeId mode = ThemeModeId::light, bool arabic = false) {
    auto w = std::make_unique<QWidget>();
    dressIn(w.get(), style, mode, arabic);
    // Larger than every page shown in it, so no part falls outside the window, where a hit test
    // would not find it.
    w->resize(900, 1200);
    w->show();
    return w;
}

// Placeholder rows: surah 1 revealed fifth, surah 2 first, surah 3 right after surah 1.
QList<SurahRow> sampleRows() {
    QList<SurahRow> rows;
    for (qint64 id = 1; id <= 114; ++id) {
        SurahRow row;
        row.id = id;
        row.nameAr = QStringLiteral("س%1").arg(id);
        row.nameEn = QStringLiteral("S%1").arg(id);
        row.revelation = id == 2 ? QStringLiteral("madinan") : QStringLiteral("meccan");
        // From surah 4 on the order is the id plus 100, far from 1, 5 and 6. No row has order 4,
        // so surah 1 has no predecessor, while surah 3, with order 6, follows surah 1, with order
        // 5.
        row.revelationOrder = id == 1 ? 5 : id == 2 ? 1 : id == 3 ? 6 : id + 100;
        // A count of 10 plus the id differs for each surah, so a text showing the wrong row is
        // noticed: 11 for surah 1, 13 for surah 3.
        row.ayahCount = 10 + id;
        rows << row;
    }
    return rows;
}

QStringList linesOf(const CartoucheLines* block) {
    QStringList out;
    for (const CartoucheLine& line : block->lines()) out << line.text;
    return out;
}

// Counts exact matches only, so blended edge pixels do not count. A null rectangle means the whole
// image; any other is clipped to it, which keeps the loops from reading outside.
int pixelsOf(const QImage& image, QColor colour, QRect within = {}) {
    const QRect area = within.isNull() ? image.rect() : within.intersected(image.rect());
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour) ++n;
    return n;
}

// Rows and counts are fulfilled at most once per promise, so a test that loops over cases swaps in
// a new promise before it builds the next container.
class FirstPages : public ::testing::Test {
protected:
    void TearDown() override { PageTurning::instance().resetForTesting(); }

    std::vector<ProviderOverride> overrides(MushafEdition edition = MushafEdition::madina1441) {
        std::vector<ProviderOverride> all = held.overrides();
        all.push_back(overrideValue(editionProvider, edition));
        // The promise is read when the provider is first built, not here, so a promise swapped in
        // before that is the one used.
        all.push_back(overrideFactory(surahsProvider, [this](Ref&) { return rows.future(); }));
        all.push_back(
            overrideFactory(basmalaProvider, [](Ref&) { return QtFuture::makeReadyFuture(QStringLiteral("b")); }));
        // The surah is ignored: all of them share one pending count, so pages keep showing the
        // stored count unless a test completes it.
        all.push_back(overrideFamily(surahAyahCountProvider, [this](Ref&, const qint64&) { return count.future(); }));
        return all;
    }
    // May be called before or after a page is built; a page built later finds the rows already
    // there.
    void giveRows() {
        rows.addResult(sampleRows());
        rows.finish();
    }

    // Kept as a member because the overrides point into it; each test's container is a local and
    // is gone before the fixture.
    HeldArt held;
    QPromise<QList<SurahRow>> rows = started<QList<SurahRow>>();
    QPromise<qint64> count = started<qint64>();

    template <typename T>
    static QPromise<T> started() {
        // A promise can be moved but not copied, and has to be started before it reports results,
        // so it is started here and moved out.
        QPromise<T> p;
        p.start();
        return p;
    }
};

// Frames built new in each style are checked first, then one frame led through all the looks by
// theme changes.
TEST_F(FirstPages, TheStyleChoosesTheLookAndAThemeChangeChoosesAgain) {
    struct Case {
        bool art;
        bool opening;
        OrnateFrame::Look look;
    };
    const Case cases[] = {
        {true, false, OrnateFrame::Look::art},
        {true, true, OrnateFrame::Look::art},
        {false, true, OrnateFrame::Look::opening},
        {false, false, OrnateFrame::Look::classic},
    };
    ProviderContainer container{overrides()};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.art) * 10 + int(c.opening));
        auto w = window(styleWith(c.art, c.opening));
        auto *header = new QWidget, *footer = new QWidget, *body = new QWidget;
        OrnateFrame frame(container, header, footer, body, 3, {}, w.get());
        frame.resize(600, 900);
        frame.show();
        EXPECT_EQ(frame.look(), c.look);
        for (QWidget* part : {header, footer, body}) EXPECT_TRUE(frame.isAncestorOf(part));
        // Null for the other two looks, whose view is of another type; only the art case uses it.
        auto* art = qobject_cast<ArtOrnateFrame*>(frame.frameView());
        switch (c.look) {
            case OrnateFrame::Look::art:
                // Pictures still loading: the art frame stands without them.
                ASSERT_TRUE(art);
                // With both pictures in the style, the opening body stands inside the art frame;
                // with art alone there is no inner widget.
                EXPECT_EQ(art->inner() != nullptr, c.opening);
                if (c.opening) {
                    EXPECT_TRUE(dynamic_cast<OpeningArtBody*>(art->inner()));
                }
                ASSERT_TRUE(art->pageNumber());
                // The art frame shows the number itself, so the separate page cartouche must be
                // missing, or the number would stand there twice.
                EXPECT_EQ(art->pageNumber()->pageNumber(), 3);
                EXPECT_FALSE(frame.pageCartouche());
                break;
            case OrnateFrame::Look::opening: {
                auto* opening = dynamic_cast<OpeningArtBody*>(frame.frameView());
                ASSERT_TRUE(opening);
                ASSERT_TRUE(frame.pageCartouche());
                // In this look the cartouche belongs to the opening body and moves with it, not to
                // the outer frame.
                EXPECT_TRUE(opening->isAncestorOf(frame.pageCartouche()));
                EXPECT_EQ(frame.pageCartouche()->plateRect().size(), QSizeF(74, 30));
                break;
            }
            case OrnateFrame::Look::classic:
                // The classic look has no inner view: the frame draws itself and holds both
                // cartouches.
                EXPECT_EQ(frame.frameView(), &frame);
                EXPECT_TRUE(frame.topCartouche()->isAncestorOf(header));
                EXPECT_TRUE(frame.bottomCartouche()->isAncestorOf(footer));
                break;
        }
    }

    // Every theme change chooses again; the parts move with it.
    auto w = window(styleWith(false, false));
    auto* body = new QWidget;
    OrnateFrame frame(container, new QWidget, new QWidget, body, 3, {}, w.get());
    frame.resize(600, 900);
    frame.show();
    // Starts from classic and comes back to it, so leaving and entering the classic look are both
    // covered.
    const std::pair<NorvexStyle, OrnateFrame::Look> steps[] = {
        {styleWith(true, false), OrnateFrame::Look::art},
        {styleWith(false, true), OrnateFrame::Look::opening},
        {styleWith(false, false), OrnateFrame::Look::classic},
    };
    for (const auto& [style, look] : steps) {
        dressIn(w.get(), style, ThemeModeId::light, false);
        // The grab paints with the new theme and the event loop then runs whatever was queued, so
        // the look is read only afterwards.
        frame.grab();
        QCoreApplication::processEvents();
        EXPECT_EQ(frame.look(), look);
        EXPECT_TRUE(frame.isAncestorOf(body));
        // Qt hides a widget when it gets a new parent, so a rebuild that moves the body has to
        // show it again.
        EXPECT_TRUE(body->isVisible());
    }
}

// The layout is a static function of the box, so extreme sizes can be tried without a widget.
TEST_F(FirstPages, ClassicCartouchesFollowTheBoxAndNeverGetNegativeSizes) {
    struct Case {
        QSizeF box;
        QSizeF cartouche;
    };
    // The height is 0.085 of the box's, held between 52 and 76: 500 gives 42.5 and is raised to
    // 52, 1000 gives 85 and is cut to 76. If either direction has no room, both sizes become 0.
    const Case cases[] = {
        {{300, 700}, {160, 59.5}},                       // clamped up across, 0.085 of the height down
        {{600, 1000}, {320, 76}},                        // clamped down both ways
        {{400, 500}, {250, 52}},   {{40, 900}, {0, 0}},  // narrower than the sides
        {{600, 150}, {0, 0}},                            // shorter than the bands and the cartouches
        {{0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.box.width()).arg(c.box.height()).toStdString());
        const OrnateFrame::Layout l = OrnateFrame::classicLayout(c.box);
        EXPECT_EQ(l.cartouche, c.cartouche);
        // Also checked for the boxes that are too small, where subtracting margins would otherwise
        // give negative sizes.
        for (const QRectF& r : {l.textBlock, l.innerFrame, l.body}) {
            EXPECT_GE(r.width(), 0);
            EXPECT_GE(r.height(), 0);
        }
    }
    const OrnateFrame::Layout l = OrnateFrame::classicLayout({600, 1000});
    // The block is centred: 215 above, 570 high, 215 below. The inner frame stands 12 outside it
    // on every side and the body 4 inside it.
    EXPECT_EQ(l.textBlock, QRectF(26, 215, 548, 570));
    EXPECT_EQ(l.innerFrame, QRectF(14, 203, 572, 594));
    EXPECT_EQ(l.body, QRectF(30, 219, 540, 562));
    // Halfway between the outer band's inner edge at 30 and the inner frame's top at 203, so
    // 116.5. The lower centre mirrors it at 883.5, and the two add up to the height of 1000.
    EXPECT_DOUBLE_EQ(l.topCentre, (215 + 30 - 12) / 2.0);
    EXPECT_DOUBLE_EQ(l.bottomCentre, (785 + 12 + 1000 - 30) / 2.0);
}

// One frame is followed from its plain state to its finished one, so the page cartouche found
// before loading must still be the one in use afterwards.
TEST_F(FirstPages, ClassicFrameBeforeAndAfterItsImagesAndThePageNumber) {
    ProviderContainer container{overrides()};
    auto w = window(styleWith(false, false));
    int taps = 0;
    OrnateFrame frame(
        container, new QWidget, new QWidget, new QWidget, 7, [&] { ++taps; }, w.get());
    frame.resize(600, 1000);
    frame.show();
    const ModeTokens tokens = ThemeScope::of(&frame).tokens->tokens;

    // Images not yet loaded: plain paper inside the outer band, cartouches without rosettes.
    QImage before = frame.grab().toImage();
    // A free spot: past the outer band of 30, left of the top cartouche, which spans 140 to 460,
    // and above the inner frame at 203. The same point shows the mosaic later.
    EXPECT_EQ(before.pixelColor(40, 120), tokens.paper);
    // Magenta and cyan are the sample's two rosettes; neither may appear before the images do.
    EXPECT_EQ(pixelsOf(before, Qt::magenta), 0);
    EXPECT_EQ(pixelsOf(before, Qt::cyan), 0);

    Cartouche* page = frame.pageCartouche();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->plateRect().size(), QSizeF(74, 30));
    EXPECT_NEAR(page->x() + page->width() / 2.0, 300, 1);
    EXPECT_EQ(page->geometry().bottom() + 1, 1000);
    auto* number = qobject_cast<FrameTap*>(page->child());
    ASSERT_TRUE(number);
    EXPECT_EQ(number->text(), QStringLiteral("7"));
    // A real click this time, so the hit area is checked as well as the callback.
    QTest::mouseClick(number, Qt::LeftButton, {}, number->rect().center());
    EXPECT_EQ(taps, 1);

    held.images.addResult(sampleFrameImages(5));
    held.images.finish();
    // Waits for the frame to hold the images; grabbing sooner could still show the plain paper.
    ASSERT_TRUE(testing::spinUntil([&] { return frame.images() != nullptr; }));
    const QImage after = frame.grab().toImage();
    // The mosaic inside the outer band, the rosettes at both ends of each cartouche.
    EXPECT_EQ(after.pixelColor(40, 120), QColor(Qt::yellow));
    // Only the outer quarter at each end is searched, so a rosette missing on one side cannot be
    // hidden by the other.
    for (Cartouche* cartouche : {frame.topCartouche(), frame.bottomCartouche(), page}) {
        const QRect g = cartouche->geometry();
        const QColor rosette = cartouche == page ? QColor(Qt::cyan) : QColor(Qt::magenta);
        EXPECT_GT(pixelsOf(after, rosette, QRect(g.left(), g.top(), g.width() / 4, g.height())), 0);
        EXPECT_GT(pixelsOf(after, rosette, QRect(g.right() - g.width() / 4, g.top(), g.width() / 4, g.height())), 0);
    }
}

// Each edition gets its own container, since the edition is fixed by an override when the
// container is built.
TEST_F(FirstPages, CoverPageByEdition) {
    struct Case {
        MushafEdition edition;
        bool arabic;
        QString footer;
    };
    const Case cases[] = {
        {MushafEdition::madina1441, false, QStringLiteral("Hafs from Asim")},
        {MushafEdition::warsh, false, QStringLiteral("Warsh from Nafi")},
        {MushafEdition::douri, true, QStringLiteral("رواية الدوري عن أبي عمرو")},
        // No title column; the footer still names the Hafs riwaya.
        {MushafEdition::shamarly, false, QStringLiteral("Hafs from Asim")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.edition));
        ProviderContainer container{overrides(c.edition)};
        auto w = window(styleWith(false, false), ThemeModeId::light, c.arabic);
        int taps = 0;
        CoverPage cover(
            container, [&] { ++taps; }, w.get());
        cover.resize(700, 1000);
        cover.show();
        EXPECT_EQ(linesOf(cover.footerLines()), QStringList{c.footer});
        EXPECT_EQ(cover.footerLines()->lines().first().size, 16);
        EXPECT_TRUE(cover.footerLines()->lines().first().bold);
        // The header shows the basmala, which the fixture replaces with "b" and which is ready at
        // once.
        EXPECT_EQ(linesOf(cover.headerLines()), QStringList{QStringLiteral("b")});
        CoverBody* body = cover.coverBody();
        // Margins of 4 at the sides and 14 above, none below: 700 - 8 = 692 and 1000 - 14 = 986.
        EXPECT_EQ(cover.frame()->geometry(), QRect(4, 14, 692, 986));
        QAccessibleInterface* heading = QAccessible::queryAccessibleInterface(body);
        ASSERT_TRUE(heading);
        EXPECT_EQ(heading->role(), QAccessible::Heading);
        // This edition has a cover drawing of its own in place of the three text lines, but the
        // body is still announced as a heading.
        if (c.edition == MushafEdition::shamarly) {
            EXPECT_TRUE(body->shamarlyCover());
            EXPECT_TRUE(body->lines().isEmpty());
        } else {
            EXPECT_FALSE(body->shamarlyCover());
            const AppLocalizations& l10n = AppLocalizations::of(*body);
            ASSERT_EQ(body->lines().size(), 3);
            EXPECT_EQ(body->lines()[2], editionTitle(l10n, c.edition));
            // The edition's title alone is muted: below the rule, not in the title above it.
            const QColor muted = ThemeScope::of(body).tokens->tokens.muted;
            const QImage image = body->grab().toImage();
            // A strip of 20 on either side of the middle is left out of both searches, so what is
            // drawn there counts for neither half.
            EXPECT_GT(pixelsOf(image, muted, QRect(0, image.height() / 2 + 20, image.width(), image.height() / 2)), 0);
            EXPECT_EQ(pixelsOf(image, muted, QRect(0, 0, image.width(), image.height() / 2 - 20)), 0);
        }
        // A tap anywhere runs the page's callback: the cartouches, the body, a corner.
        for (QWidget* at : {static_cast<QWidget*>(cover.headerLines()), static_cast<QWidget*>(cover.footerLines()),
                            static_cast<QWidget*>(body), static_cast<QWidget*>(&cover)}) {
            // Delivered as the window delivers a press: to the widget under the point, which
            // passes what it does not take to its parents.
            const QPoint point = at == &cover ? QPoint(2, 2) : at->mapTo(w.get(), at->rect().center());
            QWidget* under = w->childAt(point);
            ASSERT_TRUE(under);
            // The count is taken before each click, so a tap delivered twice, by a part and again
            // by its parent, fails as well as a lost one.
            const int before = taps;
            QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(w.get(), point));
            EXPECT_EQ(taps, before + 1) << at->metaObject()->className();
        }
    }
}

// One page is resized while shown, so the title size has to be worked out again and not kept from
// the first layout.
TEST_F(FirstPages, TheCoverTitleScalesDownToFitANarrowPage) {
    ProviderContainer container{overrides()};
    auto w = window(styleWith(false, false));
    CoverPage cover(container, {}, w.get());
    cover.resize(700, 1000);
    cover.show();
    EXPECT_EQ(cover.coverBody()->titleSize(), CoverBody::kTitleSize);
    cover.resize(200, 1000);
    const double narrow = cover.coverBody()->titleSize();
    // Smaller than full size but above 0, so the title shrinks and does not vanish.
    EXPECT_LT(narrow, CoverBody::kTitleSize);
    EXPECT_GT(narrow, 0);
    const QImage image = cover.coverBody()->grab().toImage();
    // The title does not reach past the body's sides.
    const QColor ink = ThemeScope::of(cover.coverBody()).tokens->tokens.ink;
    // The leftmost column would hold ink if the centred title were wider than the body.
    EXPECT_EQ(pixelsOf(image, ink, QRect(0, 0, 1, image.height())), 0);
}

// Each page is shown before its rows arrive, so both the empty state and the later filling are
// seen for every case.
TEST_F(FirstPages, OpeningPageCartouchesFromTheSurahRows) {
    struct Case {
        qint64 surah;
        bool arabic;
        QStringList top;
        QStringList bottom;
    };
    // The bottom block's second line names the surah with the order one lower. It stays empty for
    // surah 1, since no row has order 4, and for surah 2, which is first; surah 3 finds surah 1.
    const Case cases[] = {
        // An English reader reads the transliterated names.
        {1, false, {"Surah S1", "Meccan · 11 verses · surah 1"}, {"Revealed 5th", ""}},
        // Revealed first: no surah before it; any value but "meccan" is Medinan.
        {2, false, {"Surah S2", "Medinan · 12 verses · surah 2"}, {"Revealed 1th", ""}},
        {3, false, {"Surah S3", "Meccan · 13 verses · surah 3"}, {"Revealed 6th", "After S1"}},
        {3, true, {"سورة س3", "مكية • آياتها ١٣ • ترتيبها ٣"}, {"ترتيبها في النزول ٦", "نزلت بعد س1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surah * 10 + c.arabic);
        // A finished promise takes no further result, so each case needs its own. It has to be
        // swapped in before the container is built and read.
        QPromise<QList<SurahRow>> fresh = started<QList<SurahRow>>();
        std::swap(rows, fresh);
        ProviderContainer container{overrides()};
        auto w = window(styleWith(false, false), ThemeModeId::light, c.arabic);
        OpeningPage page(container, 2, c.surah, new QWidget, {}, {}, {}, w.get());
        page.resize(600, 900);
        page.show();
        // Before the rows load: empty cartouches and the page number.
        EXPECT_TRUE(page.surahBlock()->lines().isEmpty());
        EXPECT_TRUE(page.revelationBlock()->lines().isEmpty());
        ASSERT_TRUE(page.frame()->pageCartouche());
        EXPECT_EQ(qobject_cast<FrameTap*>(page.frame()->pageCartouche()->child())->text(),
                  c.arabic ? QStringLiteral("٢") : QStringLiteral("2"));
        giveRows();
        ASSERT_TRUE(testing::spinUntil([&] { return !page.surahBlock()->lines().isEmpty(); }));
        // English writes "th" after every order, as the surah banners do.
        EXPECT_EQ(linesOf(page.surahBlock()), c.top);
        EXPECT_EQ(linesOf(page.revelationBlock()), c.bottom);
        const QList<CartoucheLine>& t = page.surahBlock()->lines();
        // In the top block the name is the large bold line; in the bottom block the weight is on
        // the second line instead.
        EXPECT_TRUE(t[0].bold && t[0].size == 18 && !t[1].bold && t[1].size == 12);
        const QList<CartoucheLine>& b = page.revelationBlock()->lines();
        EXPECT_TRUE(!b[0].bold && b[0].size == 13 && b[1].bold && b[1].size == 15);
    }
}

// The stored count from the rows is shown first, so the cartouche need not wait for the
// narration's own count, which then replaces it.
TEST_F(FirstPages, TheNarrationsVerseCountReplacesTheStoredOneOnceKnown) {
    ProviderContainer container{overrides(MushafEdition::warsh)};
    auto w = window(styleWith(false, false));
    giveRows();
    OpeningPage page(container, 1, 1, new QWidget, {}, {}, {}, w.get());
    page.show();
    ASSERT_TRUE(testing::spinUntil([&] { return !page.surahBlock()->lines().isEmpty(); }));
    // The stored count of surah 1 is 10 + 1 = 11, while the count promise is still pending.
    EXPECT_EQ(page.surahBlock()->lines()[1].text, QStringLiteral("Meccan · 11 verses · surah 1"));
    count.addResult(9);
    count.finish();
    // The old text has no 9 in it, so the wait cannot end before the new count is shown.
    ASSERT_TRUE(testing::spinUntil([&] { return page.surahBlock()->lines()[1].text.contains(u'9'); }));
    EXPECT_EQ(page.surahBlock()->lines()[1].text, QStringLiteral("Meccan · 9 verses · surah 1"));
}

// The ids just below and just above 1 to 114 and a negative one must find no row, without
// disturbing the rest of the page.
TEST_F(FirstPages, ASurahOutsideTheListShowsEmptyCartouchesAndThePageNumber) {
    for (const qint64 surah : {0LL, -3LL, 115LL}) {
        SCOPED_TRACE(surah);
        QPromise<QList<SurahRow>> fresh = started<QList<SurahRow>>();
        std::swap(rows, fresh);
        // The rows are given beforehand, so the empty cartouches come from the missing row and not
        // from waiting.
        giveRows();
        ProviderContainer container{overrides()};
        auto w = window(styleWith(false, false));
        OpeningPage page(container, 1, surah, new QWidget, {}, {}, {}, w.get());
        page.resize(600, 900);
        page.show();
        // There is no change to spin for when the blocks should stay empty, so the events are run
        // once to let the rows arrive.
        QCoreApplication::processEvents();
        EXPECT_TRUE(page.surahBlock()->lines().isEmpty());
        EXPECT_TRUE(page.revelationBlock()->lines().isEmpty());
        ASSERT_TRUE(page.frame()->pageCartouche());
        EXPECT_TRUE(page.frame()->pageCartouche()->isVisible());
    }
}

// Three counters keep the callbacks apart: the page's tap, the surah's tap and the surah's long
// press, in the order the page takes them.
TEST_F(FirstPages, TheSurahBlockIsOneButtonWithALongPress) {
    ProviderContainer container{overrides()};
    auto w = window(styleWith(false, false));
    giveRows();
    int taps = 0, longs = 0, pageTaps = 0;
    OpeningPage page(
        container, 1, 1, new QWidget, [&] { ++pageTaps; }, [&] { ++taps; }, [&] { ++longs; }, w.get());
    page.resize(600, 900);
    page.show();
    ASSERT_TRUE(testing::spinUntil([&] { return !page.surahBlock()->lines().isEmpty(); }));
    CartoucheLines* block = page.surahBlock();
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(block);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->role(), QAccessible::Button);
    // The two lines are spoken as one sentence each, with commas in place of the dots.
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Surah S1. Meccan, 11 verses, surah 1"));
    ASSERT_TRUE(node->actionInterface());
    // Assistive tools cannot hold a press, so the long press is offered to them as the show-menu
    // action.
    EXPECT_TRUE(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    for (MetaText* text : block->texts()) {
        QAccessibleInterface* part = QAccessible::queryAccessibleInterface(text);
        // A text may have no accessible object at all, or one marked invisible; either way the
        // button alone is read.
        EXPECT_TRUE(!part || part->state().invisible);
    }
    QTest::mouseClick(block, Qt::LeftButton, {}, block->rect().center());
    EXPECT_EQ(taps, 1);
    // Runs the action as an assistive tool would and must end in the long-press callback, not in
    // the tap.
    block->runAccessibleAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_EQ(longs, 1);
    auto* number = qobject_cast<FrameTap*>(page.frame()->pageCartouche()->child());
    QAccessibleInterface* numberNode = QAccessible::queryAccessibleInterface(number);
    EXPECT_EQ(numberNode->text(QAccessible::Name), QStringLiteral("Page 1"));
    number->activate();
    // Still 1 after the earlier click on the surah block, so that click did not reach the page's
    // callback as well.
    EXPECT_EQ(pageTaps, 1);
}

// The label shown and the label spoken differ: the visible number uses Arabic digits, while the
// accessible name is expected with a Western 2.
TEST_F(FirstPages, ArabicPageNumberDigitsAndItsSpokenLabel) {
    ProviderContainer container{overrides()};
    auto w = window(styleWith(false, false), ThemeModeId::light, true);
    OpeningPage page(container, 2, 2, new QWidget, {}, {}, {}, w.get());
    page.show();
    auto* number = qobject_cast<FrameTap*>(page.frame()->pageCartouche()->child());
    ASSERT_TRUE(number);
    EXPECT_EQ(number->text(), QStringLiteral("٢"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(number)->text(QAccessible::Name), QStringLiteral("الصفحة 2"));
}

// The cartouches of the opening picture stay light in every mode, so their ink has to come from
// the light palette even when the window's theme is a night one.
TEST_F(FirstPages, OpeningArtCartouchesKeepDarkOnCreamInANightMode) {
    ProviderContainer container{overrides()};
    const NorvexStyle style = styleWith(false, true);
    auto w = window(style, ThemeModeId::night);
    giveRows();
    OpeningPage page(container, 1, 1, new QWidget, {}, {}, {}, w.get());
    page.resize(820, 1180);
    page.show();
    // Guards the rest: in another look the inks compared below would say nothing about the opening
    // picture.
    ASSERT_EQ(page.frame()->look(), OrnateFrame::Look::opening);
    ASSERT_TRUE(testing::spinUntil([&] { return !page.surahBlock()->lines().isEmpty(); }));
    QCoreApplication::processEvents();
    const QColor lightInk = style.modes[ThemeModeId::light].ink;
    const QColor nightInk = style.modes[ThemeModeId::night].ink;
    // If the two inks were equal, the pixel counts below could not tell them apart.
    ASSERT_NE(lightInk, nightInk);
    EXPECT_EQ(page.surahBlock()->ink(), lightInk);
    const QImage image = page.surahBlock()->grab().toImage();
    // The property alone could be right while the texts are painted otherwise, so the pixels are
    // counted too: light ink somewhere, night ink nowhere.
    EXPECT_GT(pixelsOf(image, lightInk), 0);
    EXPECT_EQ(pixelsOf(image, nightInk), 0);
}

TEST_F(FirstPages, CartoucheLinesKeepEveryFaceWholeAtTheirOwnSize) {
    // The mushaf face reaches far past 1.3 × its size: a block given its own size (as the
    // opening picture's cream cartouches give it) still holds each line whole.
    auto w = window(styleWith(false, false));
    for (const QString& family : {QString(fontfamily::uthmanicHafs), QString(fontfamily::kfgqpcAn)}) {
        SCOPED_TRACE(family.toStdString());
        CartoucheLines block({CartoucheLine{QStringLiteral("بسم"), 17, false, family},
                              CartoucheLine{QStringLiteral("ب · ت"), 12, true, family}},
                             {}, {}, w.get());
        block.show();
        // The block's own size hint is what is under test: it has to allow for faces taller than
        // their nominal size, or a line would stick out.
        block.resize(block.sizeHint());
        ASSERT_EQ(block.texts().size(), 2);
        for (MetaText* text : block.texts()) {
            // Each text sits inside a parent of its own, so its position is mapped into the block
            // before the two are compared.
            const QRect at(text->mapTo(&block, QPoint(0, 0)), text->size());
            // One pixel of tolerance to the right and below allows for rounding to whole pixels;
            // the top and left edges get none.
            EXPECT_TRUE(block.rect().adjusted(0, 0, 1, 1).contains(at))
                << at.x() << "," << at.y() << " " << at.width() << "x" << at.height() << " in " << block.width() << "x"
                << block.height() << " scale " << block.scale();
        }
    }
}

}  // namespace
}  // namespace norvex
