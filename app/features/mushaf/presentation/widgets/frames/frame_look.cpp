/*
 * Forwards to the tajweed look at the widget, so frames and swatches share tokens.
 */
#include "features/mushaf/presentation/widgets/frames/frame_look.h"

#include "features/mushaf/presentation/widgets/tajweed/tajweed_swatch.h"

namespace norvex {

ModeTokens frameTokensAt(const QWidget* widget) {
    return tajweedModeLookAt(widget).tokens;
}

}  // namespace norvex
