/*
 * Checks the shared building blocks of the page frames: quarter and page wordings, the tappable
 * text, the cartouche, the plain frame and the reading bar. Wordings are compared from a table in
 * both languages, widgets by their geometry, their labels and what they report to accessibility.
 * Long presses are driven by a manual clock installed in PageTurning, so no test waits in real
 * time. Arabic windows also show which digits are drawn and which are spoken.
 */
#include "features/mushaf/presentation/widgets/frames/frame_parts.h"

#include "core/ui/kit/kit_test_support.h"
#include "features/mushaf/presentation/widgets/frames/frames_test_support.h"
#include "features/mushaf/presentation/widgets/frames/reading_bar.h"
#include "features/mushaf/presentation/widgets/page/page_turning.h"
#include "l10n/app_localizations.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QContextMenuEvent>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using test::kitWindow;
using test::labelTexts;

// The hizb is optional because a frame must also work when it is unknown.
FrameInfo partsPageInfo(qint64 page, std::optional<qint64> hizb) {
    FrameInfo info;
    info.page = page;
    info.juz = 3;
    info.hizb = hizb;
    info.surahName = QStringLiteral("البقرة");
    return info;
}

// Needs a widget that has an accessible interface, as the result is used without a null check. Qt
// owns the interface, so it is not deleted here.
QAccessible::Role roleOf(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->role();
}

// Also needs an action interface; it is called for FrameTap widgets, which have one even when they
// offer no action.
QStringList actionsOf(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->actionInterface()->actionNames();
}

TEST(FrameTexts, QuarterWordingsInBothLanguages) {
    const AppLocalizations& en = lookupAppLocalizations(u"en");
    const AppLocalizations& ar = lookupAppLocalizations(u"ar");
    struct Case {
        std::optional<qint64> quarter;
        std::optional<qint64> hizb;
        QString wordingEn, wordingAr, shortEn, shortAr;
    };
    // Four quarters make a hizb: for 7, (7 - 1) / 4 = 1 full hizb lies before it, so it is in hizb
    // 2, and the remainder 2 means half. For 240 the same steps give hizb 60 with remainder 3,
    // three quarters.
    const Case cases[] = {
        {1, {}, "Hizb 1", "الحزب ١", "Hizb 1", "الحزب ١"},
        {2, {}, "Quarter of hizb 1", "ربع الحزب ١", "¼ Hizb 1", "¼ الحزب ١"},
        {7, {}, "Half of hizb 2", "نصف الحزب ٢", "½ Hizb 2", "½ الحزب ٢"},
        {8, {}, "Three quarters of hizb 2", "ثلاثة أرباع الحزب ٢", "¾ Hizb 2", "¾ الحزب ٢"},
        {240, {}, "Three quarters of hizb 60", "ثلاثة أرباع الحزب ٦٠", "¾ Hizb 60", "¾ الحزب ٦٠"},
        // Outside 1..240, or unknown: the hizb alone, or nothing.
        {0, 5, "", "", "Hizb 5", "الحزب ٥"},
        {241, 61, "", "", "Hizb 61", "الحزب ٦١"},
        {std::nullopt, 12, "", "", "Hizb 12", "الحزب ١٢"},
        {-4, {}, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quarter.value_or(-1000));
        // This function takes a plain number, so an unknown quarter is passed as 0, which is
        // outside the range and gives an empty text.
        EXPECT_EQ(quarterWording(en, c.quarter.value_or(0)), c.wordingEn);
        EXPECT_EQ(quarterWording(ar, c.quarter.value_or(0)), c.wordingAr);
        // The short form gets both optional values and can fall back to the hizb, which is shown
        // as given, even 61.
        EXPECT_EQ(hizbQuarterText(en, c.quarter, c.hizb), c.shortEn);
        EXPECT_EQ(hizbQuarterText(ar, c.quarter, c.hizb), c.shortAr);
    }
    EXPECT_EQ(juzLabel(ar, 12), QStringLiteral("الجزء ١٢"));
    EXPECT_EQ(hizbLabel(en, 12), QStringLiteral("Hizb 12"));
    // Spoken page numbers keep Western digits in Arabic.
    EXPECT_EQ(spokenPageLabel(ar, 12), QStringLiteral("الصفحة 12"));
    EXPECT_EQ(spokenPageLabel(en, 12), QStringLiteral("Page 12"));
}

