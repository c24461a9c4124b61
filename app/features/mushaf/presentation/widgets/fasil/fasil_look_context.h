#pragma once

// The bookmark look as a widget sees it: the settings under the theme and the reduced-motion
// flag in force at the widget.

#include "features/mushaf/presentation/widgets/fasil/fasil_look.h"

class QWidget;

namespace norvex {

struct AppSettings;

// A theme without design tokens (a bare test window) gives the look of its brightness with the
// standard layout.
FasilLook fasilLookOf(const QWidget* context, const AppSettings& settings);

}  // namespace norvex
