#pragma once

// The texts of the next-prayer home widgets: fixed labels in the interface language, the place's
// name and, for the place's today and the three days after it, the five prayers of each day as a
// compact JSON list.

#include "features/prayer/domain/prayer_settings.h"

#include <QDateTime>
#include <QMap>
#include <QString>

namespace norvex {

using PrayerWidgetMap = QMap<QString, QString>;

inline constexpr int kPrayerWidgetDays = 4;

// "pt_label", "pt_adhan", "pt_setup", "pt_days" (the day keys joined by ","), "pt_place" and,
// with a place, "pt_" + each day key: [{"k": kind, "n": name, "t": ms since the epoch, "s": the
// time as shown}, …] for fajr, dhuhr, asr, maghrib and isha.
PrayerWidgetMap prayerWidgetData(const PrayerSettings& settings, const AppLocalizations& texts, const QDateTime& now);

}  // namespace norvex
