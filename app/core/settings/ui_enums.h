#pragma once

// Interface-wide choices stored by name in the settings: the interface font, the interface
// style, and the light/dark brightness a look is drawn for.

#include "core/util/enum_names.h"

namespace norvex {

enum class UiFont { plex, kfgqpcAn, changa };

constexpr auto enumNames(UiFont) {
    return std::to_array<EnumName<UiFont>>(
        {{UiFont::plex, "plex"}, {UiFont::kfgqpcAn, "kfgqpcAn"}, {UiFont::changa, "changa"}});
}

enum class InterfaceStyle { makhtuta, handasi, layli };

constexpr auto enumNames(InterfaceStyle) {
    return std::to_array<EnumName<InterfaceStyle>>({{InterfaceStyle::makhtuta, "makhtuta"},
                                                    {InterfaceStyle::handasi, "handasi"},
                                                    {InterfaceStyle::layli, "layli"}});
}

enum class Brightness { light, dark };

constexpr auto enumNames(Brightness) {
    return std::to_array<EnumName<Brightness>>({{Brightness::light, "light"}, {Brightness::dark, "dark"}});
}

}  // namespace norvex
