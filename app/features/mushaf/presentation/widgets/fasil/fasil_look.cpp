/*
 * Combines theme, motion preference and settings into the look of a page, then derives a mark's
 * own look from it. Only style and material can differ per mark; the rest stays the page's.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_look.h"

#include "core/settings/app_settings.h"
#include "core/ui/norvex_tokens.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_mark.h"

namespace norvex {

FasilLook FasilLook::of(const NorvexTokens& tokens, bool reduceMotion, const AppSettings& settings) {
    FasilLook look;
    // Until a style has been chosen, marks count as tint.
    look.style = settings.fasilStyle.value_or(FasilStyle::tint);
    look.place = settings.fasilPlace;
    look.material = settings.fasilMaterial;
    look.tassel = settings.fasilTassel;
    look.dark = tokens.mode != ThemeModeId::light && tokens.mode != ThemeModeId::white;
    look.elderly = tokens.elderly;
    look.animate = !reduceMotion && !tokens.elderly;
    return look;
}

FasilLook FasilLook::forMark(const FasilLook& look, const FasilMark& mark) {
    FasilLook own = look;
    own.style = mark.style.value_or(look.style);
    own.material = mark.material.value_or(look.material);
    return own;
}

// A field hashed here must also count in equality, or equal looks could hash differently.
size_t qHash(const FasilLook& look, size_t seed) {
    return qHashMulti(seed, int(look.style), int(look.place), int(look.material), look.tassel, look.dark, look.elderly,
                      look.animate);
}

}  // namespace norvex
