/*
 * Turns the words of a page and the session state into plain drawing layers, then into the page
 * view's interaction and painted marks. tasmeePageLayers() asks decide() about each word that has
 * boxes and sorts those boxes into covered, uncovered, tinted and marked. tasmeePageInteraction()
 * hands the result to the page view, with paintTasmeeMarks() as the overlay. Rectangles stay in
 * page units until the painter maps them to the screen.
 */
#include "features/tasmee/presentation/tasmee_page_interaction.h"

#include "core/ui/kit/kit_icon.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace norvex {

namespace {

// Scales the alpha the colour already has instead of replacing it: 0.8 with a factor of 0.5 gives
// 0.4.
QColor withAlpha(QColor colour, double alpha) {
    colour.setAlphaF(colour.alphaF() * alpha);
    return colour;
}

// An empty list gives a null rectangle.
QRectF unitedOf(const QList<QRectF>& rects) {
    QRectF out;
    for (const QRectF& r : rects) out = out.isNull() ? r : out.united(r);
    return out;
}

// Gathers boxes per colour, keeping the order in which colours first come.
class Tints {
public:
    void add(const QColor& colour, const QList<QRectF>& rects) {
        if (rects.isEmpty()) return;
        // Colours are compared with their alpha, so the muted colour at 0.55 (revealed words) and
        // at 0.5 (outside the range) stay two entries.
        for (WordTint& tint : tints_)
            if (tint.colour == colour) {
                tint.rects += rects;
                return;
            }
        tints_.append({colour, rects});
    }
    // Moves the list out, so it is called once, after the last add().
    QList<WordTint> take() { return std::move(tints_); }

private:
    QList<WordTint> tints_;
};

struct Decision {
    bool covered = false;
    std::optional<QColor> tint;
    std::optional<TasmeeMark> mark;
};

// The order of the checks is the priority. A hint comes before every status, so a hinted word is
// uncovered and keeps the hint tint and mark even when it is hidden, wrong or skipped.
Decision decide(const ExpectedWord& word, const TasmeePageState& state, const TasmeePageColours& c) {
    const WordStatus status = state.status(word.index);
    if (state.isHinted(word.index)) return {false, c.states.hinted, TasmeeMark::hint};
    switch (status) {
        case WordStatus::hidden:
            // Tested before the next word, so no caret is drawn once everything is revealed.
            if (state.revealAll) return {false, withAlpha(c.muted, 0.55), std::nullopt};
            if (state.nextWord == word.index) return {true, std::nullopt, TasmeeMark::caret};
            return {true, std::nullopt, std::nullopt};
        case WordStatus::correct:
            return {};
        case WordStatus::wrong:
            if (state.awaitedWord == word.index) return {false, c.states.mistake, TasmeeMark::ring};
            return {false, c.states.mistake, std::nullopt};
        case WordStatus::skipped:
            return {false, c.states.skipped, TasmeeMark::dashed};
        case WordStatus::correctedAfterError:
            return {false, c.states.corrected, std::nullopt};
        case WordStatus::doubtful:
            return {false, c.states.unsure, TasmeeMark::dotted};
    }
    return {};
}

}  // namespace

TasmeePageColours TasmeePageColours::ofTokens(const ModeTokens& tokens) {
    return {tokens.paper, tokens.muted, tokens.goldText, TasmeeStateColors::ofTokens(tokens)};
}

TasmeePageLayers tasmeePageLayers(const QList<ExpectedWord>& words, const TasmeePageState& state,
                                  const WordBoxes& boxes, const TasmeePageColours& colours) {
    TasmeePageLayers out;
    Tints tints;
    QList<VerseKey> verseOrder;
    QSet<VerseKey> inRange;
    QStringList spoken;
    for (const ExpectedWord& word : words) {
        const VerseKey verse{word.surah, word.ayah};
        // Verses are noted before any box lookup, so a verse whose words lack boxes still counts
        // as in range and is not dimmed.
        if (!inRange.contains(verse)) {
            inRange.insert(verse);
            verseOrder.append(verse);
        }
        if (state.revealAll || state.status(word.index) != WordStatus::hidden) spoken.append(word.text);
    }
    QHash<VerseKey, QList<QRectF>> covered;
    QHash<VerseKey, QList<QRectF>> uncovered;
    // Words keep request order, so marks come in the order of their words.
    for (const ExpectedWord& word : words) {
        const QList<QRectF>* found = boxes.find({word.surah, word.ayah, word.wordNumber});
        // A word without boxes stays as printed: neither covered nor tinted nor marked.
        if (!found || found->isEmpty()) continue;
        out.anyBoxes = true;
        const VerseKey verse{word.surah, word.ayah};
        const Decision d = decide(word, state, colours);
        (d.covered ? covered : uncovered)[verse] += *found;
        if (d.tint) tints.add(*d.tint, *found);
        if (d.mark) out.marks.append({*d.mark, unitedOf(*found)});
    }
    // A verse is masked only while it has a covered word. Example: with words 1 and 2 correct and
    // 3 hidden, the verse is masked, word 3's boxes are covered and those of 1 and 2 uncovered.
    // Once word 3 is shown, the verse is in none of the three containers.
    for (const VerseKey& verse : verseOrder) {
        if (!covered.contains(verse)) continue;
        out.maskedVerses.insert(verse);
        out.covered.insert(verse, covered.value(verse));
        if (uncovered.contains(verse)) out.uncovered.insert(verse, uncovered.value(verse));
    }
    // The rest of the page stays readable but dimmed, also beside the range on a shared line.
    QList<QRectF> outside;
    // The test is by verse, not by word: a box is dimmed only if its verse has no word in `words`.
    for (qsizetype i = 0; i < boxes.size(); ++i)
        if (!inRange.contains(boxes.keys().at(i).verse())) outside += boxes.rectsAt(i);
    tints.add(withAlpha(colours.muted, 0.5), outside);
    out.tints = tints.take();
    out.label = spoken.join(QLatin1Char(' '));
    return out;
}

