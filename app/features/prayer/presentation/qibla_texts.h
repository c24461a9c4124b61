#pragma once

// The texts of the qibla page and its map, Arabic and English, and the two lines of figures.

#include "l10n/bilingual_text.h"

#include <QString>

namespace norvex {

class AppLocalizations;

namespace qibla_texts {

inline constexpr BilingualText title{.ar = u"القبلة", .en = u"Qibla"};
inline constexpr BilingualText prompt{.ar = u"اختر مدينتك أولًا لمعرفة اتجاه القبلة.",
                                      .en = u"Choose your city first to find the Qibla direction."};
inline constexpr BilingualText chooseCity{.ar = u"اختر المدينة", .en = u"Choose a city"};
inline constexpr BilingualText fromPrefix{.ar = u"من ", .en = u"From "};
inline constexpr BilingualText bearingPrefix{.ar = u"الزاوية من الشمال: ", .en = u"Bearing from north: "};
inline constexpr BilingualText distancePrefix{.ar = u"المسافة: ", .en = u"Distance: "};
inline constexpr BilingualText kilometres{.ar = u" كم", .en = u" km"};
inline constexpr BilingualText desktopNote{
    .ar = u"لا توجد بوصلة في الحاسوب: اتبع الخط على الخريطة وزاوية الاتجاه من الشمال.",
    .en = u"Computers have no compass: follow the line on the map and the bearing from north."};
inline constexpr BilingualText mapLabelPrefix{.ar = u"خريطة: خط من ", .en = u"Map: a line from "};
inline constexpr BilingualText mapLabelSuffix{.ar = u" إلى الكعبة", .en = u" to the Kaaba"};
inline constexpr BilingualText offline{.ar = u"تعذّر تحميل الخريطة، فرُسم الخط بدونها.",
                                       .en = u"The map could not be loaded, so the line is drawn without it."};
inline constexpr BilingualText yourLocation{.ar = u"موقعك", .en = u"Your location"};
inline constexpr BilingualText attribution{.ar = u"© مساهمو OpenStreetMap", .en = u"© OpenStreetMap contributors"};

}  // namespace qibla_texts

// "Bearing from north: 119°", the whole degrees in the interface's digits.
QString qiblaDegreesText(const AppLocalizations& l10n, double bearing);
// "Distance: 4794 km", the whole kilometres in the interface's digits.
QString qiblaDistanceText(const AppLocalizations& l10n, double distanceKm);
// "Map: a line from London to the Kaaba".
QString qiblaMapLabel(const AppLocalizations& l10n, const QString& name);

}  // namespace norvex
