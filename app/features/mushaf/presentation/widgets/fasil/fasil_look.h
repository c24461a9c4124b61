#pragma once

// The bookmark look: the user's chosen style, place, cloth and tassel, resolved for the theme
// in force (dark, elderly) and for motion. A plain value; the widget-side reading of a look is
// fasilLookOf (fasil_look_context.h).

#include "core/settings/settings_enums.h"

#include <QHashFunctions>

namespace norvex {

struct AppSettings;
struct FasilMark;
struct NorvexTokens;

struct FasilLook {
    FasilStyle style = FasilStyle::tint;
    FasilPlace place = FasilPlace::top;
    FasilMaterial material = FasilMaterial::silk;
    bool tassel = true;
    bool dark = false;     // the theme mode is neither light nor white
    bool elderly = false;  // the larger layout: larger ribbons, tabs and touch targets
    bool animate = true;   // entrance animations may play

    bool operator==(const FasilLook&) const = default;

    // The look of `settings` under `tokens`; no entrance plays with reduced motion or in the
    // elderly layout.
    static FasilLook of(const NorvexTokens& tokens, bool reduceMotion, const AppSettings& settings);

    // The look one mark is drawn with: its own style and cloth where it has them.
    static FasilLook forMark(const FasilLook& look, const FasilMark& mark);
};

size_t qHash(const FasilLook& look, size_t seed = 0);

}  // namespace norvex