PageInteraction tasmeePageInteraction(const TasmeePageLayers& layers, const TasmeePageColours& colours) {
    PageInteraction I;
    I.maskedVerses = layers.maskedVerses;
    I.maskedWords = layers.covered;
    I.shownWords = layers.uncovered;
    I.wordTints = layers.tints;
    // The lambda holds copies of the marks and colours, because it may run after `layers` is gone.
    if (!layers.marks.isEmpty())
        I.overlayPainter = [marks = layers.marks, colours](QPainter& p, const PageToScreen& toScreen) {
            paintTasmeeMarks(p, toScreen, marks, colours);
        };
    I.pageFill = PageFill::lines;
    I.tajweedText = QString();
    I.showHandles = false;
    I.framedOpening = false;
    I.onPageTap = [] {};
    I.onVerseLongPress = [](VerseKey) {};
    I.onMarkerTap = [](VerseKey) {};
    I.onHandleDrag = [](bool, VerseKey) {};
    return I;
}

void paintTasmeeMarks(QPainter& p, const PageToScreen& toScreen, const QList<TasmeePageMark>& marks,
                      const TasmeePageColours& c) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const TasmeePageMark& mark : marks) {
        const QRectF r = toScreen(mark.rect);
        const double h = r.height();
        const double w = r.width();
        switch (mark.kind) {
            case TasmeeMark::caret: {
                // In right-to-left text the right edge is where the word begins.
                QPen pen(c.accent, 2, Qt::SolidLine, Qt::RoundCap);
                p.setPen(pen);
                // The bar stands 2 units right of the word and spans 0.64 of its height: for a
                // height of 50 centred on y = 100, it runs from 84 to 116.
                const double x = r.right() + 2;
                p.drawLine(QPointF(x, r.center().y() - 0.32 * h), QPointF(x, r.center().y() + 0.32 * h));
                pen.setColor(withAlpha(c.accent, 0.35));
                p.setPen(pen);
                // A fainter stroke under the start of the word: with a right edge of 200 and a
                // width of 40, it runs from x = 198 to 176.
                p.drawLine(QPointF(r.right() - 2, r.bottom() + 1), QPointF(r.right() - 0.6 * w, r.bottom() + 1));
                break;
            }
            case TasmeeMark::ring: {
                QPainterPath path;
                path.addRoundedRect(r.adjusted(-3, -3, 3, 3), 6, 6);
                p.fillPath(path, withAlpha(c.states.mistake, 0.10));
                p.setPen(QPen(c.states.mistake, 1.4));
                p.setBrush(Qt::NoBrush);
                p.drawPath(path);
                break;
            }
            case TasmeeMark::dashed: {
                // Flat caps keep the dashes at their set length; round or square ones would extend
                // them into the gaps.
                QPen pen(c.states.skipped, 1.3, Qt::CustomDashLine, Qt::FlatCap);
                // Dashes 3.5 long starting every 6, in units of the pen's width.
                pen.setDashPattern({3.5 / 1.3, 2.5 / 1.3});
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                p.drawRoundedRect(r.adjusted(-2, -2, 2, 2), 5, 5);
                break;
            }
            case TasmeeMark::dotted: {
                p.setPen(Qt::NoPen);
                p.setBrush(c.states.unsure);
                const double y = r.bottom() + 3;
                // Dots sit 4.5 apart and start inside the left edge: a word from 0 to 20 gets
                // five, at 1, 5.5, 10, 14.5 and 19.
                for (double x = r.left() + 1; x < r.right(); x += 4.5) p.drawEllipse(QPointF(x, y), 1.1, 1.1);
                break;
            }
            case TasmeeMark::hint: {
                // The size follows the word within limits: a height of 20 gives 4.4, 10 is raised
                // to 4 and 40 is held at 6.5.
                const double radius = std::clamp(0.22 * h, 4.0, 6.5);
                // The centre lies 0.6 of the radius above the word, so the disc overlaps its top
                // by 0.4 of the radius.
                const QPointF centre(r.center().x(), r.top() - 0.6 * radius);
                p.setPen(Qt::NoPen);
                p.setBrush(c.states.hinted);
                p.drawEllipse(centre, radius, radius);
                const double size = 1.5 * radius;
                paintIcon(p, QRectF(centre.x() - size / 2, centre.y() - size / 2, size, size),
                          QStringLiteral("lightbulb"), c.paper);
                break;
            }
        }
    }
    p.restore();
}

}  // namespace norvex
