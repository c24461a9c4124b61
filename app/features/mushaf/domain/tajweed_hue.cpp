/*
 * Resolves a tajweed rule to a colour in two steps, rule to hue and hue to RGB, and turns a user's
 * choice back into its stored form. tajweedRuleColour runs both steps through tajweedHueOf and
 * tajweedHueColour, while tajweedHueChoice goes the other way. The functions keep no state.
 */
#include "features/mushaf/domain/tajweed_hue.h"

namespace norvex {

namespace {

struct HueColours {
    QRgb light;
    QRgb dark;
};

// Indexed by TajweedHue. The light family reads on the paper of the light modes, the dark
// family on the paper of the night and black modes.
constexpr std::array<HueColours, 13> kHueColours{{
    {0x8E1B1B, 0xFFAAAA},  // crimson
    {0xD32F2F, 0xFF5C5C},  // red
    {0xB85A00, 0xFFD27A},  // orange
    {0x8A6D00, 0xE6C84A},  // gold
    {0x1B5E20, 0x4CBB50},  // green
    {0x2E7D32, 0x8CE08F},  // lightGreen
    {0x00796B, 0x4DD0C4},  // teal
    {0x1565C0, 0x7FB2FF},  // blue
    {0x7B1FA2, 0xD59BF0},  // purple
    {0xC2185B, 0xFF8AB8},  // pink
    {0x7A7A7A, 0xD0D0D0},  // grey
    {0x7E3FBF, 0xB98AE8},  // violet
    {0xB07D00, 0xF0C75E},  // amber
}};

}  // namespace

QColor tajweedHueColour(TajweedHue hue, bool dark) {
    // The index is not checked, so the table needs one row per enumerator, in the same order as
    // TajweedHue.
    const HueColours& c = kHueColours[std::size_t(hue)];
    // The table values carry no alpha; QColor::fromRgb ignores it and gives an opaque colour.
    return QColor::fromRgb(dark ? c.dark : c.light);
}

TajweedHue defaultTajweedHue(TajweedRule rule) {
    switch (rule) {
        case TajweedRule::hamzatWasl:
        case TajweedRule::lamShamsiyyah:
        case TajweedRule::silent:
        case TajweedRule::idghaamMutajanisayn:
        case TajweedRule::idghaamMutaqaribayn:
            return TajweedHue::violet;
        case TajweedRule::madd2:
            return TajweedHue::amber;
        case TajweedRule::madd246:
            return TajweedHue::orange;
        case TajweedRule::maddMuttasil:
        case TajweedRule::maddMunfasil:
            return TajweedHue::red;
        case TajweedRule::madd6:
            return TajweedHue::crimson;
        case TajweedRule::ghunnah:
        case TajweedRule::ikhfa:
        case TajweedRule::ikhfaShafawi:
        case TajweedRule::iqlab:
        case TajweedRule::idghaamGhunnah:
        case TajweedRule::idghaamNoGhunnah:
        case TajweedRule::idghaamShafawi:
            return TajweedHue::green;
        case TajweedRule::qalqalah:
            // Leaves the switch for the blue below, which also serves a value that has no case.
            break;
    }
    return TajweedHue::blue;
}

std::optional<TajweedHue> tajweedHueOf(TajweedRule rule, const TajweedHueMap& hues) {
    // A stored entry settles the matter even when it names no hue: an empty name gives no colour,
    // not the default.
    if (const std::optional<QString> chosen = hues.value(tajweedRuleKey(rule))) return tajweedHueByName(*chosen);
    return defaultTajweedHue(rule);
}

std::optional<QColor> tajweedRuleColour(TajweedRule rule, const TajweedHueMap& hues, bool dark) {
    if (const std::optional<TajweedHue> hue = tajweedHueOf(rule, hues)) return tajweedHueColour(*hue, dark);
    return std::nullopt;
}

std::optional<QString> tajweedHueChoice(TajweedRule rule, std::optional<TajweedHue> hue) {
    if (!hue) return QString();
    // For qalqalah, blue gives no name, red gives "red", and no hue gives the empty name.
    if (*hue == defaultTajweedHue(rule)) return std::nullopt;
    return toName(*hue);
}

}  // namespace norvex
