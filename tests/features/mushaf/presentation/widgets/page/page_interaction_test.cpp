/*
 * Checks the plain data side of a page: copying an interaction, reading tajweed rectangles from
 * text, cutting the SVG source into layers, and building accessible nodes for verses. The node
 * tests follow the path from drawn rectangles through mergeVerseRects to verseSemantics, then run
 * actions on the nodes and see which PageInteraction callback records a call. The expected results
 * cover missing callbacks, labels and SVG groups as well as complete input.
 */
#include "features/mushaf/presentation/widgets/page/page_interaction.h"
#include "features/mushaf/presentation/widgets/page/page_svg_cuts.h"
#include "features/mushaf/presentation/widgets/page/verse_semantics.h"

#include <QAccessibleActionInterface>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace norvex {
namespace {

// The two rectangles treat nullopt differently: for the word it means none, for the follow
// rectangle it means unchanged. A caller that wants the word to stay must pass it again.
TEST(PageInteraction, CopyWithKeepsTheFollowRectangleWhenNoneIsGivenAndAlwaysReplacesTheWord) {
    PageInteraction base;
    base.wordRect = QRectF(1, 2, 3, 4);
    base.followRect = QRectF(5, 6, 7, 8);
    base.selected = {VerseKey{2, 1}};
    base.tajweedText = QStringLiteral("kept");

    const PageInteraction cleared = base.copyWith(std::nullopt, std::nullopt, {});
    EXPECT_FALSE(cleared.wordRect);
    EXPECT_EQ(cleared.followRect, QRectF(5, 6, 7, 8));
    // The selection is replaced as a whole, so an empty set clears it and the later {2:3} doesn't
    // join the earlier 2:1.
    EXPECT_TRUE(cleared.selected.isEmpty());
    EXPECT_EQ(cleared.tajweedText, QStringLiteral("kept"));

    const PageInteraction moved = base.copyWith(QRectF(9, 9, 1, 1), QRectF(0, 0, 2, 2), {VerseKey{2, 3}});
    EXPECT_EQ(moved.wordRect, QRectF(9, 9, 1, 1));
    EXPECT_EQ(moved.followRect, QRectF(0, 0, 2, 2));
    EXPECT_EQ(moved.selected, QSet<VerseKey>({VerseKey{2, 3}}));
}

TEST(PageInteraction, TajweedRectsNeedAColourFunctionAndATextAndSkipUncolouredRules) {
    const auto colour = [](TajweedRule rule) -> std::optional<QColor> {
        if (rule == TajweedRule::ghunnah) return std::nullopt;
        return QColor(Qt::red);
    };
    struct Case {
        const char* name;
        bool withColour;
        QString text;
        qsizetype expected;
    };
    // Rectangle form: rule,x0,y0,x1,y1 per record; rule 8 is ghunnah.
    const QString two = QStringLiteral("0,1,2,3,4;8,5,6,7,8;3,1,1,2,2");
    // The text has three records with rules 0, 8 and 3; the colour function gives nothing for 8,
    // so two rectangles remain. Text that can't be read yields an empty list instead of an error.
    const Case cases[] = {
        {"colour without text", true, QString(), 0},
        {"text without colour", false, two, 0},
        {"both", true, two, 2},
        {"a text that does not read", true, QStringLiteral("x,y"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageInteraction i;
        if (c.withColour) i.tajweedColour = colour;
        i.tajweedText = c.text;
        EXPECT_EQ(i.tajweedRects().size(), c.expected);
    }
}

// The marker group is expected before the content group. Leaving out the markers keeps everything
// else, while the frame keeps what comes before the content and closes the svg element again.
TEST(PageSvgCuts, CutsAndViewBox) {
    const QString page = QStringLiteral(
        "<svg viewBox=\"0 -5 300 500\"><defs/><g id=\"ayah_markers\"><path d=\"M1\"/></g>"
        "<g id=\"content\"><path d=\"M2\"/></g></svg>");
    EXPECT_EQ(svgWithoutMarkers(page),
              QStringLiteral("<svg viewBox=\"0 -5 300 500\"><defs/><g id=\"content\"><path d=\"M2\"/></g></svg>"));
    EXPECT_EQ(svgFrameOnly(page),
              QStringLiteral("<svg viewBox=\"0 -5 300 500\"><defs/><g id=\"ayah_markers\"><path d=\"M1\"/></g></svg>"));
    EXPECT_EQ(svgViewBox(page), QRectF(0, -5, 300, 500));

    // Without a marker group the text comes back unchanged, and without a viewBox a fixed box of
    // 345 by 550 at the origin is used.
    const QString noMarkers = QStringLiteral("<svg><g id=\"content\"><path d=\"M2\"/></g></svg>");
    EXPECT_EQ(svgWithoutMarkers(noMarkers), noMarkers);
    EXPECT_EQ(svgViewBox(noMarkers), QRectF(0, 0, 345, 550));
    // The first attribute of that name is not a box: the next one is read.
    EXPECT_EQ(svgViewBox(QStringLiteral("<svg viewBox=\"none\"><svg viewBox=\"1 2 3 4\"/></svg>")), QRectF(1, 2, 3, 4));
    // When the markers follow the content nothing is cut, and a page without a content group is
    // its own frame.
    const QString reversed = QStringLiteral("<svg><g id=\"content\"></g><g id=\"ayah_markers\"></g></svg>");
    EXPECT_EQ(svgWithoutMarkers(reversed), reversed);
    const QString bare = QStringLiteral("<svg><path d=\"M3\"/></svg>");
    EXPECT_EQ(svgFrameOnly(bare), bare);
}

// Verse 2:5 is drawn in two pieces, as when it runs over two lines. Their union spans x 20 to 170
// and y 10 to 40, hence QRectF(20, 10, 150, 30), and verses keep the order in which they first
// appear.
TEST(VerseSemantics, OneNodePerVerseOverItsUnionAndNoneWithoutALabel) {
    const QList<VerseRect> drawn{
        {{2, 5}, QRectF(100, 10, 50, 10)}, {{2, 6}, QRectF(10, 10, 80, 10)}, {{2, 5}, QRectF(20, 30, 150, 10)}};
    const QList<VerseRect> merged = mergeVerseRects(drawn);
    ASSERT_EQ(merged.size(), 2);
    EXPECT_EQ(merged[0], (VerseRect{{2, 5}, QRectF(20, 10, 150, 30)}));
    EXPECT_EQ(merged[1].key, (VerseKey{2, 6}));

    QWidget parent;
    const VerseActionLabels labels{QStringLiteral("listen"), QStringLiteral("mark"), QStringLiteral("tafsir")};
    // The action labels alone aren't enough: without a verseLabel function a verse has no name to
    // announce, so no node is made.
    auto unlabelled = std::make_shared<const PageInteraction>();
    EXPECT_TRUE(verseSemantics(unlabelled, merged, labels, {}, &parent).isEmpty());

    PageInteraction i;
    i.verseLabel = [](VerseKey k) { return QStringLiteral("verse %1").arg(k.ayah); };
    i.verseValue = [](VerseKey k) { return QStringLiteral("text %1").arg(k.ayah); };
    i.selected = {VerseKey{2, 6}};
    QList<QString> calls;
    i.onMarkerTap = [&](VerseKey k) { calls << QStringLiteral("mark %1").arg(k.ayah); };
    i.onVerseLongPress = [&](VerseKey k) { calls << QStringLiteral("long %1").arg(k.ayah); };
    i.onListen = [&](VerseKey k) { calls << QStringLiteral("listen %1").arg(k.ayah); };
    // The shared interaction is a copy of i, so callbacks set on i after this point wouldn't reach
    // these nodes.
    auto labelled = std::make_shared<const PageInteraction>(i);
    const QList<VerseNode*> nodes = verseSemantics(labelled, merged, labels, {}, &parent);
    ASSERT_EQ(nodes.size(), 2);
    EXPECT_EQ(nodes[0]->accessibleName(), QStringLiteral("verse 5"));
    EXPECT_EQ(nodes[0]->accessibleDescription(), QStringLiteral("text 5"));
    EXPECT_EQ(nodes[0]->geometry(), QRect(20, 10, 150, 30));
    // The node lies over the page but lets mouse events through, so clicks and drags still reach
    // what is beneath it.
    EXPECT_TRUE(nodes[0]->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(nodes[1]->property("norvexAccessibleSelected").toBool());
    // No tafsir callback: no tafsir action.
    EXPECT_EQ(nodes[0]->actionNames(), QStringList({QAccessibleActionInterface::showMenuAction(),
                                                    QStringLiteral("mark"), QStringLiteral("listen")}));
    // Custom actions are found by their label text, so the same string serves as name and key. The
    // show menu action has no label here and runs the long press callback.
    nodes[0]->runAccessibleAction(QStringLiteral("mark"));
    nodes[0]->runAccessibleAction(QStringLiteral("listen"));
    nodes[0]->runAccessibleAction(QAccessibleActionInterface::showMenuAction());
    nodes[0]->activate();  // no point tap and no masking: opens the verse's actions
    EXPECT_EQ(calls, QList<QString>({"mark 5", "listen 5", "long 5", "long 5"}));
}

// Both interactions have masking and a long press callback, and only the second adds a point tap.
// The calls "masked" then "point" show that a point tap goes before masking and that either one
// keeps the long press from running.
TEST(VerseSemantics, TheTapOfANodeFollowsPointTapThenMasking) {
    QWidget parent;
    const VerseActionLabels labels{QStringLiteral("l"), QStringLiteral("m"), QStringLiteral("t")};
    QList<QString> calls;
    QPointF pointed;
    PageInteraction i;
    i.verseLabel = [](VerseKey) { return QStringLiteral("v"); };
    i.onVerseLongPress = [&](VerseKey) { calls << QStringLiteral("long"); };
    i.onMaskedVerseTap = [&](VerseKey) { calls << QStringLiteral("masked"); };
    i.maskedVerses = QSet<VerseKey>{};
    const QList<VerseRect> one{{{1, 1}, QRectF(10, 20, 40, 60)}};
    // Stands in for the mapping from view to page units. The node's centre is (10 + 40 / 2, 20 +
    // 60 / 2) = (30, 50) in the view, which becomes (15, 25) on the page.
    const auto halve = [](QPointF p) { return p / 2; };

    verseSemantics(std::make_shared<const PageInteraction>(i), one, labels, halve, &parent)[0]->activate();
    i.onPointTap = [&](QPointF p, std::optional<VerseKey> k) {
        pointed = p;
        calls << (k ? QStringLiteral("point") : QStringLiteral("none"));
    };
    verseSemantics(std::make_shared<const PageInteraction>(i), one, labels, halve, &parent)[0]->activate();
    EXPECT_EQ(calls, QList<QString>({"masked", "point"}));
    // The node's centre in page units, as a gesture tap reports its point.
    EXPECT_EQ(pointed, QPointF(15, 25));
}

}  // namespace
}  // namespace norvex
