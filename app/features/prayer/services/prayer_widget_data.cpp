/*
 * Builds the string map for the home widgets: labels first, then one JSON text for each day.
 * prayerWidgetData settles the place's zone and current date once, has each day computed, and
 * passes it to dayEntry to be written out. The day keys collected on the way become "pt_days", so
 * a reader can go from that list to each "pt_" entry.
 */
#include "features/prayer/services/prayer_widget_data.h"

#include "core/json/json.h"
#include "core/util/day_key.h"
#include "features/prayer/domain/prayer_window.h"
#include "l10n/shared_formats.h"

#include <QStringList>

namespace norvex {

namespace {

using namespace Qt::Literals::StringLiterals;

QString dayEntry(const PrayerDay& day, const AppLocalizations& texts, const QTimeZone& zone) {
    Json list = Json::array();
    for (const PrayerKind kind : kFivePrayers) {
        Json entry = Json::object();
        entry["k"] = toJson(toName(kind));
        entry["n"] = toJson(prayerName(texts, kind));
        entry["t"] = day[kind].toMSecsSinceEpoch();
        entry["s"] = toJson(placeTime(texts, day[kind], zone));
        list.push_back(std::move(entry));
    }
    return QString::fromUtf8(dumpJson(list, false));
}

}  // namespace

PrayerWidgetMap prayerWidgetData(const PrayerSettings& settings, const AppLocalizations& texts, const QDateTime& now) {
    PrayerWidgetMap data{
        {u"pt_label"_s, texts.pick({.ar = u"الصلاة القادمة", .en = u"Next prayer"})},
        {u"pt_adhan"_s, texts.pick({.ar = u"الأذان %@", .en = u"Adhan %@"})},
        {u"pt_setup"_s, texts.pick({.ar = u"اختر المدينة", .en = u"Choose a city"})},
    };
    // Without a place both keys are still written, with empty values, and no day entries follow.
    if (!settings.place) {
        data.insert(u"pt_days"_s, QString());
        data.insert(u"pt_place"_s, QString());
        return data;
    }
    const PrayerPlace& place = *settings.place;
    const QTimeZone zone = place.location();
    // The place's date can differ from the date elsewhere: 22:30 UTC is already 01:30 of the next
    // day at UTC+3.
    const QDate today = place.localDate(now);
    QStringList days;
    for (int d = 0; d < kPrayerWidgetDays; ++d) {
        const QDate date = today.addDays(d);
        const QString key = calendarDayKey(date);
        data.insert(u"pt_"_s + key, dayEntry(computePrayerDay(place, date, settings), texts, zone));
        days.append(key);
    }
    data.insert(u"pt_days"_s, days.join(u','));
    data.insert(u"pt_place"_s, place.nameFor(texts.isArabicLocale()));
    return data;
}

}  // namespace norvex
