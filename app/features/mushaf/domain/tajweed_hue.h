#pragma once

// The palette of tajweed colours and how a rule's colour is resolved. Each hue has one colour
// for the light family of modes (light, white) and one for the dark family (night, black); a
// rule's hue is the user's choice (`AppSettings::tajweedHues`, rule key -> hue name) or its
// default. A stored name that is no hue (the empty name is stored for "No colour") means the
// rule is not coloured.

#include "core/quran/tajweed_rule.h"
#include "core/settings/app_settings.h"
#include "core/util/enum_names.h"

#include <QColor>

#include <array>
#include <optional>

namespace norvex {

enum class TajweedHue { crimson, red, orange, gold, green, lightGreen, teal, blue, purple, pink, grey, violet, amber };

constexpr auto enumNames(TajweedHue) {
    return std::to_array<EnumName<TajweedHue>>({
        {TajweedHue::crimson, "crimson"},
        {TajweedHue::red, "red"},
        {TajweedHue::orange, "orange"},
        {TajweedHue::gold, "gold"},
        {TajweedHue::green, "green"},
        {TajweedHue::lightGreen, "lightGreen"},
        {TajweedHue::teal, "teal"},
        {TajweedHue::blue, "blue"},
        {TajweedHue::purple, "purple"},
        {TajweedHue::pink, "pink"},
        {TajweedHue::grey, "grey"},
        {TajweedHue::violet, "violet"},
        {TajweedHue::amber, "amber"},
    });
}

// The hue of that exact name, or none (the empty name included).
inline std::optional<TajweedHue> tajweedHueByName(QStringView name) {
    return tryFromName<TajweedHue>(name);
}

// The hue's colour in the dark family (`dark`) or the light one; opaque.
QColor tajweedHueColour(TajweedHue hue, bool dark);

// The hue a rule has while the user has chosen none.
TajweedHue defaultTajweedHue(TajweedRule rule);

// The user's choice for the rule (none when it names no hue), else the rule's default hue.
std::optional<TajweedHue> tajweedHueOf(TajweedRule rule, const TajweedHueMap& hues);

// The colour the pages draw the rule in, in the given family; none when it is not coloured.
std::optional<QColor> tajweedRuleColour(TajweedRule rule, const TajweedHueMap& hues, bool dark);

// The argument of `SettingsController::setTajweedHue` that records choosing `hue` (none: "No
// colour") for `rule`: no name for the rule's default hue (the entry goes), the hue's name, or
// the empty name.
std::optional<QString> tajweedHueChoice(TajweedRule rule, std::optional<TajweedHue> hue);

}  // namespace norvex
