#include "features/prayer/domain/prayer_window.h"

#include "features/prayer/domain/prayer_calc.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace norvex {

namespace {

// Looking a zone up by name reads the database; the object is kept for the next call.
QTimeZone zoneNamed(const QString& name) {
    static QMutex mutex;
    static QHash<QString, QTimeZone> zones;
    QMutexLocker lock(&mutex);
    const auto found = zones.constFind(name);
    if (found != zones.constEnd()) return *found;
    QTimeZone zone(name.toUtf8());
    if (!zone.isValid()) zone = QTimeZone::utc();
    zones.insert(name, zone);
    return zone;
}

}  // namespace

QTimeZone PrayerPlace::location() const {
    return zoneNamed(timeZone);
}

QDate PrayerPlace::localDate(const QDateTime& instant) const {
    return instant.toTimeZone(location()).date();
}

PrayerDay computePrayerDay(const PrayerPlace& place, const QDate& date, const PrayerSettings& settings) {
    const PrayerCalcInput input{.latitude = place.latitude,
                                .longitude = place.longitude,
                                .date = date,
                                .method = settings.effectiveMethod(),
                                .asr = settings.asr,
                                .highLatitude = highLatitudeRuleFor(place.latitude),
                                .adjustments = {.fajr = settings.offsetFor(PrayerKind::fajr),
                                                .sunrise = settings.offsetFor(PrayerKind::shuruq),
                                                .dhuhr = settings.offsetFor(PrayerKind::dhuhr),
                                                .asr = settings.offsetFor(PrayerKind::asr),
                                                .maghrib = settings.offsetFor(PrayerKind::maghrib),
                                                .isha = settings.offsetFor(PrayerKind::isha)}};
    const PrayerInstants instants = calculatePrayerTimes(input);
    const QTimeZone zone = place.location();
    const auto at = [&zone](qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, zone); };
    // On the shortest polar days sunrise and noon can lie less than twenty minutes apart; duha
    // then falls at noon, so the day's times stay in order.
    const qint64 duha = std::min(instants[1] + qint64(20 + settings.offsetFor(PrayerKind::duha)) * 60'000, instants[2]);
    return PrayerDay{{at(instants[0]), at(instants[1]), at(duha), at(instants[2]), at(instants[3]), at(instants[4]),
                      at(instants[5])}};
}

PrayerWindow prayerWindow(const PrayerPlace& place, const QDateTime& instant, const PrayerSettings& settings) {
    const QDate today = place.localDate(instant);
    std::array<std::pair<PrayerKind, QDateTime>, 15> entries;
    std::size_t n = 0;
    for (int shift = -1; shift <= 1; ++shift) {
        const PrayerDay day = computePrayerDay(place, today.addDays(shift), settings);
        for (PrayerKind kind : kFivePrayers) entries[n++] = {kind, day[kind]};
    }
    std::size_t next = 0;
    while (next < entries.size() && entries[next].second <= instant) ++next;
    if (next == entries.size()) next = entries.size() - 1;
    const std::size_t previous = next == 0 ? 0 : next - 1;
    return {entries[next].first, entries[next].second, entries[previous].first, entries[previous].second};
}

std::optional<std::pair<QDateTime, PrayerKind>> nextPrayerAfter(const PrayerPlace& place, const QDateTime& instant,
                                                                const PrayerSettings& settings) {
    const QDate today = place.localDate(instant);
    for (int shift = 0; shift <= 1; ++shift) {
        const PrayerDay day = computePrayerDay(place, today.addDays(shift), settings);
        for (PrayerKind kind : kFivePrayers)
            if (day[kind] > instant) return std::pair{day[kind], kind};
    }
    return std::nullopt;
}

QString prayerName(const AppLocalizations& l10n, PrayerKind kind) {
    switch (kind) {
        case PrayerKind::fajr:
            return l10n.pick({.ar = u"الفجر", .en = u"Fajr"});
        case PrayerKind::shuruq:
            return l10n.pick({.ar = u"الشروق", .en = u"Sunrise"});
        case PrayerKind::duha:
            return l10n.pick({.ar = u"الضحى", .en = u"Duha"});
        case PrayerKind::dhuhr:
            return l10n.pick({.ar = u"الظهر", .en = u"Dhuhr"});
        case PrayerKind::asr:
            return l10n.pick({.ar = u"العصر", .en = u"Asr"});
        case PrayerKind::maghrib:
            return l10n.pick({.ar = u"المغرب", .en = u"Maghrib"});
        case PrayerKind::isha:
            return l10n.pick({.ar = u"العشاء", .en = u"Isha"});
    }
    return {};
}

CalcMethod defaultCalcMethod(const std::optional<QString>& countryCode) {
    if (!countryCode) return CalcMethod::muslimWorldLeague;
    static const QHash<QString, CalcMethod> byCountry = [] {
        QHash<QString, CalcMethod> map;
        const auto add = [&map](std::initializer_list<const char*> codes, CalcMethod method) {
            for (const char* code : codes) map.insert(QString::fromLatin1(code), method);
        };
        add({"EG", "SD", "LY", "SY", "LB", "IQ", "PS", "JO"}, CalcMethod::egyptian);
        add({"SA", "YE"}, CalcMethod::ummAlQura);
        add({"AE"}, CalcMethod::dubai);
        add({"KW"}, CalcMethod::kuwait);
        add({"QA", "BH", "OM"}, CalcMethod::qatar);
        add({"PK", "IN", "BD", "AF"}, CalcMethod::karachi);
        add({"US", "CA"}, CalcMethod::northAmerica);
        add({"SG", "MY", "ID", "BN"}, CalcMethod::singapore);
        add({"TR"}, CalcMethod::turkey);
        add({"GB", "IE"}, CalcMethod::moonsighting);
        return map;
    }();
    return byCountry.value(*countryCode, CalcMethod::muslimWorldLeague);
}

QDate prayerToday(const PrayerSettings& settings, const QDateTime& instant) {
    if (settings.place) return settings.place->localDate(instant);
    return instant.toLocalTime().date();
}

QDate prayerToday(const PrayerSettings& settings, const Clock& clock) {
    return prayerToday(settings, clock.now());
}

}  // namespace norvex
