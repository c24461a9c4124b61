/*
 * Turns the settings into JSON text and back, and makes changed copies. Reading goes through two
 * helpers that take a missing or null member as its default and throw on a wrong type; decode()
 * catches whatever is thrown, so one bad member discards the rest too. toJson() clamps only the
 * salawat interval and writes the times as they stand, relying on decode() and copyWith() to have
 * kept them in range.
 */
#include "features/adhkar/domain/adhkar_settings.h"

#include "core/json/json.h"

#include <algorithm>
#include <cmath>

namespace norvex::adhkar {

namespace {

// Any member of the wrong type voids the whole text.
struct WrongType {};

bool boolOf(const Json& object, const char* key) {
    const Json* value = memberOf(object, key);
    if (!value || value->is_null()) return false;
    if (!value->is_boolean()) throw WrongType();
    return value->get<bool>();
}

// Truncated and clamped in floating point, so that no stored number, however large, wraps.
int numberOf(const Json& object, const char* key, int fallback, int lowest, int highest) {
    const Json* value = memberOf(object, key);
    if (!value || value->is_null()) return fallback;
    if (!value->is_number()) throw WrongType();
    // For morningAt, 1500.7 becomes 1500 and then 1439, and -3 becomes 0. The cast to int comes
    // last, when the value is sure to fit.
    return int(std::clamp(std::trunc(value->get<double>()), double(lowest), double(highest)));
}

}  // namespace

int clampedMinutes(double minutes) {
    // Minute 1439 is 23:59, so 1440 stays at the end of the day and does not wrap to midnight.
    return int(std::clamp(std::trunc(minutes), 0.0, 1439.0));
}

AdhkarSettings AdhkarSettings::decode(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return {};
    try {
        const Json object = parseJson(text->toUtf8(), kAdhkarSettingsKey);
        if (!object.is_object()) return {};
        // The fallbacks come from the member initialisers of the struct, so a default is changed
        // there and nowhere else.
        const AdhkarSettings defaults;
        AdhkarSettings read;
        read.morningOn = boolOf(object, "morningOn");
        read.morningAt = numberOf(object, "morningAt", defaults.morningAt, 0, 1439);
        read.eveningOn = boolOf(object, "eveningOn");
        read.eveningAt = numberOf(object, "eveningAt", defaults.eveningAt, 0, 1439);
        read.salawatOn = boolOf(object, "salawatOn");
        read.salawatEvery = numberOf(object, "salawatEvery", defaults.salawatEvery, 1, 999);
        const Json* unit = memberOf(object, "salawatUnit");
        // Null or absent falls through to hours below, but a number or an object voids the whole
        // text.
        if (unit && !unit->is_null() && !unit->is_string()) throw WrongType();
        read.salawatUnit =
            unit && unit->is_string() ? fromName(jsonString(*unit), RepeatUnit::hours) : RepeatUnit::hours;
        read.windowOn = boolOf(object, "windowOn");
        read.windowFrom = numberOf(object, "windowFrom", defaults.windowFrom, 0, 1439);
        read.windowTo = numberOf(object, "windowTo", defaults.windowTo, 0, 1439);
        return read;
    } catch (...) {
        // A wrong type or a text that is not JSON: the defaults, silently.
        return {};
    }
}

QString AdhkarSettings::toJson() const {
    Json object = Json::object();
    object["morningOn"] = morningOn;
    object["morningAt"] = morningAt;
    object["eveningOn"] = eveningOn;
    object["eveningAt"] = eveningAt;
    object["salawatOn"] = salawatOn;
    object["salawatEvery"] = std::clamp(salawatEvery, 1, 999);
    // Qualified because the member function toJson() hides the free function of the same name
    // here.
    object["salawatUnit"] = norvex::toJson(toName(salawatUnit));
    object["windowOn"] = windowOn;
    object["windowFrom"] = windowFrom;
    object["windowTo"] = windowTo;
    return QString::fromUtf8(dumpJson(object, false));
}

AdhkarSettings AdhkarSettings::copyWith(const Changes& changes) const {
    AdhkarSettings next = *this;
    // An empty optional leaves the field alone, which is not the same as one that holds false.
    if (changes.morningOn) next.morningOn = *changes.morningOn;
    if (changes.morningAt) next.morningAt = clampedMinutes(*changes.morningAt);
    if (changes.eveningOn) next.eveningOn = *changes.eveningOn;
    if (changes.eveningAt) next.eveningAt = clampedMinutes(*changes.eveningAt);
    return next;
}

}  // namespace norvex::adhkar
