/*
 * Declares closed sets of choices as scoped enums and pairs each with a constexpr table that links
 * its values to text. The tables are overloads of one function name, told apart by the type of an
 * unnamed argument whose value is ignored, so generic code can pass any value of an enum to get
 * its table. Nothing ties an enum to its table at compile time, so a new enumerator needs its own
 * row added by hand.
 */
#pragma once

// The enumerations of the settings record. Each is stored by its value name; see AppSettings
// for the fallback of each field.

#include "core/util/enum_names.h"

#include <array>

namespace norvex {

enum class ModeSetting { system, light, white, night, black };

// The `auto` return type carries the array length, so this body must be seen before any call. As a
// constexpr function it is implicitly inline, which lets several source files include the header.
constexpr auto enumNames(ModeSetting) {
    // std::to_array counts the rows, five here, so no size has to be kept in step. The outer
    // braces hold the array and each inner pair fills one EnumName. The text is what storage
    // holds: rewording a string orphans values saved under the old one, while reordering the
    // enumerators does not.
    return std::to_array<EnumName<ModeSetting>>({{ModeSetting::system, "system"},
                                                 {ModeSetting::light, "light"},
                                                 {ModeSetting::white, "white"},
                                                 {ModeSetting::night, "night"},
                                                 {ModeSetting::black, "black"}});
}

enum class LanguageSetting { system, ar, en };

// "system" is also a name in the ModeSetting table, so a text can be turned back into a value only
// when the enum type is known.
constexpr auto enumNames(LanguageSetting) {
    return std::to_array<EnumName<LanguageSetting>>(
        {{LanguageSetting::system, "system"}, {LanguageSetting::ar, "ar"}, {LanguageSetting::en, "en"}});
}

// Four names recur in Riwaya but at other positions: warsh is 3 here and 1 there. A numeric cast
// between the two enums would therefore give a wrong reading, and the first three editions have no
// namesake in Riwaya at all.
enum class MushafEdition { madina1441, madina1405, shamarly, warsh, qalun, douri, shubah };

constexpr auto enumNames(MushafEdition) {
    return std::to_array<EnumName<MushafEdition>>({{MushafEdition::madina1441, "madina1441"},
                                                   {MushafEdition::madina1405, "madina1405"},
                                                   {MushafEdition::shamarly, "shamarly"},
                                                   {MushafEdition::warsh, "warsh"},
                                                   {MushafEdition::qalun, "qalun"},
                                                   {MushafEdition::douri, "douri"},
                                                   {MushafEdition::shubah, "shubah"}});
}

// The reading (narration) a recitation or an edition follows.
enum class Riwaya { hafs, warsh, qalun, douri, shubah };

// This type is passed to setReciter together with the reciter id, whereas an edition is set on its
// own through setEdition.
constexpr auto enumNames(Riwaya) {
    return std::to_array<EnumName<Riwaya>>({{Riwaya::hafs, "hafs"},
                                            {Riwaya::warsh, "warsh"},
                                            {Riwaya::qalun, "qalun"},
                                            {Riwaya::douri, "douri"},
                                            {Riwaya::shubah, "shubah"}});
}

enum class MarkerStyle { theme, traditional, rosette7, rosette9, rosette16 };

constexpr auto enumNames(MarkerStyle) {
    return std::to_array<EnumName<MarkerStyle>>({{MarkerStyle::theme, "theme"},
                                                 {MarkerStyle::traditional, "traditional"},
                                                 {MarkerStyle::rosette7, "rosette7"},
                                                 {MarkerStyle::rosette9, "rosette9"},
                                                 {MarkerStyle::rosette16, "rosette16"}});
}

// Separate from UiFont, which has its own setter in the controller.
enum class TafsirFont { naskh, interface };

constexpr auto enumNames(TafsirFont) {
    return std::to_array<EnumName<TafsirFont>>({{TafsirFont::naskh, "naskh"}, {TafsirFont::interface, "interface"}});
}

enum class FocusTools { button, menu };

constexpr auto enumNames(FocusTools) {
    return std::to_array<EnumName<FocusTools>>({{FocusTools::button, "button"}, {FocusTools::menu, "menu"}});
}

enum class PageFill { lines, stretch, full };

constexpr auto enumNames(PageFill) {
    return std::to_array<EnumName<PageFill>>(
        {{PageFill::lines, "lines"}, {PageFill::stretch, "stretch"}, {PageFill::full, "full"}});
}

enum class PageTurn { normal, curl, bend, fold, fade };

constexpr auto enumNames(PageTurn) {
    return std::to_array<EnumName<PageTurn>>({{PageTurn::normal, "normal"},
                                              {PageTurn::curl, "curl"},
                                              {PageTurn::bend, "bend"},
                                              {PageTurn::fold, "fold"},
                                              {PageTurn::fade, "fade"}});
}

enum class LandscapeFit { width, page };

constexpr auto enumNames(LandscapeFit) {
    return std::to_array<EnumName<LandscapeFit>>({{LandscapeFit::width, "width"}, {LandscapeFit::page, "page"}});
}

// Style, place and material are independent choices with a setter each, so 3 x 2 x 3 = 18
// combinations can occur, before the tassel switch doubles them.
enum class FasilStyle { tint, ribbon, tab };

constexpr auto enumNames(FasilStyle) {
    return std::to_array<EnumName<FasilStyle>>(
        {{FasilStyle::tint, "tint"}, {FasilStyle::ribbon, "ribbon"}, {FasilStyle::tab, "tab"}});
}

enum class FasilPlace { top, side };

constexpr auto enumNames(FasilPlace) {
    return std::to_array<EnumName<FasilPlace>>({{FasilPlace::top, "top"}, {FasilPlace::side, "side"}});
}

enum class FasilMaterial { silk, linen, velvet };

constexpr auto enumNames(FasilMaterial) {
    return std::to_array<EnumName<FasilMaterial>>(
        {{FasilMaterial::silk, "silk"}, {FasilMaterial::linen, "linen"}, {FasilMaterial::velvet, "velvet"}});
}

// `automatic` is stored as "auto" (a keyword in C++).
enum class PlayerStyle { automatic, normal, pill, button };

// The one table where a text differs from its enumerator, so the stored name cannot be derived
// from the C++ identifier.
constexpr auto enumNames(PlayerStyle) {
    return std::to_array<EnumName<PlayerStyle>>({{PlayerStyle::automatic, "auto"},
                                                 {PlayerStyle::normal, "normal"},
                                                 {PlayerStyle::pill, "pill"},
                                                 {PlayerStyle::button, "button"}});
}

// Not the argument of setAutoScrollSpeed or setPlaybackSpeed, which take plain numbers.
enum class ReadingSpeed { slow, medium, fast };

constexpr auto enumNames(ReadingSpeed) {
    return std::to_array<EnumName<ReadingSpeed>>(
        {{ReadingSpeed::slow, "slow"}, {ReadingSpeed::medium, "medium"}, {ReadingSpeed::fast, "fast"}});
}

// The prayers of the day, by the names stored for them.
enum class PrayerKind { fajr, shuruq, duha, dhuhr, asr, maghrib, isha };
// All seven values have a name, including shuruq and duha, which kFivePrayers leaves out. An index
// into that array is thus not an enum value: dhuhr is 3 in the enum but sits at index 1 there.
constexpr auto enumNames(PrayerKind) {
    return std::to_array<EnumName<PrayerKind>>({{PrayerKind::fajr, "fajr"},
                                                {PrayerKind::shuruq, "shuruq"},
                                                {PrayerKind::duha, "duha"},
                                                {PrayerKind::dhuhr, "dhuhr"},
                                                {PrayerKind::asr, "asr"},
                                                {PrayerKind::maghrib, "maghrib"},
                                                {PrayerKind::isha, "isha"}});
}
// The five prayers of the log and the alerts, in their order.
inline constexpr std::array<PrayerKind, 5> kFivePrayers{PrayerKind::fajr, PrayerKind::dhuhr, PrayerKind::asr,
                                                        PrayerKind::maghrib, PrayerKind::isha};

}  // namespace norvex
