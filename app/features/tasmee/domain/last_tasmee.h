#pragma once

// What is remembered of the last recitation check: where it began and was to end, the verse it
// reached and its accuracy as a whole percent. Stored as a JSON object under "tasmee.last";
// a stored value is outside input, so reading it accepts only the exact form.

#include "core/json/json_fwd.h"
#include "features/tasmee/domain/tasmee_report.h"
#include "features/tasmee/domain/tasmee_session_request.h"

#include <optional>

namespace norvex {

struct VersePoint {
    qint64 surah = 0;
    qint64 verse = 0;
    bool operator==(const VersePoint&) const = default;
};

struct LastTasmee {
    VersePoint from;
    VersePoint to;
    VersePoint reached;
    std::optional<int> accuracy;  // whole percent

    bool reachedEnd() const { return reached == to; }

    Json toJson() const;
    // None unless "from", "to" and "reached" are each an array of exactly two integers and
    // "accuracy" is absent, null or an integer (a real such as 90.0 is not one).
    static std::optional<LastTasmee> fromJson(const Json& json);

    // The session of `request` that ended with `report`; none when the report lists no verse.
    static std::optional<LastTasmee> of(const TasmeeSessionRequest& request, const TasmeeReport& report);
    bool operator==(const LastTasmee&) const = default;
};

// round(accuracy × 100), halves away from zero.
int wholePercent(double accuracy);

}  // namespace norvex
