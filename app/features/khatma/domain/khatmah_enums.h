#pragma once

// The enumerations of a reading plan, stored by value name. Declaration order is also the index.

#include "core/settings/counting_mode.h"
#include "core/util/enum_names.h"

#include <QString>

#include <optional>
#include <string_view>

namespace norvex {

// The kind chosen when the plan was made; the engine treats all kinds alike.
enum class KhatmahKind { fullQuran, partial, dailyWird, custom };
constexpr auto enumNames(KhatmahKind) {
    return std::to_array<EnumName<KhatmahKind>>({{KhatmahKind::fullQuran, "fullQuran"},
                                                 {KhatmahKind::partial, "partial"},
                                                 {KhatmahKind::dailyWird, "dailyWird"},
                                                 {KhatmahKind::custom, "custom"}});
}
constexpr std::string_view enumTypeName(KhatmahKind) {
    return "KhatmahKind";
}

// duration and endDate both plan towards the target date; dailyAmount by the daily weight.
enum class PacingMode { duration, endDate, dailyAmount, openEnded };
constexpr auto enumNames(PacingMode) {
    return std::to_array<EnumName<PacingMode>>({{PacingMode::duration, "duration"},
                                                {PacingMode::endDate, "endDate"},
                                                {PacingMode::dailyAmount, "dailyAmount"},
                                                {PacingMode::openEnded, "openEnded"}});
}
constexpr std::string_view enumTypeName(PacingMode) {
    return "PacingMode";
}

// adaptive: each day's portion is recomputed from what is left; fixed: laid out from the start.
enum class ScheduleMode { adaptive, fixed };
constexpr auto enumNames(ScheduleMode) {
    return std::to_array<EnumName<ScheduleMode>>(
        {{ScheduleMode::adaptive, "adaptive"}, {ScheduleMode::fixed, "fixed"}});
}
constexpr std::string_view enumTypeName(ScheduleMode) {
    return "ScheduleMode";
}

// The boundary a day's portion is snapped to: page, hizb quarter, hizb or juz end.
enum class WirdUnit { page, rub, hizb, juz };
constexpr auto enumNames(WirdUnit) {
    return std::to_array<EnumName<WirdUnit>>(
        {{WirdUnit::page, "page"}, {WirdUnit::rub, "rub"}, {WirdUnit::hizb, "hizb"}, {WirdUnit::juz, "juz"}});
}
constexpr std::string_view enumTypeName(WirdUnit) {
    return "WirdUnit";
}

// Only active plans have portions; active and paused plans are open.
enum class KhatmahStatus { active, paused, completed, cancelled };
constexpr auto enumNames(KhatmahStatus) {
    return std::to_array<EnumName<KhatmahStatus>>({{KhatmahStatus::active, "active"},
                                                   {KhatmahStatus::paused, "paused"},
                                                   {KhatmahStatus::completed, "completed"},
                                                   {KhatmahStatus::cancelled, "cancelled"}});
}
constexpr std::string_view enumTypeName(KhatmahStatus) {
    return "KhatmahStatus";
}

constexpr std::string_view enumTypeName(CountingMode) {
    return "CountingMode";
}

// When ahead of plan: keep the daily amount and finish early, or make the remaining days lighter.
enum class AheadChoice { finishEarly, lighter };
constexpr auto enumNames(AheadChoice) {
    return std::to_array<EnumName<AheadChoice>>(
        {{AheadChoice::finishEarly, "finishEarly"}, {AheadChoice::lighter, "lighter"}});
}
constexpr std::string_view enumTypeName(AheadChoice) {
    return "AheadChoice";
}

// How a credit was decided. `automatic` is stored as "auto".
enum class DecidedBy { automatic, userAccepted, manual, declined };
constexpr auto enumNames(DecidedBy) {
    return std::to_array<EnumName<DecidedBy>>({{DecidedBy::automatic, "auto"},
                                               {DecidedBy::userAccepted, "userAccepted"},
                                               {DecidedBy::manual, "manual"},
                                               {DecidedBy::declined, "declined"}});
}
constexpr std::string_view enumTypeName(DecidedBy) {
    return "DecidedBy";
}

// The value whose stored name equals the text exactly (case-sensitive), or none.
template <NamedEnum E>
std::optional<E> enumByNameOrNull(QStringView text) {
    return tryFromName<E>(text);
}

// The printed form, enum name and value name ("KhatmahStatus.active"); never stored.
template <NamedEnum E>
QString printedEnum(E value) {
    const std::string_view type = enumTypeName(value);
    return QString::fromLatin1(type.data(), qsizetype(type.size())) + u'.' + toName(value);
}

// The status a stored row reads back as: its name when listed, else cancelled for a deleted
// row, completed for one with a completion time, active otherwise.
inline KhatmahStatus khatmahStatusFromStored(QStringView name, bool deleted, bool hasCompletedAt) {
    if (const auto status = enumByNameOrNull<KhatmahStatus>(name)) return *status;
    if (deleted) return KhatmahStatus::cancelled;
    return hasCompletedAt ? KhatmahStatus::completed : KhatmahStatus::active;
}

}  // namespace norvex
