#pragma once

// A count that changes whenever a theme is installed anywhere, so a widget that keeps a picture
// of what it painted knows the picture may show an old theme. Apart from kit_context.h, which
// nearly every widget includes, because only the few widgets that keep pictures need it.

#include <QtGlobal>

namespace norvex::ThemeScope {

quint64 generation();

}  // namespace norvex::ThemeScope
