#pragma once

// The theme of a subtree dressed by the interface look: what `LookTheme` and `LookScaffold`
// apply, so that views coloured by tokens and views coloured by the look agree.

#include "core/ui/theme.h"

namespace norvex {

// `UiLook::themeData` of the base theme's look (the handasi look of its brightness when it has
// none), plus container, progress and slider colours, and tokens re-derived from the look. A
// base theme without tokens gives a result without tokens.
Theme lookThemeData(const Theme& base);

}  // namespace norvex
