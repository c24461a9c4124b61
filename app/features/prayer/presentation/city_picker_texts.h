/*
 * Holds the city picker's wording in both languages as compile-time constants, from which the page
 * and its results area pick the one of the interface.
 */
#pragma once

// The texts of the city picker.

#include "l10n/bilingual_text.h"

namespace norvex::city_picker_texts {

// Also the spoken name of the ring while the list loads.
inline constexpr BilingualText title{.ar = u"اختر المدينة", .en = u"Choose a city"};
inline constexpr BilingualText findMyLocation{.ar = u"حدّد موقعي", .en = u"Find my location"};
inline constexpr BilingualText locationNote{.ar = u"مرة واحدة، بدقة تقريبية، ولا يُتتبَّع موقعك.",
                                            .en = u"Once, approximately. Your location is not tracked."};
inline constexpr BilingualText searchHint{.ar = u"ابحث عن مدينة", .en = u"Search for a city"};
inline constexpr BilingualText noCity{.ar = u"لا توجد مدينة بهذا الاسم", .en = u"No city by that name"};
inline constexpr BilingualText unreadable{.ar = u"تعذّرت قراءة قائمة المدن.", .en = u"The city list could not be read."};
// Shown for an empty answer and for a failed request alike, so it names no cause.
inline constexpr BilingualText notLocated{.ar = u"تعذّر تحديد الموقع. اختر مدينتك من القائمة.",
                                          .en = u"Could not find your location. Choose your city from the list."};

}  // namespace norvex::city_picker_texts
