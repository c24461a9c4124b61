/*
 * Joins the adhkar on offer into one list and picks the current one from it.
 */
#include "features/tasbih/tasbih_providers.h"

namespace norvex {

QList<Dhikr> offeredAdhkar(const QList<Dhikr>& builtIn, const QList<Dhikr>& mine) {
    QList<Dhikr> offered = builtIn;
    if (const auto pair = afterPrayerTasbih(builtIn)) offered.append(pair->second);
    offered.append(mine);
    return offered;
}

std::optional<Dhikr> chosenDhikr(const QList<Dhikr>& offered, const std::optional<QString>& chosenId) {
    if (offered.isEmpty()) return std::nullopt;
    if (chosenId)
        for (const Dhikr& dhikr : offered)
            if (dhikr.id == *chosenId) return dhikr;
    // Reached without a choice or with an id not on offer; the check above ensures first() has an
    // entry.
    return offered.first();
}

}  // namespace norvex
