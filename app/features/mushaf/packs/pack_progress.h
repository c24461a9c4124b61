#pragma once

// The progress of one pack as the screens show it.

#include "core/util/enum_names.h"

#include <QString>

#include <optional>

namespace norvex {

enum class PackPhase { idle, downloading, verifying, installing, installed, failed };

constexpr auto enumNames(PackPhase) {
    return std::to_array<EnumName<PackPhase>>({{PackPhase::idle, "idle"},
                                               {PackPhase::downloading, "downloading"},
                                               {PackPhase::verifying, "verifying"},
                                               {PackPhase::installing, "installing"},
                                               {PackPhase::installed, "installed"},
                                               {PackPhase::failed, "failed"}});
}

struct PackProgress {
    PackPhase phase = PackPhase::idle;
    qint64 bytes = 0;  // received
    qint64 total = 0;  // in all; 0 when not relevant
    // The failure of a failed progress, in English (the exact text of the failure).
    std::optional<QString> error;
    // The same failure in Arabic, when the failure has an Arabic text of its own.
    std::optional<QString> errorArabic;

    bool operator==(const PackProgress&) const = default;

    static PackProgress of(PackPhase phase, qint64 bytes = 0, qint64 total = 0) {
        PackProgress progress;
        progress.phase = phase;
        progress.bytes = bytes;
        progress.total = total;
        return progress;
    }
    static PackProgress idle() { return {}; }
    static PackProgress verifying() { return of(PackPhase::verifying); }
    static PackProgress installing() { return of(PackPhase::installing); }
    static PackProgress installed() { return of(PackPhase::installed); }
    static PackProgress downloading(qint64 bytes, qint64 total) { return of(PackPhase::downloading, bytes, total); }
    static PackProgress failed(const QString& error, std::optional<QString> errorArabic = std::nullopt) {
        return {.phase = PackPhase::failed, .error = error, .errorArabic = std::move(errorArabic)};
    }
};

}  // namespace norvex
