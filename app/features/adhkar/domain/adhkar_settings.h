#pragma once

// The reminders of the morning and evening remembrances, and the settings of a repeating salawat
// reminder that this desktop never schedules: those are read, kept and written back unchanged.
// Times are minutes after local midnight.

#include "core/util/enum_names.h"

#include <QString>

#include <optional>

namespace norvex::adhkar {

enum class RepeatUnit { minutes, hours };
constexpr auto enumNames(RepeatUnit) {
    return std::to_array<EnumName<RepeatUnit>>({{RepeatUnit::minutes, "minutes"}, {RepeatUnit::hours, "hours"}});
}

inline const QString kAdhkarSettingsKey = QStringLiteral("adhkar.settings.v1");

struct AdhkarSettings {
    bool morningOn = false;
    int morningAt = 360;
    bool eveningOn = false;
    int eveningAt = 1020;
    bool salawatOn = false;
    int salawatEvery = 2;  // 1..999, in salawatUnit
    RepeatUnit salawatUnit = RepeatUnit::hours;
    bool windowOn = false;
    int windowFrom = 540;
    int windowTo = 1260;

    bool operator==(const AdhkarSettings&) const = default;

    // The stored text read all or nothing: absent or empty text, or any failure (not JSON, not
    // an object, a key of another type), gives the defaults for every field. Booleans may be
    // null (false); numbers may be null (their default), are truncated and kept in their ranges;
    // an unknown "salawatUnit" reads as hours.
    static AdhkarSettings decode(const std::optional<QString>& text);
    // One object with the ten keys in field order, compact.
    QString toJson() const;

    struct Changes {
        std::optional<bool> morningOn{};
        std::optional<int> morningAt{};
        std::optional<bool> eveningOn{};
        std::optional<int> eveningAt{};
    };
    // The given fields replaced (times kept in 0..1439), every other field as it is.
    AdhkarSettings copyWith(const Changes& changes) const;
};

// A time of day kept in 0..1439.
int clampedMinutes(double minutes);

}  // namespace norvex::adhkar
