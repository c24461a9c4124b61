#pragma once

// A problem report as the user writes it, the facts about the program and the system that go with
// it, and the JSON body that carries it to the report server. Also the time texts of the report
// queue: local date-times with milliseconds, and microseconds when there are any.

#include "core/util/enum_names.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

namespace norvex {

enum class ReportType { bug, problem, suggestion, other };
constexpr auto enumNames(ReportType) {
    return std::to_array<EnumName<ReportType>>({{ReportType::bug, "bug"},
                                                {ReportType::problem, "problem"},
                                                {ReportType::suggestion, "suggestion"},
                                                {ReportType::other, "other"}});
}

// The operating system's text is cut to this many code points.
inline constexpr int kReportOsVersionLength = 64;

// The platform the report names: the one this program was built for ("linux", "windows").
QString reportPlatform();

struct ReportDevice {
    QString appVersion;
    QString platform;
    QString osVersion;

    // The running system, with `appVersion` as the screen has it (empty while unknown).
    static ReportDevice current(const QString& appVersion);
    // This platform with `osText` cut to kReportOsVersionLength code points (never between the
    // two halves of a surrogate pair).
    static ReportDevice of(const QString& appVersion, const QString& osText);

    bool operator==(const ReportDevice&) const = default;
};

struct ProblemReport {
    ReportType type = ReportType::bug;
    // As typed; the body trims them.
    QString description;
    QString phone;
    QString email;
    ReportDevice device;

    // The body sent: "type", "description", "phone" and "email" (only when not blank),
    // "app_version", "platform", "os_version", in this order, as compact UTF-8 JSON.
    QByteArray toJson() const;

    bool operator==(const ProblemReport&) const = default;
};

// An instant to the microsecond.
using ReportTime = std::chrono::sys_time<std::chrono::microseconds>;

ReportTime reportTimeOf(const QDateTime& time);
// "2026-03-01T09:05:07.042" in local time, with three more digits when the microseconds are not
// zero ("2026-03-01T09:05:07.042015").
QString reportTimeText(ReportTime time);
// Reads an ISO 8601 date-time: local unless it names a zone ("Z", "+03:00"); the fraction may
// have any number of digits (kept to the microsecond). A text written by reportTimeText reads
// back unchanged. None when the text is not such a date-time.
std::optional<ReportTime> parseReportTime(const QString& text);

}  // namespace norvex
