#pragma once

// What the daily log shows, decided apart from its widgets: the label of a day, and the texts of
// one dhikr's row.

#include "features/tasbih/data/tasbih_repository.h"
#include "features/tasbih/domain/dhikr.h"
#include "l10n/app_localizations.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

namespace norvex {

// The two keys the labels compare with, taken once per build of the page.
struct TasbihLogDays {
    QString today;
    QString yesterday;
    // Today's key and the key of the moment a day (86,400 seconds) before `now`.
    static TasbihLogDays at(const QDateTime& now);
};

// The calendar day of a day key ("2026-3-07" as well as "2026-03-07"); none for a key that is not
// a real date.
std::optional<QDate> parseDayKey(const QString& key);

// "Today", "Yesterday", else the weekday, month and day in the interface language with its
// digits; a key that is not a real date is shown as it stands.
QString tasbihDayName(const AppLocalizations& l10n, const QString& key, const TasbihLogDays& days);

struct TasbihLogRowTexts {
    QString title;       // the dhikr's text, or the deleted-dhikr text
    QString subtitle;    // the rounds; empty for none
    QString count;       // in the interface digits
    QString countLabel;  // the count for assistive technology: "99 times"
    bool operator==(const TasbihLogRowTexts&) const = default;
};

// The dhikr texts by id, from the offered list.
QHash<QString, QString> dhikrNames(const QList<Dhikr>& offered);
TasbihLogRowTexts tasbihLogRowTexts(const AppLocalizations& l10n, const TasbihLogEntry& entry,
                                    const QHash<QString, QString>& names);

}  // namespace norvex
