#pragma once

// The looks of the six bead materials, shared by both drawings of the prayer-bead chain: the
// flat bead's colours and the colours and finish values the bead program shades with.

#include "features/tasbih/tasbih_settings.h"

#include <QColor>

namespace norvex {

struct BeadLook {
    int index = 0;  // the material's index; the bead program's material number
    QColor baseColor;
    double gloss = 0;
    double glowAmount = 0;
    QColor lightColor, darkColor;
    double finish1 = 0, finish2 = 0, finish3 = 0, finish4 = 0;
    QColor deepColor;
    QColor threadColor;
    QColor metalColor;
    bool operator==(const BeadLook&) const = default;
};

// The look of `material`: one object per material for the whole run.
const BeadLook& beadLookOf(BeadMaterial material);

}  // namespace norvex
