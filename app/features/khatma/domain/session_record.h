#pragma once

// One reading (or listening) session as the plan store keeps it, and where it came from.

#include "core/router/route_enums.h"
#include "core/util/enum_names.h"
#include "features/khatma/domain/interval_set.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace norvex {

// The mushaf reader's tracker, listening in the player, or marked by hand (the legacy log too).
enum class SessionSource { reader, audio, manual };
constexpr auto enumNames(SessionSource) {
    return std::to_array<EnumName<SessionSource>>(
        {{SessionSource::reader, "reader"}, {SessionSource::audio, "audio"}, {SessionSource::manual, "manual"}});
}

struct SessionRecord {
    QString uuid{};
    QDateTime startedAt{};
    QDateTime endedAt{};
    IntervalSet ranges{};  // verse ids
    std::optional<qint64> activeSeconds{};
    qint64 pages = 0;
    SessionSource source = SessionSource::reader;
    EntryPoint entryPoint = EntryPoint::other;
    QString mode = QStringLiteral("page");  // "page" for reading, "audio" for listening
    std::optional<QString> edition{};

    // Verses marked read by hand at one moment (also what an old page log becomes): no reading
    // time, started and ended at `at`.
    static SessionRecord manual(const QString& uuid, const QDateTime& at, const IntervalSet& ranges, qint64 pages = 0,
                                const std::optional<QString>& edition = std::nullopt) {
        return SessionRecord{.uuid = uuid,
                             .startedAt = at,
                             .endedAt = at,
                             .ranges = ranges,
                             .activeSeconds = 0,
                             .pages = pages,
                             .source = SessionSource::manual,
                             .entryPoint = EntryPoint::other,
                             .mode = QStringLiteral("page"),
                             .edition = edition};
    }
    bool operator==(const SessionRecord&) const = default;
};

}  // namespace norvex
