#pragma once

// The colour tokens the frames draw with: the current mode's, or those the look implies in a
// subtree without a style (a bare test window).

#include "core/theme/mode_tokens.h"

#include <QWidget>

namespace norvex {

ModeTokens frameTokensAt(const QWidget* widget);

}  // namespace norvex
