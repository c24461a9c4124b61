/*
 * Writes a catch-up choice as JSON text and reads it back, checking shape, types and range in turn
 * so that stored text it cannot use yields no choice.
 */
#include "features/khatma/domain/recovery_choice.h"

#include "core/json/json.h"

#include <limits>

namespace norvex {

QString RecoveryChoice::toJson() const {
    Json object = Json::object();
    object["from"] = from.key().toStdString();
    object["days"] = days;
    object["extra"] = extra;
    return QString::fromStdString(object.dump());
}

std::optional<RecoveryChoice> RecoveryChoice::decode(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    // With exceptions off, bad JSON comes back as a discarded value, which the next check catches.
    const Json value = Json::parse(text->toUtf8().toStdString(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    const auto from = value.find("from");
    const auto days = value.find("days");
    const auto extra = value.find("extra");
    if (from == value.end() || days == value.end() || extra == value.end()) return std::nullopt;
    if (!from->is_string() || !isInteger(*days) || !extra->is_number()) return std::nullopt;
    const qint64 dayCount = days->get<qint64>();
    // Checked while still 64-bit, because narrowing first could turn a huge count into a plausible
    // one. Zero and negative counts pass, and such a choice runs on no day.
    if (dayCount < std::numeric_limits<int>::min() || dayCount > std::numeric_limits<int>::max()) return std::nullopt;
    try {
        return RecoveryChoice{Day::parse(QString::fromStdString(from->get<std::string>())), int(dayCount),
                              extra->get<double>()};
    } catch (const NorvexError&) {
        return std::nullopt;
    }
}

}  // namespace norvex
