/*
 * Maps key presses to reader actions without keeping any state, and wheel deltas to page turns by
 * remembering when the last turn was accepted.
 */
#include "features/mushaf/presentation/reader_input.h"

#include <cmath>

namespace norvex {

std::optional<ReaderKey> readerKeyOf(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    if (mods == Qt::NoModifier) {
        switch (key) {
            // Right to left: the left arrow goes forward.
            case Qt::Key_Left:
            case Qt::Key_PageDown:
                return ReaderKey::next;
            case Qt::Key_Right:
            case Qt::Key_PageUp:
                return ReaderKey::previous;
            case Qt::Key_Space:
                return ReaderKey::listen;
            case Qt::Key_G:
                return ReaderKey::goToPage;
            case Qt::Key_Slash:
                return ReaderKey::search;
            case Qt::Key_Escape:
                return ReaderKey::escape;
            default:
                return std::nullopt;
        }
    }
    // Qt names the Control key Meta on macOS and the other way round; either with F searches.
    if (key == Qt::Key_F && (mods == Qt::ControlModifier || mods == Qt::MetaModifier)) return ReaderKey::search;
    return std::nullopt;
}

std::optional<int> WheelTurns::step(const WheelInput& input, const QDateTime& now) {
    // A refused step leaves `last_` alone, so steady spinning still turns a page about every 350
    // ms instead of being held off until the wheel rests.
    if (last_.msecsTo(now) < kBurstMs) return std::nullopt;
    // The larger axis decides and a tie goes to the vertical one. The horizontal sign is flipped:
    // dx = -120 with dy = 0 gives 120, a turn to the next page.
    const double delta = std::abs(input.dy) >= std::abs(input.dx) ? input.dy : -input.dx;
    if (std::abs(delta) < 1.0) return std::nullopt;
    last_ = now;
    return delta > 0 ? 1 : -1;
}

}  // namespace norvex
