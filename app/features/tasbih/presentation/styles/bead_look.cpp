/*
 * Hands out fixed colours and finish values per bead material from a table that is built on the
 * first request and not changed afterwards. Callers get a reference into that table, so asking
 * again costs only a lookup.
 */
#include "features/tasbih/presentation/styles/bead_look.h"

#include <array>

namespace norvex {

namespace {

BeadLook look(int index, QRgb base, double gloss, double glow, QRgb light, QRgb dark, std::array<double, 4> finish,
              QRgb deep, QRgb thread, QRgb metal) {
    // The colours are 0xAARRGGBB and fromRgba keeps their alpha: 0xFFC77A1C gives alpha 255, red
    // 199, green 122, blue 28.
    return BeadLook{.index = index,
                    .baseColor = QColor::fromRgba(base),
                    .gloss = gloss,
                    .glowAmount = glow,
                    .lightColor = QColor::fromRgba(light),
                    .darkColor = QColor::fromRgba(dark),
                    .finish1 = finish[0],
                    .finish2 = finish[1],
                    .finish3 = finish[2],
                    .finish4 = finish[3],
                    .deepColor = QColor::fromRgba(deep),
                    .threadColor = QColor::fromRgba(thread),
                    .metalColor = QColor::fromRgba(metal)};
}

}  // namespace

const BeadLook& beadLookOf(BeadMaterial material) {
    // A row's place must equal its material's numeric value, and its first argument repeats that
    // place, so moving a row means renumbering it.
    static const std::array<BeadLook, 6> looks{
        look(0, 0xFFC77A1C, 0.9, 0.75, 0xFFDB8E24, 0xFFA5570E, {0.1, 1.0, 0.05, 1.3}, 0xFF6B2A00, 0xFF9F5A50,
             0xFFE5CF91),
        look(1, 0xFF6E4326, 0.28, 0, 0xFF7A4B2B, 0xFF4A2A17, {0.36, 0.55, 0.25, 0.9}, 0xFF000000, 0xFF826657,
             0xFFD7C39C),
        look(2, 0xFFE6E0D3, 0.75, 0.3, 0xFFF7F2E8, 0xFFE3DAC9, {0.2, 1.0, 0.1, 1.25}, 0xFF000000, 0xFFEDEAE6,
             0xFFECEDEE),
        look(3, 0xFF5A1F1A, 0.35, 0, 0xFF5A1F1A, 0xFF2E0F0D, {0.36, 0.55, 0.25, 0.9}, 0xFF000000, 0xFF826657,
             0xFFD7C39C),
        look(4, 0xFF2AA9A2, 0.5, 0, 0xFF31B8B0, 0xFF1B8F8A, {0.32, 0.6, 0.2, 1.0}, 0xFF000000, 0xFFDCBE72, 0xFFE5CF91),
        look(5, 0xFF1B1918, 0.7, 0, 0xFF201D1C, 0xFF0C0B0B, {0.28, 0.85, 0.15, 1.1}, 0xFF000000, 0xFFCBCDCE,
             0xFFECEDEE),
    };
    // The material's value must lie in 0 to 5; value 2 picks the third row.
    return looks[static_cast<std::size_t>(material)];
}

}  // namespace norvex
