/*
 * Maps each verse state to its label, colours and icon, and paints a chip's box from them. The
 * coloured states borrow the fill and text colour of a strength, so a change to the strength
 * colours shows here as well. None is answered before that lookup, as it has no fill and takes the
 * caller's text colour.
 */
#include "features/hifz/presentation/verse_state_look.h"

#include "core/ui/kit/kit_icon.h"
#include "features/hifz/presentation/hifz_map_texts.h"
#include "l10n/app_localizations.h"

#include <QPainter>

namespace norvex {

namespace {

// The strength whose colours a state borrows.
Strength strengthOfState(VerseState state) {
    switch (state) {
        case VerseState::memorized:
            return Strength::fair;
        case VerseState::mastered:
            return Strength::strong;
        case VerseState::needsReview:
            return Strength::weak;
        case VerseState::none:
            return Strength::none;
    }
    // Reached only by a value outside the enum. Without a default branch in the switch, compilers
    // can warn when a new state is left out.
    return Strength::none;
}

}  // namespace

QString verseStateLabel(VerseState state, const AppLocalizations& l10n) {
    using namespace hifz_map_texts;
    switch (state) {
        case VerseState::none:
            return l10n.pick(stateNone);
        case VerseState::memorized:
            return l10n.pick(stateMemorized);
        case VerseState::mastered:
            return l10n.pick(stateMastered);
        case VerseState::needsReview:
            return l10n.pick(stateNeedsReview);
    }
    return {};
}

QColor verseStateColor(VerseState state, ThemeModeId mode) {
    if (state == VerseState::none) return Qt::transparent;
    return strengthColor(strengthOfState(state), mode);
}

QColor verseStateTextColor(VerseState state, ThemeModeId mode, const QColor& fallback) {
    if (state == VerseState::none) return fallback;
    return strengthTextColor(strengthOfState(state), mode, fallback);
}

QString verseStateIcon(VerseState state) {
    switch (state) {
        case VerseState::none:
            return QStringLiteral("remove");
        case VerseState::memorized:
            return QStringLiteral("radio_button_unchecked");
        case VerseState::mastered:
            return QStringLiteral("check");
        case VerseState::needsReview:
            return QStringLiteral("refresh");
    }
    return {};
}

StateChip::StateChip(VerseState state, const QString& label, QWidget* parent)
    : MarkedLabel(label, {.width = 24}, parent), state_(state) {}

void StateChip::paintBox(QPainter& painter, const QRectF& box, const HifzColours& colours) const {
    // Saved and restored so that the pen, brush and antialiasing set here do not leak into what is
    // painted next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colours.tokens.border, 1));
    painter.setBrush(verseStateColor(state_, colours.mode));
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    // A square of 13 around the centre, hence half of 13 to each side: in a 24 by 20 box the
    // centre is (12, 10) and the icon starts at (5.5, 3.5).
    const QRectF icon(box.center().x() - 6.5, box.center().y() - 6.5, 13, 13);
    paintIcon(painter, icon, verseStateIcon(state_), verseStateTextColor(state_, colours.mode, colours.tokens.ink));
    painter.restore();
}

}  // namespace norvex
