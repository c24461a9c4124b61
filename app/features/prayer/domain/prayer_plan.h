#pragma once

// The prayer alert plan: which alerts the coming seven days hold, when each fires, its
// notification id and key, its sound, its texts and its link. A pure computation over the
// settings, the current instant, the keys of alerts already given late and whether an adhan
// recording can be played for a prayer; the prayer runtime builds it on every re-plan.
//
// Ids: 9100 + 20 × day + slot, the slot being the kind's index for an alert at the time itself,
// the index + 7 for a reminder before it, 14 for suhoor and 15 for iftar; so a plan's ids lie in
// 9100..9235. A key is the slot, "@" and the alert's own time in milliseconds since the epoch.

#include "features/prayer/domain/prayer_settings.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace norvex {

enum class AlertKind { atTime, before, suhoor, iftar };
constexpr auto enumNames(AlertKind) {
    return std::to_array<EnumName<AlertKind>>({{AlertKind::atTime, "atTime"},
                                               {AlertKind::before, "before"},
                                               {AlertKind::suhoor, "suhoor"},
                                               {AlertKind::iftar, "iftar"}});
}
// "AlertKind.before".
QString alertKindText(AlertKind kind);

inline constexpr qint64 kPrayerAlertFirstId = 9100;
// The block the prayer alerts own; the plan uses 9100..9235 of it.
inline constexpr qint64 kPrayerAlertLastId = 9239;
// Where the keys of alerts given late are kept, as a list of texts.
inline const QString kLateFiredKey = QStringLiteral("prayer.lateFired.v1");

struct PlannedAlert {
    // The alert's own time had already passed when the plan was built (by less than a minute).
    bool late = false;
    QString key{};
    qint64 id = 0;
    QDateTime at{};  // when it fires, UTC
    PrayerKind kind = PrayerKind::fajr;
    AlertKind type = AlertKind::atTime;
    AlertSound sound = AlertSound::tone;
    QDateTime prayerTime{};  // the time of `kind` that day, UTC
    qint64 minutes = 0;      // before `prayerTime`; 0 at the time itself
    bool iftarAdhan = false;

    bool operator==(const PlannedAlert&) const = default;

    // "PlannedAlert(9103 dhuhr atTime 2025-03-01T09:12:00.000Z)".
    QString toString() const;
};

// Whether an adhan recording can be played for the prayer.
using AdhanAvailable = std::function<bool(PrayerKind)>;

// The plan sorted by `at`; empty when alerts are off or no place is chosen. An alert whose own
// time is more than a minute old is left out; one that fell due less than a minute ago fires a
// second from now, unless its key is among `lateFired` (it was given already).
QList<PlannedAlert> buildPrayerPlan(const QSet<QString>& lateFired, const QDateTime& now,
                                    const AdhanAvailable& adhanAvailable, const PrayerSettings& settings);

struct AlertTexts {
    QString title{};
    QString body{};
    bool operator==(const AlertTexts&) const = default;
};

// The notification's title and body in the language of `l10n`.
AlertTexts alertTexts(const AppLocalizations& l10n, const PlannedAlert& alert, const PrayerPlace& place);
// "It is time for the Dhuhr adhan" / "حان الآن موعد أذان الظهر": also the title of the adhan's playback.
QString adhanTimeTitle(const AppLocalizations& l10n, PrayerKind kind);

// "norvex://prayer/adhan?p=<kind>&at=<ms>" for an alert at the time itself, else "norvex://prayer".
QString alertLink(const PlannedAlert& alert);

// The most late-fired keys kept; the newest stay.
inline constexpr qsizetype kLateFiredCap = 200;

// The keys to store after a plan: the stored ones of the last 24 hours (a key whose part after the
// last "@" is not a number counts as time 0) and the keys of the plan's late alerts, at most
// kLateFiredCap of them.
QSet<QString> keepLateFired(const QSet<QString>& stored, const QList<PlannedAlert>& plan, const QDateTime& now);

}  // namespace norvex
