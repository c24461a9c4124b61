#pragma once

// The values of the qibla places: the kinds of a place and of a room, a place with its rooms as
// read from the user database, and the written mark of a room as it is stored.

#include "core/db/user/qibla_tables.h"
#include "core/util/enum_names.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <span>

namespace norvex {

enum class QiblaPlaceKind { home, work, mosque, family, study, travel, other };
constexpr auto enumNames(QiblaPlaceKind) {
    return std::to_array<EnumName<QiblaPlaceKind>>({{QiblaPlaceKind::home, "home"},
                                                    {QiblaPlaceKind::work, "work"},
                                                    {QiblaPlaceKind::mosque, "mosque"},
                                                    {QiblaPlaceKind::family, "family"},
                                                    {QiblaPlaceKind::study, "study"},
                                                    {QiblaPlaceKind::travel, "travel"},
                                                    {QiblaPlaceKind::other, "other"}});
}

enum class QiblaRoomKind { living, kids, bedroom, hall, office, other };
constexpr auto enumNames(QiblaRoomKind) {
    return std::to_array<EnumName<QiblaRoomKind>>({{QiblaRoomKind::living, "living"},
                                                   {QiblaRoomKind::kids, "kids"},
                                                   {QiblaRoomKind::bedroom, "bedroom"},
                                                   {QiblaRoomKind::hall, "hall"},
                                                   {QiblaRoomKind::office, "office"},
                                                   {QiblaRoomKind::other, "other"}});
}

// The first of `values` whose name is `text`, else `fallback`.
template <NamedEnum E>
E enumByNameOr(std::span<const E> values, QStringView text, E fallback) {
    for (const E value : values)
        if (toName(value) == text) return value;
    return fallback;
}

// One place with its rooms, oldest room first; rebuilt on every reload.
struct QiblaPlace {
    QiblaPlaceRow row{};
    QList<QiblaSpotRow> spots{};

    QiblaPlaceKind kind() const;
    bool operator==(const QiblaPlace&) const = default;
};

QiblaRoomKind roomKindOf(const QiblaSpotRow& spot);

// The longest mark a room keeps, in code points.
inline constexpr int kQiblaMarkMaxCodePoints = 80;
// The mark as it is stored: trimmed, then its first 80 code points; a pair of surrogates is one
// code point and is never parted.
QString cutQiblaMark(const QString& mark);

}  // namespace norvex
