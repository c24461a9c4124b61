/*
 * Holds the Arabic and English wording of the counter's settings controls as compile-time
 * constants. The controls pass them to pick(), which gives the text for the widget's
 * localizations, so a change of language needs the rows made again and nothing here. The order of
 * the constants has no effect; the order on screen is set where the controls build their rows.
 */
#pragma once

#include "l10n/bilingual_text.h"

namespace norvex::tasbih_settings_texts {

// The four titles of the style picker's radio rows.
inline constexpr BilingualText styleMisbaha{.ar = u"مسبحة ثلاثية الأبعاد", .en = u"3D misbaha"};
inline constexpr BilingualText styleButton{.ar = u"زر كبير", .en = u"Big button"};
inline constexpr BilingualText styleLcd{.ar = u"عداد إلكتروني", .en = u"Electronic counter"};
inline constexpr BilingualText styleScreen{.ar = u"الشاشة كلها", .en = u"Whole screen"};
// Second line of the big button row, shown when the look is the elderly one and left empty
// otherwise.
inline constexpr BilingualText elderlySuggestion{.ar = u"مقترح لوضع كبار السن", .en = u"Suggested for elderly mode"};

inline constexpr BilingualText renderHeading{.ar = u"طريقة رسم الحبات", .en = u"Bead rendering"};
inline constexpr BilingualText renderSuggested{.ar = u"إيحاء ثلاثي الأبعاد", .en = u"Suggested 3D"};
// Lines ending in "Line" are the smaller text under the title of the same name.
inline constexpr BilingualText renderSuggestedLine{.ar = u"حبات مظللة، خفيفة على كل الأجهزة",
                                                   .en = u"Shaded beads, light on every device"};
inline constexpr BilingualText renderReal{.ar = u"ثلاثي الأبعاد حقيقي", .en = u"True 3D"};
inline constexpr BilingualText renderRealLine{.ar = u"كرات في فراغ ثلاثي بمنظور وإضاءة",
                                              .en = u"Spheres in 3D space with perspective and lighting"};

inline constexpr BilingualText materialTitle{.ar = u"خامة الحبات", .en = u"Bead material"};
// Names of the bead materials, matched to the enum by their place in BeadMaterialPicker::build().
inline constexpr BilingualText amber{.ar = u"كهرمان", .en = u"Amber"};
inline constexpr BilingualText wood{.ar = u"خشب", .en = u"Wood"};
inline constexpr BilingualText pearl{.ar = u"لؤلؤ", .en = u"Pearl"};
inline constexpr BilingualText rosewood{.ar = u"خشب الورد", .en = u"Rosewood"};
inline constexpr BilingualText turquoise{.ar = u"فيروز", .en = u"Turquoise"};
inline constexpr BilingualText yusr{.ar = u"يُسر", .en = u"Yusr"};

inline constexpr BilingualText styleTitle{.ar = u"شكل المسبحة", .en = u"Style"};

inline constexpr BilingualText volumeKeys{.ar = u"العدّ بأزرار الصوت", .en = u"Count with the volume buttons"};
// Belongs to a row marked as not offered, so the list of offered switches leaves it out.
inline constexpr BilingualText volumeKeysLine{
    .ar = u"والمسبحة مفتوحة، كل ضغطة تعدّ ولا يتغير الصوت",
    .en = u"While the misbaha is open, each press counts and the volume stays"};
inline constexpr BilingualText keepScreenOn{.ar = u"إبقاء الشاشة مضاءة في المسبحة",
                                            .en = u"Keep the screen on in the misbaha"};
inline constexpr BilingualText sound{.ar = u"صوت نقرة الحبة", .en = u"Bead click sound"};
inline constexpr BilingualText haptics{.ar = u"اهتزاز خفيف مع كل عدّة", .en = u"Light vibration with each count"};
// The controller keeps this promise in feedback(): a light impact for a plain count, a heavy one
// when a round closes.
inline constexpr BilingualText hapticsLine{.ar = u"واهتزازة أقوى عند تمام الدورة",
                                           .en = u"And a stronger one when a round completes"};

}  // namespace norvex::tasbih_settings_texts