// PageTurning is one object for the whole process and holds a pointer to this fixture's clock.
// TearDown resets it while the clock still exists, so later tests do not inherit the pointer.
class FrameTapInput : public ::testing::Test {
protected:
    void SetUp() override {
        PageTurning::instance().resetForTesting();
        PageTurning::instance().setClock(&clock);
    }
    void TearDown() override { PageTurning::instance().resetForTesting(); }
    // Time moves only through advance, which makes the long-press limit testable to the
    // millisecond.
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC)};
    int taps = 0;
    int longPresses = 0;
};

TEST_F(FrameTapInput, TapsHoldsRightClicksAndKeys) {
    auto window = kitWindow();
    window->show();
    // Three variants cover the combinations used below: tap with long press, long press alone, and
    // neither.
    auto* both = new FrameTap(
        "Al-Baqarah", [this] { ++taps; }, [this] { ++longPresses; }, true, {}, {}, window.get());
    auto* holdOnly = new FrameTap(
        "Juz 3", {}, [this] { ++longPresses; }, false, {}, {}, window.get());
    auto* plain = new FrameTap("Hizb 5", {}, {}, false, {}, {}, window.get());
    // No layout manages these widgets, so they are sized by hand; the presses at their centre rely
    // on that.
    for (FrameTap* t : {both, holdOnly, plain}) t->resize(t->sizeHint());

    // A button only with a tap; the long press is the menu action.
    EXPECT_EQ(roleOf(both), QAccessible::Button);
    const QString press = QAccessibleActionInterface::pressAction(),
                  menu = QAccessibleActionInterface::showMenuAction();
    EXPECT_TRUE(actionsOf(both).contains(press));
    EXPECT_TRUE(actionsOf(both).contains(menu));
    EXPECT_EQ(roleOf(holdOnly), QAccessible::StaticText);
    EXPECT_FALSE(actionsOf(holdOnly).contains(press));
    EXPECT_TRUE(actionsOf(holdOnly).contains(menu));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(holdOnly)->text(QAccessible::Name), QStringLiteral("Juz 3"));
    EXPECT_FALSE(actionsOf(plain).contains(press));
    EXPECT_FALSE(actionsOf(plain).contains(menu));

    test::mouseClick(both);
    EXPECT_EQ(taps, 1);
    // Held for the long-press time: a long press and no tap on release.
    test::mousePress(both, both->rect().center());
    // One millisecond short must do nothing, and the next one completes the press, so the limit
    // itself already counts as long.
    clock.advance(FrameTapTarget::kLongPressMs - 1);
    EXPECT_EQ(longPresses, 0);
    clock.advance(1);
    EXPECT_EQ(longPresses, 1);
    test::mouseRelease(both, both->rect().center());
    // The long press has used up this gesture, so the release leaves the count at the 1 from the
    // earlier click.
    EXPECT_EQ(taps, 1);

    // Without a tap it still takes a long press: held, right-clicked, the menu key.
    test::mousePress(holdOnly, holdOnly->rect().center());
    clock.advance(FrameTapTarget::kLongPressMs);
    test::mouseRelease(holdOnly, holdOnly->rect().center());
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, holdOnly->rect().center(),
                                 holdOnly->mapToGlobal(holdOnly->rect().center()));
    QApplication::sendEvent(holdOnly, &rightClick);
    test::keyClick(holdOnly, Qt::Key_Menu);
    // The path an assistive tool takes: the menu action triggers the same callback as holding.
    QAccessible::queryAccessibleInterface(holdOnly)->actionInterface()->doAction(
        QAccessibleActionInterface::showMenuAction());
    // One from the first widget plus four from this one: the hold, the right click, the menu key
    // and the accessible action.
    EXPECT_EQ(longPresses, 5);
    test::keyClick(both, Qt::Key_Space);
    EXPECT_EQ(taps, 2);

    // A press that moves away is neither.
    test::mousePress(both, QPoint(1, 1));
    // A move event has no changed button but reports the left one as held, which makes it a drag
    // of 29 pixels.
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 1), QPointF(both->mapToGlobal(QPoint(30, 1))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(both, &move);
    // The full time passes after the move, which shows that moving away has stopped the pending
    // long press and not merely the tap.
    clock.advance(FrameTapTarget::kLongPressMs);
    test::mouseRelease(both, QPoint(30, 1));
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(longPresses, 5);
}

