/*
 * Converts the summary of a recitation check to and from JSON and derives it from a session's
 * request and report. Reading is all or nothing: one malformed point or accuracy makes fromJson
 * return nothing.
 */
#include "features/tasmee/domain/last_tasmee.h"

#include "core/json/json.h"

#include <cmath>

namespace norvex {

namespace {

Json lastPointJson(const VersePoint& point) {
    return Json::array({point.surah, point.verse});
}

// Expects surah then verse, the order lastPointJson writes. Only the form is tested, not whether
// such a verse exists.
std::optional<VersePoint> lastPointOf(const Json& object, const char* key) {
    const Json* value = memberOf(object, key);
    if (!value || !value->is_array() || value->size() != 2) return std::nullopt;
    const std::optional<int> surah = jsonInt((*value)[0]);
    const std::optional<int> verse = jsonInt((*value)[1]);
    if (!surah || !verse) return std::nullopt;
    return VersePoint{*surah, *verse};
}

}  // namespace

int wholePercent(double accuracy) {
    // For example, 0.875 gives 87.5 and so 88.
    return int(std::lround(accuracy * 100.0));
}

Json LastTasmee::toJson() const {
    Json json = Json::object();
    json["from"] = lastPointJson(from);
    json["to"] = lastPointJson(to);
    json["reached"] = lastPointJson(reached);
    // The key is written even without an accuracy; fromJson reads null and a missing key alike.
    json["accuracy"] = accuracy ? Json(*accuracy) : Json(nullptr);
    return json;
}

std::optional<LastTasmee> LastTasmee::fromJson(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    const std::optional<VersePoint> from = lastPointOf(json, "from");
    const std::optional<VersePoint> to = lastPointOf(json, "to");
    const std::optional<VersePoint> reached = lastPointOf(json, "reached");
    if (!from || !to || !reached) return std::nullopt;
    LastTasmee last{*from, *to, *reached, std::nullopt};
    if (const Json* accuracy = memberOf(json, "accuracy"); accuracy && !accuracy->is_null()) {
        last.accuracy = jsonInt(*accuracy);
        if (!last.accuracy) return std::nullopt;
    }
    return last;
}

std::optional<LastTasmee> LastTasmee::of(const TasmeeSessionRequest& request, const TasmeeReport& report) {
    // front() and back() below need non-empty lists.
    if (report.verses.isEmpty() || request.words.isEmpty()) return std::nullopt;
    const ExpectedWord& first = request.words.front();
    const ExpectedWord& last = request.words.back();
    // TasmeeEngine::report lists verses in expected order and leaves out those without a reached
    // word, so the last one is the furthest reached.
    const VerseReport& reached = report.verses.back();
    const std::optional<double> accuracy = report.accuracy();
    return LastTasmee{{first.surah, first.ayah},
                      {last.surah, last.ayah},
                      {reached.surah, reached.ayah},
                      accuracy ? std::optional<int>(wholePercent(*accuracy)) : std::nullopt};
}

}  // namespace norvex
