#pragma once

// Where the floating player stands: its size by form and look, and the placement of its centre,
// kept as a fraction of the area it moves in so that a stored place follows the window.

#include "core/settings/settings_enums.h"

#include <QMarginsF>
#include <QPointF>
#include <QSizeF>

namespace norvex {

// The player's size: the pill 148 × 48 (324 × 76 in the elderly look), the button 56 × 56
// (96 × 100).
QSizeF floatingPlayerSize(PlayerStyle style, bool elderly);

// Where the centre goes when no place is stored.
inline constexpr QPointF kDefaultPlayerFraction{0.5, 0.9};

// The top-left corner for a centre at `fraction` of `area`, kept 8 clear of the margins on each
// axis; an axis too small for that centres the player on it.
QPointF clampedTopLeft(QPointF fraction, QSizeF area, QMarginsF margins, QSizeF size);

// The centre of `clampedTopLeft` as a fraction of the area again.
QPointF keptFraction(QPointF fraction, QSizeF area, QMarginsF margins, QSizeF size);

}  // namespace norvex
