/*
 * Turns the prayer settings into a time-ordered list of alerts for a week, and gives each one its
 * words and its link. buildPrayerPlan walks the days from the place's local date and hands every
 * wanted alert to PlanBuilder, which drops those that are too old or already given late and
 * assigns ids and keys. After a plan, keepLateFired merges the keys of its late alerts into the
 * stored set. That set comes back as `lateFired` on the next build, which is what stops a late
 * alert from being given twice. alertTexts and alertLink work from a finished PlannedAlert alone
 * and need no settings.
 */
#include "features/prayer/domain/prayer_plan.h"

#include "features/prayer/domain/hijri_occasions.h"
#include "features/prayer/domain/prayer_window.h"
#include "l10n/shared_formats.h"

#include <algorithm>

namespace norvex {

namespace {

using namespace Qt::Literals::StringLiterals;

constexpr int kPlanDays = 7;
// How long after its own time an alert may still be given; both the drop test and the late branch
// of PlanBuilder::add rest on it.
constexpr qint64 kLateWindowMs = 60'000;
constexpr qint64 kLateKeepMs = 24LL * 3600 * 1000;

// Slots must stay distinct within a day and below 20, the id stride per day, or two alerts would
// share a notification id. Reminders sit 7 above the at-time slots: dhuhr has index 3, so its
// alert is slot 3 and its reminder slot 10.
int slotOf(AlertKind type, PrayerKind kind) {
    switch (type) {
        case AlertKind::atTime:
            return int(kind);
        case AlertKind::before:
            return int(kind) + 7;
        case AlertKind::suhoor:
            return 14;
        case AlertKind::iftar:
            return 15;
    }
    return 0;
}

// The number after the last "@"; 0 when there is none.
qint64 keyTime(const QString& key) {
    // The last "@" is taken, so whatever precedes it cannot disturb the number; "3@1740820320000"
    // gives 1740820320000.
    const qsizetype at = key.lastIndexOf(u'@');
    if (at < 0) return 0;
    bool ok = false;
    const qint64 ms = QStringView(key).mid(at + 1).toLongLong(&ok);
    return ok ? ms : 0;
}

struct DayOfPlan {
    int number = 0;
    PrayerDay times{};
    bool ramadan = false;
};

class PlanBuilder {
public:
    // The set of keys is held by reference and must outlive the builder; `now` is copied as UTC,
    // so every comparison in add is between UTC instants.
    PlanBuilder(const QSet<QString>& lateFired, const QDateTime& now) : lateFired_(lateFired), now_(now.toUTC()) {}

    // Adds one alert that is due `minutes` before the prayer, or nothing when it is too old or was
    // already given late. The caller decides whether the alert is wanted at all.
    void add(const DayOfPlan& day, PrayerKind kind, AlertKind type, AlertSound sound, qint64 minutes = 0) {
        const QDateTime prayerTime = day.times[kind].toUTC();
        const QDateTime own = prayerTime.addSecs(-60 * minutes);
        // An alert due at 12:00:00 is still taken at 12:00:59 and dropped from 12:01:00 on.
        if (own.addMSecs(kLateWindowMs) <= now_) return;
        const int slot = slotOf(type, kind);
        // The key holds the alert's own time, not the firing time, so it stays the same on every
        // re-plan. If a settings change moves the alert, the key changes too and the moved alert
        // counts as a new one.
        QString key = QString::number(slot) + u'@' + QString::number(own.toMSecsSinceEpoch());
        const bool late = own <= now_;
        if (late && lateFired_.contains(key)) return;
        // A late alert is set one second ahead of `now`, so that its firing time still lies in the
        // future. iftarAdhan is also set on the reminders before a Ramadan maghrib, but alertTexts
        // reads it just for the alert at the time itself.
        alerts_.append(PlannedAlert{.late = late,
                                    .key = std::move(key),
                                    .id = kPrayerAlertFirstId + 20 * day.number + slot,
                                    .at = late ? now_.addSecs(1) : own,
                                    .kind = kind,
                                    .type = type,
                                    .sound = sound,
                                    .prayerTime = prayerTime,
                                    .minutes = minutes,
                                    .iftarAdhan = day.ramadan && kind == PrayerKind::maghrib});
    }

