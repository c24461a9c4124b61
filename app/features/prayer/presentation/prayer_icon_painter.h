#pragma once

// The drawing of each prayer on the next-prayer card: a rising sun, the noon sun, the afternoon
// sun over the land, the setting sun, the moon. Drawn in a 64 × 64 design square scaled to the box.

#include "core/settings/settings_enums.h"

#include <QSizeF>

class QPainter;

namespace norvex {

struct PrayerIconPainter {
    PrayerKind kind = PrayerKind::isha;
    void paint(QPainter& painter, const QSizeF& size) const;
    bool operator==(const PrayerIconPainter&) const = default;
};

}  // namespace norvex
