#pragma once

// What the home widgets show of the reading plan: its title, progress and the portions of the
// coming days.

#include "features/khatma/domain/day.h"

#include <QMap>
#include <QString>

namespace norvex {

struct WidgetDayEntry {
    QString dayOf{};      // "Day 3 of 30", empty outside the plan's span
    int page = 0;         // first page of the day's portion
    QString portion{};    // "Pages 5 to 9"
    QString reference{};  // the first verse on the first page, empty when none is found
    double share = 0;     // how far through the plan the day lies, 0 outside its span
    QString surah{};      // that verse's surah name in the interface language
    int to = 0;           // last page of the portion
    bool operator==(const WidgetDayEntry&) const = default;
};

struct WidgetData {
    QString title{};
    double progress = 0;
    QString edition{};
    QMap<Day, WidgetDayEntry> days{};  // today and the next 13 days
    QString doneText{};                // shown when there is nothing to read
    bool operator==(const WidgetData&) const = default;
};

// The series of verses of the day: text keys to texts (see verse_of_day.h).
using VerseOfDaySeries = QMap<QString, QString>;

}  // namespace norvex