TEST(FrameBlocks, CartoucheLeavesRoomForItsOrnamentEitherWay) {
    QImage rosette(20, 20, QImage::Format_ARGB32_Premultiplied);
    rosette.fill(Qt::red);
    // The null image stands for a cartouche without an ornament.
    for (const QImage& ornament : {rosette, QImage()}) {
        Cartouche cartouche(74, 30, std::nullopt, ornament, nullptr);
        // The view is 106.4 - 74 = 32.4 wider than the plate, 16.2 at each end, with or without
        // the picture, so plates keep their size and place in both cases.
        EXPECT_DOUBLE_EQ(cartouche.viewSize().width(), 106.4);
        EXPECT_DOUBLE_EQ(cartouche.viewSize().height(), 30);
        EXPECT_DOUBLE_EQ(cartouche.plateRect().width(), 74);
    }
    // The rosettes stand at the two ends of the whole view, and nothing at the ends without one.
    auto window = kitWindow();
    window->show();
    auto* with = new Cartouche(74, 30, QColor(Qt::white), rosette, nullptr, window.get());
    auto* without = new Cartouche(74, 30, QColor(Qt::white), QImage(), nullptr, window.get());
    const QImage a = with->grab().toImage();
    const QImage b = without->grab().toImage();
    EXPECT_EQ(a.pixelColor(3, 15), QColor(Qt::red));
    // The mirror of x = 3: the last column is width - 1, so width - 4 is 3 in from it.
    EXPECT_EQ(a.pixelColor(a.width() - 4, 15), QColor(Qt::red));
    EXPECT_NE(b.pixelColor(3, 15), QColor(Qt::red));
}

TEST(FrameBlocks, PlainFrameWhileLoadingAndWithoutHizb) {
    auto window = kitWindow({.arabic = true});
    window->show();
    auto* page = new QWidget;
    PlainFrame frame(std::nullopt, page, {}, window.get());
    frame.resize(600, 900);
    frame.show();
    // Loading: no header, an empty 44-high footer, the body still there.
    EXPECT_FALSE(frame.header());
    EXPECT_FALSE(frame.pageNumber());
    EXPECT_EQ(frame.footerRect().height(), 44);
    // The body has 10 free on each side, 600 - 20 = 580, and starts at 0 because no header takes
    // room yet.
    EXPECT_EQ(frame.bodyRect(), QRect(10, 0, 580, 900 - 44));
    EXPECT_EQ(page->size(), QSize(580, 856));

    // Captured by reference in the callback, so it is declared before the frame that may call it.
    int pageTaps = 0;
    FrameCallbacks callbacks;
    callbacks.onPageTap = [&] { ++pageTaps; };
    PlainFrame noHizb(partsPageInfo(12, std::nullopt), new QWidget, callbacks, window.get());
    noHizb.resize(600, 900);
    noHizb.show();
    // A missing hizb takes its separator with it, so the header does not end in a stray ornament.
    EXPECT_EQ(labelTexts(noHizb.header()), (QStringList{"البقرة", "✦", "الجزء ٣"}));
    ASSERT_TRUE(noHizb.pageNumber());
    // The drawn number uses Arabic digits, while the accessible name keeps Western ones.
    EXPECT_EQ(noHizb.pageNumber()->shown(), QStringLiteral("١٢"));
    EXPECT_EQ(noHizb.pageNumber()->accessibleName(), QStringLiteral("الصفحة 12"));
    EXPECT_EQ(roleOf(noHizb.pageNumber()), QAccessible::Button);
    // With a header the body starts lower; only a minimum is checked, not the exact header height.
    EXPECT_GT(noHizb.bodyRect().top(), 30);
    // QRect::bottom is the last row inside the rectangle, so 1 is added to get the edge where the
    // footer begins.
    EXPECT_EQ(noHizb.bodyRect().bottom() + 1, 900 - 44);
    test::mouseClick(noHizb.pageNumber());
    EXPECT_EQ(pageTaps, 1);

    PlainFrame full(partsPageInfo(12, 5), new QWidget, {}, window.get());
    EXPECT_EQ(labelTexts(full.header()), (QStringList{"البقرة", "✦", "الجزء ٣", "✦", "الحزب ٥"}));
    // Without a tap the page number is no button.
    EXPECT_EQ(roleOf(full.pageNumber()), QAccessible::StaticText);
}

