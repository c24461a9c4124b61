#include "features/prayer/domain/qibla_places.h"

namespace norvex {

QiblaPlaceKind QiblaPlace::kind() const {
    static constexpr auto values = allValues<QiblaPlaceKind>();
    return enumByNameOr<QiblaPlaceKind>(values, row.kind, QiblaPlaceKind::other);
}

QiblaRoomKind roomKindOf(const QiblaSpotRow& spot) {
    static constexpr auto values = allValues<QiblaRoomKind>();
    return enumByNameOr<QiblaRoomKind>(values, spot.kind, QiblaRoomKind::other);
}

QString cutQiblaMark(const QString& mark) {
    const QString trimmed = mark.trimmed();
    qsizetype end = 0;
    for (int points = 0; end < trimmed.size() && points < kQiblaMarkMaxCodePoints; ++points) {
        const bool pair =
            trimmed[end].isHighSurrogate() && end + 1 < trimmed.size() && trimmed[end + 1].isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return trimmed.left(end);
}

}  // namespace norvex