    // Empties the builder, so it is called once, after the last add. The sort is stable because
    // late alerts all share the same firing time; they keep the order in which they were added.
    QList<PlannedAlert> take() {
        std::stable_sort(alerts_.begin(), alerts_.end(),
                         [](const PlannedAlert& a, const PlannedAlert& b) { return a.at < b.at; });
        return std::move(alerts_);
    }

private:
    const QSet<QString>& lateFired_;
    QDateTime now_;
    QList<PlannedAlert> alerts_;
};

}  // namespace

QString alertKindText(AlertKind kind) {
    return u"AlertKind."_s + toName(kind);
}

QString PlannedAlert::toString() const {
    return u"PlannedAlert("_s + QString::number(id) + u' ' + toName(kind) + u' ' + toName(type) + u' ' +
           at.toUTC().toString(Qt::ISODateWithMs) + u')';
}

QList<PlannedAlert> buildPrayerPlan(const QSet<QString>& lateFired, const QDateTime& now,
                                    const AdhanAvailable& adhanAvailable, const PrayerSettings& settings) {
    if (!settings.enabled || !settings.place) return {};
    const PrayerPlace& place = *settings.place;
    PlanBuilder plan(lateFired, now);
    // Day 0 is the date at the chosen place, which can differ from the computer's own date.
    const QDate first = place.localDate(now);
    for (int d = 0; d < kPlanDays; ++d) {
        const QDate date = first.addDays(d);
        const DayOfPlan day{.number = d,
                            .times = computePrayerDay(place, date, settings),
                            .ramadan = hijriMonthOf(date, settings.hijriOffset).month == 9};
        // A prayer without a custom entry sounds the adhan. An unset `adhanAvailable` counts as no
        // recording, and is tested first because calling an empty std::function throws.
        for (const PrayerKind kind : kFivePrayers) {
            AlertSound sound = settings.custom.contains(kind) ? settings.custom.value(kind).sound : AlertSound::adhan;
            if (sound == AlertSound::adhan && !(adhanAvailable && adhanAvailable(kind))) sound = AlertSound::tone;
            plan.add(day, kind, AlertKind::atTime, sound);
            const int reminder = settings.reminders.value(kind, 0);
            if (reminder > 0) plan.add(day, kind, AlertKind::before, AlertSound::tone, reminder);
        }
        if (settings.shuruqAlert) plan.add(day, PrayerKind::shuruq, AlertKind::atTime, AlertSound::tone);
        if (settings.duhaAlert) plan.add(day, PrayerKind::duha, AlertKind::atTime, AlertSound::tone);
        // The minutes must be positive: at 0 the reminder would coincide with the prayer's own
        // alert.
        if (day.ramadan && settings.suhoorAlert && settings.suhoorMinutes > 0)
            plan.add(day, PrayerKind::fajr, AlertKind::suhoor, AlertSound::tone, settings.suhoorMinutes);
        if (day.ramadan && settings.iftarAlert && settings.iftarMinutes > 0)
            plan.add(day, PrayerKind::maghrib, AlertKind::iftar, AlertSound::tone, settings.iftarMinutes);
    }
    return plan.take();
}

QString adhanTimeTitle(const AppLocalizations& l10n, PrayerKind kind) {
    const QString name = prayerName(l10n, kind);
    return l10n.isEnglish() ? u"It is time for the "_s + name + u" adhan"_s : u"حان الآن موعد أذان "_s + name;
}

// Title and body are built from the prayer's time at the place, not from the firing time, so a
// late alert or a reminder still shows when the prayer is.
AlertTexts alertTexts(const AppLocalizations& l10n, const PlannedAlert& alert, const PrayerPlace& placeOf) {
    const bool english = l10n.isEnglish();
    const QString place = placeOf.nameFor(!english);
    const QString time = placeTime(l10n, alert.prayerTime, placeOf.location());
    const QString name = prayerName(l10n, alert.kind);
    const QString count = l10n.numbers()(alert.minutes);
    const QString placeAndTime = place + u" · "_s + time;
    // The Ramadan reminders lead with the prayer and its time: what the fast is timed by.
    const auto prayerFirst = [&](PrayerKind kind) { return prayerName(l10n, kind) + u' ' + time + u" · "_s + place; };
    switch (alert.type) {
        case AlertKind::atTime:
            if (alert.iftarAdhan)
                return {l10n.pick({.ar = u"حان موعد الإفطار: أذان المغرب",
                                   .en = u"Time to break the fast: the Maghrib adhan"}),
                        placeAndTime};
            if (alert.kind == PrayerKind::shuruq || alert.kind == PrayerKind::duha)
                return {english ? u"It is "_s + name + u" time"_s : u"حان وقت "_s + name, placeAndTime};
            return {adhanTimeTitle(l10n, alert.kind), placeAndTime};
        case AlertKind::before:
            return {l10n.minutesToAdhan(alert.minutes, count, name), placeAndTime};
        case AlertKind::suhoor:
            return {l10n.minutesToImsak(alert.minutes, count), prayerFirst(PrayerKind::fajr)};
        case AlertKind::iftar:
            return {l10n.minutesToIftar(alert.minutes, count), prayerFirst(PrayerKind::maghrib)};
    }
    return {};
}

QString alertLink(const PlannedAlert& alert) {
    if (alert.type != AlertKind::atTime) return u"norvex://prayer"_s;
    // `at` carries the prayer's time even when the alert fires late.
    return u"norvex://prayer/adhan?p="_s + toName(alert.kind) + u"&at="_s +
           QString::number(alert.prayerTime.toMSecsSinceEpoch());
}

QSet<QString> keepLateFired(const QSet<QString>& stored, const QList<PlannedAlert>& plan, const QDateTime& now) {
    const qint64 since = now.toMSecsSinceEpoch() - kLateKeepMs;
    QList<std::pair<qint64, QString>> kept;
    for (const QString& key : stored) {
        const qint64 ms = keyTime(key);
        // A key with no readable time counts as 0 and so falls out here, as does one exactly 24
        // hours old.
        if (ms > since) kept.append({ms, key});
    }
    for (const PlannedAlert& alert : plan)
        if (alert.late) kept.append({keyTime(alert.key), alert.key});
    // Newest first, so that a cap drops the oldest; equal times by key, so the choice is stable.
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QSet<QString> keys;
    for (const auto& entry : kept) {
        // The cap counts distinct keys, since a key present both in the store and in the plan
        // enters the set once.
        if (keys.size() >= kLateFiredCap) break;
        keys.insert(entry.second);
    }
    return keys;
}

}  // namespace norvex