TEST(FrameBlocks, ReadingBarParts) {
    ProviderContainer container;
    auto window = kitWindow({.arabic = true});
    window->show();
    ReadingBar empty(container, 12, std::nullopt, std::nullopt, false, nullptr, window.get());
    empty.resize(500, 26);
    empty.show();
    EXPECT_EQ(empty.height(), 26);
    // With no quarter, catchword or tools the bar creates no child widgets at all, yet keeps its
    // height.
    EXPECT_TRUE(empty.findChildren<QWidget*>().isEmpty());

    auto* tools = new QWidget;
    tools->setFixedSize(120, 20);
    // Quarter 46 is in hizb 12: (46 - 1) / 4 = 11 full ones before it, and the remainder 1 means a
    // quarter.
    ReadingBar bar(container, 12, 46, QStringLiteral("word"), false, tools, window.get());
    bar.setLayoutDirection(Qt::RightToLeft);
    bar.resize(500, 26);
    bar.show();
    ASSERT_TRUE(bar.quarterLabel());
    EXPECT_EQ(bar.quarterLabel()->text(), QStringLiteral("ربع الحزب ١٢"));
    // The number is a run of its own in a second font; joined together, the runs give the label's
    // text.
    EXPECT_EQ(bar.quarterLabel()->runs(),
              (QList<QuarterLabel::Run>{{"ربع الحزب ", "UthmanicHafs"}, {"١٢", "VelunarNaskh"}}));
    ASSERT_TRUE(bar.catchwordText());
    EXPECT_EQ(bar.catchwordText()->accessibleName(), QStringLiteral("الكلمة الأولى في الصفحة التالية: word"));
    // Right to left: the quarter on the right, the catchword on the left, the tools centred.
    EXPECT_EQ(bar.quarterLabel()->geometry().right(), 500 - 12 - 1);
    EXPECT_EQ(bar.catchwordText()->geometry().left(), 12);
    // Centred both ways: (500 - 120) / 2 = 190 and (26 - 20) / 2 = 3.
    EXPECT_EQ(tools->geometry(), QRect(190, 3, 120, 20));

    // The plan's compact portion follows the quarter on its side, and goes when it hides.
    auto* indicator = new QWidget;
    indicator->setFixedSize(60, 18);
    bar.setIndicator(indicator);
    const QRect quarter = bar.quarterLabel()->geometry();
    // In this direction the indicator comes left of the quarter, so the gap and its own width are
    // subtracted. Its top is (26 - 18) / 2 = 4.
    EXPECT_EQ(indicator->geometry(), QRect(quarter.left() - ReadingBar::kIndicatorGap - 60, 4, 60, 18));
    // Measured while the indicator is visible, as the base for the comparison after hiding it.
    const int wide = bar.sizeHint().width();
    indicator->hide();
    // The gap disappears together with the indicator, so no empty space remains beside the
    // quarter.
    EXPECT_EQ(bar.sizeHint().width(), wide - ReadingBar::kIndicatorGap - 60);

    // Kept to the pages' span, the row's ends move in with it; a span outside the bar is cut to it.
    indicator->show();
    bar.setRowSpan(std::pair{100, 420});
    EXPECT_EQ(bar.quarterLabel()->geometry().right(), 420 - 12 - 1);
    EXPECT_EQ(bar.catchwordText()->geometry().left(), 100 + 12);
    EXPECT_EQ(indicator->geometry().right(), bar.quarterLabel()->geometry().left() - ReadingBar::kIndicatorGap - 1);
    // The tools stay centred in the whole bar. Centred in the span they would start at (100 + 420)
    // / 2 - 60 = 200.
    EXPECT_EQ(tools->geometry(), QRect(190, 3, 120, 20));
    // Cut to 0 and 500, which gives the same positions as without a span.
    bar.setRowSpan(std::pair{-40, 900});
    EXPECT_EQ(bar.quarterLabel()->geometry().right(), 500 - 12 - 1);
    EXPECT_EQ(bar.catchwordText()->geometry().left(), 12);

    // A quarter outside 1..240 is no quarter.
    ReadingBar odd(container, 12, 241, std::nullopt, false, nullptr, window.get());
    // The label is absent, not present with an empty text, so callers have to check the pointer.
    EXPECT_FALSE(odd.quarterLabel());
}

}  // namespace
}  // namespace norvex
