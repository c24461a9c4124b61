/*
 * Gathers what FasilLook::of needs from the widget, its theme tokens and motion flag, and leaves
 * the resolving to it.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_look_context.h"

#include "core/ui/kit/kit_context.h"
#include "core/ui/norvex_tokens.h"

namespace norvex {

FasilLook fasilLookOf(const QWidget* context, const AppSettings& settings) {
    const Theme& theme = ThemeScope::of(context);
    const bool reduced = reduceMotion(context);
    if (theme.tokens) return FasilLook::of(*theme.tokens, reduced, settings);
    // Only the mode is filled in; the other tokens keep their defaults.
    NorvexTokens plain;
    plain.mode = theme.dark() ? ThemeModeId::night : ThemeModeId::light;
    return FasilLook::of(plain, reduced, settings);
}

}  // namespace norvex
