#pragma once

// The race between the program's server and a recitation source: both are asked for the first
// 32 KiB of the same surah file at once, and the first to deliver them (or the whole file when
// it is shorter) with status 200 or 206 wins. Two failures end the race at once with no winner,
// and so do four seconds without one. Probes still running once the race is decided are
// aborted, so a slow loser costs nothing more.

#include "core/async/clock.h"
#include "core/net/http_client.h"
#include "core/util/enum_names.h"

#include <QFuture>
#include <QObject>
#include <QUrl>

#include <memory>
#include <optional>

namespace norvex {

enum class AudioHost { mirror, source };
constexpr auto enumNames(AudioHost) {
    return std::to_array<EnumName<AudioHost>>({{AudioHost::mirror, "mirror"}, {AudioHost::source, "source"}});
}

// The probe's range: "bytes=0-32767".
inline constexpr qint64 kProbeBytes = 32768;
inline constexpr qint64 kRaceTimeoutMs = 4000;

// Never fails: nothing when both probes fail or the time runs out. The race's own work is owned
// by `context` when given (it stops with it; the future is then cancelled). `client` must
// outlive the race.
QFuture<std::optional<AudioHost>> raceAudioHosts(HttpClient& client, const QUrl& mirrorUrl, const QUrl& sourceUrl,
                                                 Clock& clock, QObject* context = nullptr);

}  // namespace norvex
