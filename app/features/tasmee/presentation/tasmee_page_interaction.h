#pragma once

// What a recitation check shows on a page of the new Madina mushaf, decided from the words of
// the range on that page, the session's state and the page's word boxes: which verses are
// masked (with their covered and uncovered boxes), which boxes are re-inked in which colour,
// the marks over the next, awaited, skipped, unsure and hinted words, and the page's spoken
// label. Plain values, so every rule is checked without a widget.

#include "features/mushaf/domain/word_boxes.h"
#include "features/mushaf/presentation/widgets/page/page_interaction.h"
#include "features/tasmee/presentation/tasmee_page_state.h"
#include "features/tasmee/presentation/tasmee_state_colors.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QSet>

#include <optional>

class QPainter;

namespace norvex {

// In drawing order of their words: caret (next word), ring (awaiting correction), dashed
// (skipped), dotted (unsure), hint.
enum class TasmeeMark { caret, ring, dashed, dotted, hint };

struct TasmeePageMark {
    TasmeeMark kind = TasmeeMark::caret;
    QRectF rect;  // page units: the smallest rectangle holding all the word's boxes
    bool operator==(const TasmeePageMark&) const = default;
};

struct TasmeePageColours {
    QColor paper;   // the surface: the hint glyph
    QColor muted;   // secondary text: words revealed at the end, verses outside the range
    QColor accent;  // the caret
    TasmeeStateColors states;

    static TasmeePageColours ofTokens(const ModeTokens& tokens);
};

struct TasmeePageLayers {
    // Verses of the range on the page that still have a covered word.
    QSet<VerseKey> maskedVerses;
    QHash<VerseKey, QList<QRectF>> covered;
    QHash<VerseKey, QList<QRectF>> uncovered;  // only for masked verses with uncovered words
    QList<WordTint> tints;                     // one entry per colour, in first-use order
    QList<TasmeePageMark> marks;
    // The display texts of the shown words (hinted words still hidden left out), or empty.
    QString label;
    // At least one of the words has a box on the page.
    bool anyBoxes = false;
};

// `words` are the request's words on the page, in request order.
TasmeePageLayers tasmeePageLayers(const QList<ExpectedWord>& words, const TasmeePageState& state,
                                  const WordBoxes& boxes, const TasmeePageColours& colours);

// The page view's record: the layers, lines fill, no tajweed, switches off, callbacks that do
// nothing; the overlay painter only when there is a mark.
PageInteraction tasmeePageInteraction(const TasmeePageLayers& layers, const TasmeePageColours& colours);

// Draws the marks mapped through `toScreen`.
void paintTasmeeMarks(QPainter& painter, const PageToScreen& toScreen, const QList<TasmeePageMark>& marks,
                      const TasmeePageColours& colours);

}  // namespace norvex
