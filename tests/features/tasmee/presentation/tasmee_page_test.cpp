// The recitation check on a mushaf page: masks, tints, marks and the spoken label, decided from
// the words of the range on a small fixture page.

#include "features/tasmee/presentation/tasmee_page_interaction.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace norvex {
namespace {

// Page 1: verse 1:1 (three words), then 1:2 (two words; its second word runs over two lines),
// then 1:3, which lies outside the range and shares the second line with 1:2.
ExpectedWord word(qint64 index, qint64 ayah, qint64 number, const char16_t* text) {
    ExpectedWord w;
    w.index = index;
    w.verseId = ayah;
    w.surah = 1;
    w.ayah = ayah;
    w.wordNumber = number;
    w.page = 1;
    w.text = QString::fromUtf16(text);
    return w;
}

const QList<ExpectedWord> kWords = {word(0, 1, 1, u"a1"), word(1, 1, 2, u"a2"), word(2, 1, 3, u"a3"),
                                    word(3, 2, 1, u"b1"), word(4, 2, 2, u"b2")};

const QRectF kB2Upper(10, 0, 30, 20);
const QRectF kB2Lower(200, 30, 40, 20);
const QRectF kOutside(100, 30, 40, 20);

WordBoxes fixtureBoxes(bool withoutA3 = false) {
    WordBoxes boxes;
    boxes.set({1, 1, 1}, {QRectF(400, 0, 50, 20)});
    boxes.set({1, 1, 2}, {QRectF(330, 0, 60, 20)});
    if (!withoutA3) boxes.set({1, 1, 3}, {QRectF(260, 0, 60, 20)});
    boxes.set({1, 2, 1}, {QRectF(60, 0, 60, 20)});
    boxes.set({1, 2, 2}, {kB2Upper, kB2Lower});
    boxes.set({1, 3, 1}, {kOutside});
    return boxes;
}

TasmeePageColours colours() {
    return {QColor(250, 250, 240), QColor(100, 100, 100), QColor(180, 140, 20),
            TasmeeStateColors{QColor(200, 0, 0), QColor(220, 120, 0), QColor(0, 150, 0), QColor(0, 0, 200),
                              QColor(120, 0, 160)}};
}

QColor alphaOf(QColor c, double a) {
    c.setAlphaF(c.alphaF() * a);
    return c;
}

// The colour a box of word `key` is tinted in, or none.
std::optional<QColor> tintOf(const TasmeePageLayers& layers, const QRectF& box) {
    for (const WordTint& t : layers.tints)
        if (t.rects.contains(box)) return t.colour;
    return std::nullopt;
}

struct Expect {
    qint64 index;
    bool covered;
    std::optional<QColor> tint;
    std::optional<TasmeeMark> mark;
};

TEST(TasmeePageLayers, EachWordIsCoveredTintedAndMarkedByItsState) {
    using S = WordStatus;
    const TasmeePageColours c = colours();
    struct Case {
        const char* name;
        QHash<qint64, WordStatus> statuses;
        QSet<qint64> hinted;
        std::optional<qint64> next;
        std::optional<qint64> awaited;
        bool revealAll;
        QList<Expect> expect;
    };
    const Case cases[] = {
        {"a correct word keeps the page's ink; the next word has the caret",
         {{0, S::correct}},
         {},
         1,
         std::nullopt,
         false,
         {{0, false, std::nullopt, std::nullopt},
          {1, true, std::nullopt, TasmeeMark::caret},
          {2, true, std::nullopt, std::nullopt}}},
        {"no caret without a next word (ready, paused)",
         {{0, S::correct}},
         {},
         std::nullopt,
         std::nullopt,
         false,
         {{1, true, std::nullopt, std::nullopt}}},
        {"a wrong word awaited has the ring",
         {{0, S::wrong}},
         {},
         std::nullopt,
         0,
         false,
         {{0, false, c.states.mistake, TasmeeMark::ring}}},
        {"a wrong word no longer awaited has no ring",
         {{0, S::wrong}, {1, S::correct}},
         {},
         2,
         std::nullopt,
         false,
         {{0, false, c.states.mistake, std::nullopt}, {2, true, std::nullopt, TasmeeMark::caret}}},
        {"a hinted word later wrong keeps the hint",
         {{0, S::wrong}},
         {0},
         std::nullopt,
         0,
         false,
         {{0, false, c.states.hinted, TasmeeMark::hint}}},
        {"a hinted word still hidden is uncovered and marked",
         {},
         {0},
         1,
         std::nullopt,
         false,
         {{0, false, c.states.hinted, TasmeeMark::hint}, {1, true, std::nullopt, TasmeeMark::caret}}},
        {"skipped, corrected and unsure",
         {{0, S::skipped}, {1, S::correctedAfterError}, {2, S::doubtful}},
         {},
         std::nullopt,
         std::nullopt,
         false,
         {{0, false, c.states.skipped, TasmeeMark::dashed},
          {1, false, c.states.corrected, std::nullopt},
          {2, false, c.states.unsure, TasmeeMark::dotted}}},
        {"finished: hidden words take the dim tint and no caret",
         {{0, S::correct}},
         {},
         std::nullopt,
         std::nullopt,
         true,
         {{0, false, std::nullopt, std::nullopt}, {1, false, alphaOf(c.muted, 0.55), std::nullopt}}},
    };
    const WordBoxes boxes = fixtureBoxes();
    for (const Case& k : cases) {
        const TasmeePageState state{[&k](qint64 i) { return k.statuses.value(i, S::hidden); }, k.hinted, k.next,
                                    k.awaited, k.revealAll};
        const TasmeePageLayers layers = tasmeePageLayers(kWords, state, boxes, c);
        for (const Expect& e : k.expect) {
            const ExpectedWord& w = kWords[e.index];
            const QRectF box = boxes.find({1, w.ayah, w.wordNumber})->front();
            const VerseKey verse{1, w.ayah};
            EXPECT_EQ(layers.covered.value(verse).contains(box), e.covered) << k.name << " word " << e.index;
            if (!e.covered && layers.maskedVerses.contains(verse)) {
                EXPECT_TRUE(layers.uncovered.value(verse).contains(box)) << k.name << " word " << e.index;
            }
            EXPECT_EQ(tintOf(layers, box), e.tint) << k.name << " word " << e.index;
            std::optional<TasmeeMark> mark;
            for (const TasmeePageMark& m : layers.marks)
                if (m.rect.contains(box)) mark = m.kind;
            EXPECT_EQ(mark, e.mark) << k.name << " word " << e.index;
        }
    }
}

TEST(TasmeePageLayers, MaskedVersesOutsideVersesAndMarksOverTwoLines) {
    const TasmeePageColours c = colours();
    const WordBoxes boxes = fixtureBoxes();
    // Verse 1 recited whole, verse 2's second word skipped over two lines, its first hidden.
    const QHash<qint64, WordStatus> statuses{
        {0, WordStatus::correct}, {1, WordStatus::correct}, {2, WordStatus::correct}, {4, WordStatus::skipped}};
    const TasmeePageState state{[&](qint64 i) { return statuses.value(i, WordStatus::hidden); }};
    const TasmeePageLayers layers = tasmeePageLayers(kWords, state, boxes, c);

    // A verse whose words are all uncovered is no longer masked.
    EXPECT_EQ(layers.maskedVerses, (QSet<VerseKey>{{1, 2}}));
    EXPECT_EQ(layers.uncovered.value({1, 2}), (QList<QRectF>{kB2Upper, kB2Lower}));
    // The verse outside the range is dimmed, though it shares the line with the range.
    EXPECT_EQ(tintOf(layers, kOutside), alphaOf(c.muted, 0.5));
    // One mark over the rectangle that holds both boxes of the word.
    ASSERT_EQ(layers.marks.size(), 1);
    EXPECT_EQ(layers.marks[0], (TasmeePageMark{TasmeeMark::dashed, kB2Upper.united(kB2Lower)}));

    const PageInteraction I = tasmeePageInteraction(layers, c);
    EXPECT_EQ(I.maskedVerses, layers.maskedVerses);
    EXPECT_EQ(I.pageFill, PageFill::lines);
    EXPECT_TRUE(bool(I.overlayPainter));
    EXPECT_TRUE(I.onPageTap && I.onVerseLongPress && I.onMarkerTap && I.onHandleDrag);
    // Without a mark there is no overlay painter.
    const TasmeePageLayers none = tasmeePageLayers(kWords, TasmeePageState{}, boxes, c);
    EXPECT_FALSE(bool(tasmeePageInteraction(none, c).overlayPainter));
}

TEST(TasmeePageLayers, SpokenLabelAndWordsWithoutBoxes) {
    const TasmeePageColours c = colours();
    const QHash<qint64, WordStatus> statuses{{0, WordStatus::correct}};
    const TasmeePageState hintedHidden{[&](qint64 i) { return statuses.value(i, WordStatus::hidden); }, {1}};
    // A hinted word still hidden is not spoken.
    EXPECT_EQ(tasmeePageLayers(kWords, hintedHidden, fixtureBoxes(), c).label, u"a1");
    TasmeePageState finished = hintedHidden;
    finished.revealAll = true;
    EXPECT_EQ(tasmeePageLayers(kWords, finished, fixtureBoxes(), c).label, u"a1 a2 a3 b1 b2");
    EXPECT_EQ(tasmeePageLayers(kWords, TasmeePageState{}, fixtureBoxes(), c).label, QString());

    // A word without a box stays as printed: not covered, not tinted, not marked.
    const TasmeePageState next{[](qint64) { return WordStatus::hidden; }, {}, 2};
    const TasmeePageLayers layers = tasmeePageLayers(kWords, next, fixtureBoxes(true), c);
    EXPECT_EQ(layers.covered.value({1, 1}).size(), 2);
    EXPECT_TRUE(layers.marks.isEmpty());
    EXPECT_TRUE(layers.anyBoxes);
    // No word of the range has a box: the screen must not show the range uncovered.
    EXPECT_FALSE(tasmeePageLayers(kWords, next, WordBoxes(), c).anyBoxes);
}

TEST(TasmeePageMarks, HintDiscSitsAboveTheWordInItsColour) {
    const TasmeePageColours c = colours();
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const QRectF word(50, 50, 60, 20);  // h 20: r = 4.4, the disc's centre at (80, 47.36)
    const QRectF other(50, 20, 60, 10);
    paintTasmeeMarks(
        p, [](const QRectF& r) { return r; }, {{TasmeeMark::hint, word}, {TasmeeMark::ring, other}}, c);
    p.end();
    // Inside the disc, beside the glyph in its middle, the hint colour.
    EXPECT_EQ(image.pixelColor(76, 47).rgb(), c.states.hinted.rgb());
    EXPECT_EQ(image.pixelColor(80, 53).rgb(), QColor(Qt::white).rgb());
    // The ring's outline, grown by 3 (bottom at 33), in the mistake colour.
    const QColor ring = image.pixelColor(80, 33);
    EXPECT_GT(ring.red(), 150);
    EXPECT_LT(ring.green(), 120);
}

}  // namespace
}  // namespace norvex
