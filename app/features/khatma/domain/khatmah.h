#pragma once

// A reading plan: which verses to read (a verse range, possibly started in its middle), by when
// or at what daily amount, on which weekdays, in which portion unit, how reading is counted, and
// its pauses and running catch-up. Every change makes a new record through copyWith.

#include "features/khatma/domain/day.h"
#include "features/khatma/domain/interval_set.h"
#include "features/khatma/domain/khatmah_enums.h"
#include "features/khatma/domain/khatmah_order.h"
#include "features/khatma/domain/pause_period.h"
#include "features/khatma/domain/recovery_choice.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace norvex {

// The ready-made plans offered when a plan is made. The stored name of each is its id, kept in
// the plan's presetId; the declaration order is the order they are offered in.
enum class KhatmahPreset { month, ramadan30, ramadanTwice, beforeLastTen, weekly, dailyJuz };
constexpr auto enumNames(KhatmahPreset) {
    return std::to_array<EnumName<KhatmahPreset>>({{KhatmahPreset::month, "month"},
                                                   {KhatmahPreset::ramadan30, "ramadan_30"},
                                                   {KhatmahPreset::ramadanTwice, "ramadan_twice"},
                                                   {KhatmahPreset::beforeLastTen, "before_last_ten"},
                                                   {KhatmahPreset::weekly, "weekly"},
                                                   {KhatmahPreset::dailyJuz, "daily_juz"}});
}

// What a template sets of a new plan.
struct KhatmahPresetFields {
    KhatmahKind kind = KhatmahKind::fullQuran;
    PacingMode pacing = PacingMode::duration;
    std::optional<int> days{};  // plan length in calendar days; none for an open-ended plan
    WirdUnit unit = WirdUnit::page;
    ScheduleMode schedule = ScheduleMode::adaptive;
    bool autoRestart = false;
};

constexpr KhatmahPresetFields presetFields(KhatmahPreset preset) {
    using K = KhatmahKind;
    using P = PacingMode;
    using S = ScheduleMode;
    switch (preset) {
        case KhatmahPreset::month:
            return {K::fullQuran, P::duration, 30, WirdUnit::page, S::adaptive, false};
        case KhatmahPreset::ramadan30:
            return {K::fullQuran, P::duration, 30, WirdUnit::juz, S::fixed, false};
        case KhatmahPreset::ramadanTwice:
            return {K::fullQuran, P::duration, 15, WirdUnit::hizb, S::fixed, true};
        case KhatmahPreset::beforeLastTen:
            return {K::fullQuran, P::duration, 20, WirdUnit::hizb, S::fixed, false};
        case KhatmahPreset::weekly:
            return {K::fullQuran, P::duration, 7, WirdUnit::hizb, S::adaptive, false};
        case KhatmahPreset::dailyJuz:
            return {K::dailyWird, P::openEnded, std::nullopt, WirdUnit::juz, S::adaptive, true};
    }
    return {};
}

// The template whose id is `id` exactly; "" and unknown ids find none.
inline std::optional<KhatmahPreset> presetById(QStringView id) {
    return tryFromName<KhatmahPreset>(id);
}

// The fields copyWith may replace. The nullable ones are wrapped once more so that "set to none"
// (`std::optional<T>{}` inside) differs from "keep" (left out).
struct KhatmahChanges {
    std::optional<QString> uuid{};
    std::optional<QString> title{};
    std::optional<int> startAt{};
    std::optional<Day> startDate{};
    std::optional<QSet<int>> restWeekdays{};
    std::optional<CountingMode> counting{};
    std::optional<bool> isPrimary{};
    std::optional<KhatmahStatus> status{};
    std::optional<bool> autoRestart{};
    std::optional<QList<PausePeriod>> pauses{};
    std::optional<std::optional<double>> dailyWeight{};
    std::optional<std::optional<Day>> targetDate{};
    std::optional<std::optional<Day>> planFrom{};
    std::optional<std::optional<AheadChoice>> aheadChoice{};
    std::optional<std::optional<RecoveryChoice>> recovery{};
    std::optional<std::optional<int>> reminderTime{};
    std::optional<std::optional<QDateTime>> createdAt{};
    std::optional<std::optional<QDateTime>> completedAt{};
};

struct Khatmah {
    QString uuid;  // empty until first stored
    QString title;
    KhatmahKind kind = KhatmahKind::fullQuran;
    int rangeStart = 1;
    int rangeEnd = 6236;
    int startAt = 1;  // reading runs from it to rangeEnd, then from rangeStart up to it
    PacingMode pacing = PacingMode::endDate;
    ScheduleMode schedule = ScheduleMode::adaptive;
    std::optional<double> dailyWeight;  // the pace when greater than 0
    Day startDate;
    std::optional<Day> targetDate;  // always none for openEnded pacing
    std::optional<Day> planFrom;    // where the current pacing counts from; none: startDate
    WirdUnit unit = WirdUnit::page;
    QSet<int> restWeekdays;  // 1 = Monday .. 7 = Sunday
    CountingMode counting = CountingMode::automatic;
    bool isPrimary = false;
    KhatmahStatus status = KhatmahStatus::active;
    bool autoRestart = false;
    std::optional<QString> presetId;
    std::optional<AheadChoice> aheadChoice;
    std::optional<RecoveryChoice> recovery;
    QString edition;
    std::optional<int> reminderTime;  // minute of the day
    QList<PausePeriod> pauses;        // in the order they were made
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> completedAt;

    // kind, range, pacing, schedule, unit, preset and edition are never replaced.
    Khatmah copyWith(const KhatmahChanges& changes) const;

    KhatmahOrder order() const;
    IntervalSet verses() const { return IntervalSet::range(rangeStart, rangeEnd); }
    Day planStart() const { return planFrom.value_or(startDate); }
    bool isOpen() const { return status == KhatmahStatus::active || status == KhatmahStatus::paused; }
    bool isRestDay(const Day& day) const { return restWeekdays.contains(day.weekday()); }
    bool isPausedOn(const Day& day) const;
    bool isReadingDay(const Day& day) const { return !isRestDay(day) && !isPausedOn(day); }

    bool operator==(const Khatmah&) const = default;
};

}  // namespace norvex
