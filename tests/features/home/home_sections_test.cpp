/*
 * Checks the parts of the home screen at two levels. Plain value functions are fed small tables of
 * inputs and compared with exact numbers, links and texts in English and Arabic. Widgets are built
 * by hand, put into the window of a running HomeHarness and asked for their sizes, accessible
 * names and painted pictures. Tests that need a window make their own harness or host widget, so
 * settings changed in one do not reach the next. The widgets are parented to that window or host,
 * which deletes them when the test ends.
 */
#include "features/home/presentation/home_sections.h"

#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/look_cards.h"
#include "core/ui/ui_test_support.h"
#include "features/home/presentation/home_values.h"
#include "l10n/app_localizations.h"

#include "home_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace norvex {
namespace {

using testing::HomeHarness;
using testing::HomeOptions;

// Looking a language up directly lets the value functions be checked in both languages, while the
// harness itself runs in the English that HomeOptions defaults to.
const AppLocalizations& en() {
    return lookupAppLocalizations(AppLocale::en);
}
const AppLocalizations& ar() {
    return lookupAppLocalizations(AppLocale::ar);
}

// Sets just the four fields the home values are compared on; the rest of the row keeps its
// defaults.
ReadingPositionRow positionAt(const QString& edition, qint64 surah, qint64 ayah, qint64 page) {
    ReadingPositionRow row;
    row.edition = edition;
    row.surah = surah;
    row.ayah = ayah;
    row.page = page;
    return row;
}

// A section widget placed in the harness's window (its theme and language), laid out at a width.
template <typename W>
W* placed(HomeHarness& h, W* widget, int width) {
    // setParent() hides a widget, so show() has to come after it, and the resize in between lets
    // the first layout already use the final size. Widgets whose height depends on their width get
    // the height for this width, the others their size hint. Settling then delivers the pending
    // layout and paint events before a test measures anything. The screen owns the widget from
    // here on, so callers never delete it.
    widget->setParent(h.screen());
    widget->resize(width, widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height());
    widget->show();
    HomeHarness::settle();
    return widget;
}

// Progress is the read share of the span, both ends included: 10 to 12 is 3 pages, so 1 unread
// gives (3 - 1) / 3, shown as 67%. With 5 unread the progress itself goes down to -2/3 and only
// the percent text stops at 0, which is why the two are compared separately.
TEST(HomeSections, TodayPercentAndProgress) {
    const struct {
        int from, to, unread;
        double progress;
        QString percentEn, percentAr;
    } cases[] = {
        {10, 12, 3, 0.0, "0%", "٠٪"},      {10, 12, 1, 2.0 / 3, "67%", "٦٧٪"},
        {10, 12, 0, 1.0, "100%", "١٠٠٪"},  {1, 900, 302, 0.5, "50%", "٥٠٪"},  // a span past 604 pages counts as 604
        {10, 12, 5, -2.0 / 3, "0%", "٠٪"},  // more unread than the span: the percent clamps
        {12, 10, 0, 1.0, "100%", "١٠٠٪"},   // a reversed span counts as one page
    };
    // Each row runs in both languages, as Arabic changes the digits and the percent sign but not
    // the number.
    for (const auto& c : cases) {
        const WirdProgress progress{.pagesLeft = c.unread, .span = {c.from, c.to}};
        const home::TodayValues v = home::todayValues(progress, en());
        EXPECT_NEAR(v.progress, c.progress, 1e-9) << c.from << ".." << c.to << " " << c.unread;
        EXPECT_EQ(v.percent, c.percentEn);
        EXPECT_EQ(home::todayValues(progress, ar()).percent, c.percentAr);
    }
    const WirdProgress span{.pagesLeft = 1, .span = {10, 12}};
    EXPECT_EQ(home::todayValues(span, en()).title, "Today");
    EXPECT_EQ(home::todayValues(span, en()).subtitle, "Today's portion: Pages 10 to 12");
    EXPECT_EQ(home::todayValues(span, ar()).subtitle, "ورد اليوم: من صفحة ١٠ إلى صفحة ١٢");
}

// The link is a bare query with no scheme, host or path, whereas a plan's continue link is a full
// address with the plan's id in its path.
TEST(HomeSections, TheTodayLinksCarryThePlansEditionAndPage) {
    const QUrl link = home::todayLink({.pagesLeft = 2, .span = {42, 44}}, MushafEdition::warsh);
    EXPECT_TRUE(link.scheme().isEmpty());
    EXPECT_TRUE(link.host().isEmpty());
    EXPECT_TRUE(link.path().isEmpty());
    EXPECT_EQ(link.toString(), "?page=42&edition=warsh");
    EXPECT_EQ(home::planContinueLink("0f0e").toString(), "norvex://khatmah/0f0e/continue");
}

TEST(HomeSections, TheRingIsClampedAndAnEmptyRingBelowZero) {
    HomeHarness h;
    // TodayCard takes the unclamped progress, so the ring has to bring it into 0 to 1 itself: -0.2
    // becomes 0, 0.4 stays and 1.7 becomes 1.
    for (const auto& [progress, value] : {std::pair{-0.2, 0.0}, std::pair{0.4, 0.4}, std::pair{1.7, 1.0}}) {
        auto* card =
            placed(h, new home::TodayCard({"Today", "Today's portion: Pages 1 to 2", progress, "x"}, {}, {}), 400);
        EXPECT_DOUBLE_EQ(card->ring()->value(), value);
        // The spoken name joins title and subtitle and leaves out the percent text, here "x".
        EXPECT_EQ(card->accessibleName(), "Today. Today's portion: Pages 1 to 2");
    }
    // Below zero the ring is drawn exactly as an empty one, unlike one that has begun.
    const auto picture = [&](double progress) {
        // Text and size are the same for each picture, so a difference can only come from the
        // progress.
        return placed(h, new home::ProgressRing(progress, "0%", 60), 60)->grab().toImage();
    };
    EXPECT_EQ(picture(-0.2), picture(0.0));
    // Shows that the comparison can tell rings apart; without it the equality above would also
    // hold for a ring that paints no progress.
    EXPECT_NE(picture(0.3), picture(0.0));
}

// Journey holds the mastered count first and the memorized count second. The percent is the first
// over the second: 3 of 11 is 27.3, shown as 27. With nothing memorized it is 0 and the summary
// becomes an invitation. The counts 1, 2, 7, 11 and 100 are there because Arabic words the verse
// noun differently for them.
TEST(HomeSections, JourneyShareSummaryAndLadder) {
    const struct {
        Journey journey;
        int percent;
        QString en, ar;
    } cases[] = {
        {{0, 0}, 0, "Recite what you know and your progress is kept here.", "سمّع ما تحفظ فيُحفظ هنا تقدّمك."},
        {{1, 1}, 100, "1 verse memorized, 1 mastered", "محفوظ آية واحدة، منها ١ متقنة"},
        {{2, 2}, 100, "2 verses memorized, 2 mastered", "محفوظ آيتان، منها ٢ متقنة"},
        {{3, 11}, 27, "11 verses memorized, 3 mastered", "محفوظ ١١ آية، منها ٣ متقنة"},
        {{5, 7}, 71, "7 verses memorized, 5 mastered", "محفوظ ٧ آيات، منها ٥ متقنة"},
        // Accurate recitations need no strength: more mastered than memorised stays at 100 %.
        {{150, 100}, 100, "100 verses memorized, 150 mastered", "محفوظ ١٠٠ آية، منها ١٥٠ متقنة"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(home::journeyPercent(c.journey), c.percent);
        EXPECT_EQ(home::journeySummary(c.journey, en()), c.en);
        EXPECT_EQ(home::journeySummary(c.journey, ar()), c.ar);
    }
    // Shares are given as fractions and shown as whole percents, so 0.254 reads 25%.
    EXPECT_EQ(home::ladderLabel(3, 0.5, 0.254, en()), "Juz 3: 50% memorized, 25% mastered");
    EXPECT_EQ(home::ladderLabel(30, 1.0, 0.0, ar()), "الجزء ٣٠: محفوظ ١٠٠٪، متقن ٠٪");

    JuzLadder ladder;
    // The ladder counts from 0 while the labels count from 1: entry 0 is Juz 1 and entry 29 is Juz
    // 30.
    ladder.memorized[0] = 0.5;
    ladder.mastered[0] = 0.25;
    HomeHarness h;
    auto* card = placed(h, new home::JourneyCard({1, 4}, ladder, {}, {}), 500);
    EXPECT_EQ(card->objectName(), "home-journey");
    EXPECT_EQ(card->share(), "25%");
    EXPECT_EQ(card->accessibleName(), "Hifz journey. 4 verses memorized, 1 mastered");
    const QList<home::LadderBar*> bars = card->bars();
    // Has to stop the test on a mismatch, because bars[29] is read below.
    ASSERT_EQ(bars.size(), 30);
    EXPECT_EQ(bars[0]->accessibleName(), "Juz 1: 50% memorized, 25% mastered");
    EXPECT_EQ(bars[29]->accessibleName(), "Juz 30: 0% memorized, 0% mastered");
}

// On a narrow column the summary wraps onto more lines and the card grows for them, instead of
// being cut after its first line.
TEST(HomeSections, TheJourneySummaryWrapsOnANarrowCard) {
    HomeHarness h;
    auto* wide = placed(h, new home::JourneyCard({0, 0}, {}, {}, {}), 900);
    auto* narrow = placed(h, new home::JourneyCard({0, 0}, {}, {}, {}), 330);
    QList<home::LinesText*> texts;
    // The card may hold other paragraphs too, so the summary is picked out by its opening word.
    for (home::LinesText* t : narrow->findChildren<home::LinesText*>())
        if (t->text().startsWith(QStringLiteral("Recite"))) texts.append(t);
    ASSERT_EQ(texts.size(), 1);
    home::LinesText* summary = texts[0];
    // Makes sure the text really wraps at this width; on a single line the height checks below
    // would prove nothing.
    ASSERT_GT(summary->linesAt(summary->width()).size(), 1);
    EXPECT_GE(summary->height(), summary->heightForWidth(summary->width()));
    EXPECT_GT(narrow->height(), wide->height());
}

// A paragraph keeps its lines between paints; a narrower width or a theme with larger type lays
// it out again, as a paragraph made in that theme would be.
TEST(HomeSections, AParagraphIsLaidOutAgainForAnotherWidthOrTheme) {
    QWidget host;
    Theme small = appTheme(false, InterfaceStyle::handasi, ThemeModeId::light, test::sampleStyle(), UiFont::plex);
    small.text.bodyMedium.size = 14;
    // A copy that differs in the body size alone, so any change in the lines comes from the larger
    // type.
    Theme large = small;
    large.text.bodyMedium.size = 28;
    const QString text = QStringLiteral("Recite a page each day and the whole reading ends within the month");
    // The paragraph is given a function from theme to text style, not a fixed style, so it can ask
    // again once another theme is installed.
    const auto style = [](const Theme& t) { return t.text.bodyMedium; };
    ThemeScope::install(&host, small);
    auto* kept = new home::LinesText(text, style, 0, Qt::AlignLeading, &host);
    const QStringList wide = kept->linesAt(300);
    EXPECT_GT(kept->linesAt(120).size(), wide.size());
    // Going back to 300 after 120 must not return the lines of the narrower width.
    EXPECT_EQ(kept->linesAt(300), wide);
    ThemeScope::install(&host, large);
    auto* fresh = new home::LinesText(text, style, 0, Qt::AlignLeading, &host);
    // The older paragraph has seen the small theme and the new one has not, so equal results mean
    // nothing was carried over. The second 300 repeats the return to an earlier width under the
    // large theme.
    for (const int width : {300, 120, 300}) {
        EXPECT_EQ(kept->linesAt(width), fresh->linesAt(width)) << width;
        EXPECT_EQ(kept->heightForWidth(width), fresh->heightForWidth(width)) << width;
    }
    // Confirms that the large type does change the layout; otherwise two paragraphs that both
    // ignored the theme would agree as well.
    EXPECT_GT(kept->linesAt(300).size(), wide.size());
}

// The height is four units and three gaps of 12: 4 * 128 + 36 = 548. Turned round, a given height
// of 800 leaves (800 - 36) / 4 = 191 a unit, while 300 would leave 66 and is raised to 128. That
// minimum grows with the text scale, to 192 at 1.5.
TEST(HomeSections, BentoUnitAndHeight) {
    EXPECT_DOUBLE_EQ(home::bentoUnit(std::nullopt, 1.0), 128);
    EXPECT_DOUBLE_EQ(home::bentoHeight(home::bentoUnit(std::nullopt, 1.0)), 548);
    EXPECT_DOUBLE_EQ(home::bentoUnit(800, 1.0), 191);
    EXPECT_DOUBLE_EQ(home::bentoUnit(300, 1.0), 128);  // below the minimum unit
    EXPECT_DOUBLE_EQ(home::bentoUnit(std::nullopt, 1.5), 192);

    HomeHarness h({.window = {1440, 900}});
    auto* bento = placed(h, new home::HomeBento(h.screen()->tiles(), 800, "a", "b", 1.0), 700);
    EXPECT_EQ(bento->height(), 800);
    const QList<LookCard*> cards = bento->cards();
    // The cards are read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(cards.size(), 12);
    // The big tile takes half the top part; the two tile rows are one unit high each.
    EXPECT_EQ(cards[0]->height(), 2 * 191 + 12);
    EXPECT_EQ(cards[4]->height(), 191);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. The column adds up to
    // 394 + 12 + 191 + 12 + 191 = 800, so the last tile row ends at the card's lower edge.
    EXPECT_EQ(cards[8]->geometry().bottom() + 1, 800);
    EXPECT_EQ(cards[0]->accessibleName(), "Mushaf");
    EXPECT_EQ(cards[0]->accessibleDescription(), "a");
}

// The column count stays between 2 and 3: a width of 100 still gets 2 and 1000 no more than 3.
// Larger text needs wider columns, so 400 drops from 3 to 2 at a scale of 1.6.
TEST(HomeSections, MedallionColumnsAndRows) {
    for (const auto& [width, columns] :
         {std::pair{250.0, 2}, std::pair{400.0, 3}, std::pair{1000.0, 3}, std::pair{100.0, 2}}) {
        EXPECT_EQ(home::medallionColumns(width, 1.0), columns) << width;
    }
    EXPECT_EQ(home::medallionColumns(400, 1.6), 2);
    HomeHarness h({.window = {600, 900}});
    for (const auto& [width, rows] : {std::pair{250, 6}, std::pair{400, 4}}) {
        auto* grid = placed(h, new home::HomeMedallions(h.screen()->tiles(), 1.0), width);
        // Cards in one row share their y, so the number of distinct values is the number of rows:
        // 12 tiles make 6 rows of 2 or 4 rows of 3.
        QSet<int> tops;
        for (LookCard* card : grid->cards()) {
            tops.insert(card->y());
            EXPECT_GE(card->height(), 124);
        }
        EXPECT_EQ(tops.size(), rows) << width;
        EXPECT_EQ(home::gridRows(12, home::medallionColumns(width, 1.0)), rows);
    }
}

// The card stacks its content when it is given a height to fill, or when the text scale goes past
// 1.5; 1.5 itself still fits side by side. The function and the built card are both checked, so
// that the card cannot decide differently.
TEST(HomeSections, ContinueCardLabelsAndStacking) {
    HomeHarness h;
    const SurahRow row = testing::fixtureSurahs()[0];
    auto* start = placed(
        h, new home::ContinueCard({.start = true, .surahRow = row, .meta = "Surah 1 | verse 1 · page 1"}, {1.0, 1.0}),
        500);
    EXPECT_EQ(start->label(), "Start reading");
    EXPECT_EQ(start->button()->text(), "Start reading");
    EXPECT_EQ(start->button()->objectName(), "home-continue-button");
    EXPECT_EQ(start->accessibleName(), "Start reading. Surah 1 | verse 1 · page 1");
    EXPECT_FALSE(start->stacked());

    const struct {
        bool fill;
        double textScale;
        bool stacked;
    } cases[] = {{false, 1.0, false}, {true, 1.0, true}, {false, 1.5, false}, {false, 1.6, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(home::continueStacks(c.fill, c.textScale), c.stacked);
        auto* card = placed(
            h, new home::ContinueCard({.fill = c.fill ? std::optional<double>(300) : std::nullopt}, {1.0, c.textScale}),
            500);
        EXPECT_EQ(card->stacked(), c.stacked);
        if (c.fill) {
            // The fill height is a lower bound, so the card may be taller if its content needs it.
            EXPECT_GE(card->height(), 300);
        }
    }
}

TEST(HomeSections, TheContinueCardIsFramedInTheMakhtutaStyle) {
    for (const InterfaceStyle style : {InterfaceStyle::makhtuta, InterfaceStyle::handasi, InterfaceStyle::layli}) {
        HomeHarness h;
        (void)h.container().read(settingsProvider).setInterfaceStyle(style);
        // The page has to take in the new style before the card is looked up. find() then returns
        // a visible card, not one left over from a replaced page.
        HomeHarness::settle();
        auto* card = h.find<home::ContinueCard>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->framed(), style == InterfaceStyle::makhtuta) << toName(style).toStdString();
    }
}

// The note is joined to the title in the spoken name, and without a note no stray full stop is
// left behind.
TEST(HomeSections, BigActionsNameTheirNote) {
    HomeHarness h;
    auto* action =
        placed(h, new home::BigAction("graphic_eq", "Recitation practice", QString("Recite."), false, {}), 600);
    EXPECT_EQ(action->accessibleName(), "Recitation practice. Recite.");
    EXPECT_GE(action->height(), 96);
    auto* bare = placed(h, new home::BigAction("headphones", "Listen", std::nullopt, false, {}), 600);
    EXPECT_EQ(bare->accessibleName(), "Listen");
}

// A missing position and a missing surah list are treated differently: the first falls back to
// surah 1, verse 1, page 1, the second gives no text at all.
TEST(HomeSections, HeroValues) {
    const ReadingPositionRow position = positionAt("madina1441", 3, 7, 50);
    const QList<SurahRow> surahs = testing::fixtureSurahs(3);
    EXPECT_EQ(home::heroMeta(surahs, position, en()), "Surah 3 | verse 7 · page 50");
    EXPECT_EQ(home::heroMeta(surahs, position, ar()), "سورة 3 | الآية ٧ • صفحة ٥٠");
    EXPECT_EQ(home::heroMeta(surahs, std::nullopt, en()), "Surah 1 | verse 1 · page 1");
    EXPECT_EQ(home::heroMeta(std::nullopt, position, en()), std::nullopt);
    // A surah the list does not hold gives no row rather than a read past its end.
    ReadingPositionRow far = position;
    far.surah = 200;
    EXPECT_EQ(home::heroSurahRow(surahs, far), std::nullopt);
    EXPECT_EQ(home::heroSurahRow(QList<SurahRow>{}, std::nullopt), std::nullopt);
    EXPECT_EQ(home::heroSurahRow(surahs, position)->id, 3);
    EXPECT_EQ(home::tafsirLocation(position), "/mushaf/tafsir?s=3&a=7");
    EXPECT_EQ(home::tafsirLocation(std::nullopt), "/mushaf/tafsir?s=1&a=1");
}

// The key names the page picture to look for: edition, page, the "L" passed in, a flag that is
// true for the wide row and false for the tall ones, and the window size. With no saved position
// it uses page 1 of the current edition. A position saved in another edition gives no key, since
// its page number belongs to that edition, but the location still opens the reader.
TEST(HomeSections, ContinuePlans) {
    const QSize wide(1280, 820), tall(800, 1000);
    const ReadingPositionRow here = positionAt("madina1441", 2, 5, 7);
    const ReadingPositionRow elsewhere = positionAt("warsh", 2, 5, 7);
    const struct {
        std::optional<ReadingPositionRow> position;
        QSize window;
        bool elderly;
        std::optional<SnapshotKey> key;
        QString location;
    } cases[] = {
        {std::nullopt, wide, false, SnapshotKey{"madina1441", 1, "L", true, 1280, 820}, "/mushaf?page=1&entry=home"},
        {std::nullopt, tall, true, SnapshotKey{"madina1441", 1, "L", false, 800, 1000}, "/mushaf?entry=home"},
        {here, tall, false, SnapshotKey{"madina1441", 7, "L", false, 800, 1000}, "/mushaf?entry=home"},
        {elsewhere, wide, false, std::nullopt, "/mushaf?entry=home"},
    };
    for (const auto& c : cases) {
        const home::ContinuePlan plan = home::continuePlan(c.position, "madina1441", "L", c.window, c.elderly);
        EXPECT_EQ(plan.key, c.key);
        EXPECT_EQ(plan.location, c.location);
    }
}

// The shadow must be rendered once for all the paints here, the one after the resize included.
TEST(HomeSections, TheDepthFrameDrawsItsShadowOnceAndHidesForAnEmptyChild) {
    HomeHarness h;
    auto* child = new QWidget;
    child->setMinimumSize(200, 80);
    auto* depth = placed(h, new home::Depth(18, child), 300);
    // grab() paints whether or not the window system has exposed the window yet, which
    // repaint() does not promise.
    (void)depth->grab();
    (void)depth->grab();
    depth->resize(320, 130);
    (void)depth->grab();
    EXPECT_EQ(depth->shadowRenders(), 1);
    auto* empty = new QWidget;
    empty->setFixedSize(0, 0);
    auto* hidden = new home::Depth(18, empty, h.screen());
    EXPECT_TRUE(hidden->isHidden());
}

// The frame's shadow and the continue pill's are kept between paints: a widget resized after
// painting paints what a fresh one of that size paints, not its old picture.
TEST(HomeSections, KeptShadowsAreDrawnAgainForANewSize) {
    HomeHarness h;
    const auto sameAfterResize = [&](const std::function<QWidget*()>& make, QSize first, QSize second) {
        QWidget* resized = make();
        resized->setParent(h.screen());
        resized->resize(first);
        resized->show();
        (void)resized->grab();
        // The grab before this fills whatever the widget keeps at its first size; without it there
        // would be no old picture to reuse by mistake. Depth, for example, is painted at 300 by
        // 120, resized to 340 by 150 and compared with one that was painted only at 340 by 150.
        resized->resize(second);
        QWidget* fresh = make();
        fresh->setParent(h.screen());
        fresh->resize(second);
        fresh->show();
        HomeHarness::settle();
        // Wherever the pointer rests, neither is hovered.
        resized->setAttribute(Qt::WA_UnderMouse, false);
        fresh->setAttribute(Qt::WA_UnderMouse, false);
        return resized->grab().toImage() == fresh->grab().toImage();
    };
    EXPECT_TRUE(sameAfterResize(
        [] {
            auto* child = new QWidget;
            child->setMinimumSize(100, 40);
            return new home::Depth(18, child);
        },
        {300, 120}, {340, 150}));
    EXPECT_TRUE(sameAfterResize([] { return new home::ContinueButton(QStringLiteral("Continue reading"), true, {}); },
                                {260, 54}, {320, 62}));
}

}  // namespace
}  // namespace norvex
