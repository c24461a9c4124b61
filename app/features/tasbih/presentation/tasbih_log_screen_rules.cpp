/*
 * Turns stored day keys and log entries into the texts the page shows. Day keys are compared as
 * strings with the two from TasbihLogDays::at() and parsed only when neither matches, while rows
 * look up their title in the table built by dhikrNames().
 */
#include "features/tasbih/presentation/tasbih_log_screen_rules.h"

#include "features/tasbih/presentation/tasbih_log_screen_texts.h"
#include "l10n/shared_formats.h"

#include <QRegularExpression>

namespace norvex {

TasbihLogDays TasbihLogDays::at(const QDateTime& now) {
    return {localDayKey(now), localDayKey(now.addSecs(-86400))};
}

std::optional<QDate> parseDayKey(const QString& key) {
    // The pattern checks only the shape and is compiled once; QDate::isValid() then rejects dates
    // such as 2026-02-30.
    static const QRegularExpression shape(QStringLiteral("^([0-9]{1,4})-([0-9]{1,2})-([0-9]{1,2})$"));
    const QRegularExpressionMatch m = shape.match(key);
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid()) return std::nullopt;
    return date;
}

QString tasbihDayName(const AppLocalizations& l10n, const QString& key, const TasbihLogDays& days) {
    if (key == days.today) return l10n.pick(tasbih_log_texts::today);
    if (key == days.yesterday) return l10n.pick(tasbih_log_texts::yesterday);
    const std::optional<QDate> date = parseDayKey(key);
    if (!date) return key;
    return withInterfaceDigits(l10n, skeletonDateText(l10n, *date, u"MMMMEEEEd"));
}

QHash<QString, QString> dhikrNames(const QList<Dhikr>& offered) {
    QHash<QString, QString> names;
    names.reserve(offered.size());
    // If an id occurs twice, the later text wins.
    for (const Dhikr& d : offered) names.insert(d.id, d.text);
    return names;
}

TasbihLogRowTexts tasbihLogRowTexts(const AppLocalizations& l10n, const TasbihLogEntry& entry,
                                    const QHash<QString, QString>& names) {
    const NumberFormatter numbers = l10n.numbers();
    const auto name = names.constFind(entry.dhikr);
    // An entry whose dhikr is no longer offered keeps its counts and gets the substitute title.
    // Zero rounds give an empty subtitle, which the row takes as a sign to leave that line out.
    return {.title = name != names.cend() ? *name : l10n.pick(tasbih_log_texts::deletedDhikr),
            .subtitle = entry.rounds != 0 ? l10n.roundsCount(entry.rounds, numbers(entry.rounds)) : QString(),
            .count = numbers(entry.count),
            .countLabel = l10n.timesCount(entry.count, numbers(entry.count))};
}

}  // namespace norvex
