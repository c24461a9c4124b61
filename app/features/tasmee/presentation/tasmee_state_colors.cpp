/*
 * Derives the word-state colours from the design tokens at a widget. Tokens come from the theme
 * or, failing that, from the look; the paper's luminance then picks the light or dark bases, which
 * are adjusted for contrast.
 */
#include "features/tasmee/presentation/tasmee_state_colors.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/ui_look.h"

namespace norvex {

TasmeeStateColors TasmeeStateColors::ofTokens(const ModeTokens& tokens) {
    // Near 0.18 black and white text contrast about equally with a surface, so white paper (1.0)
    // takes the light bases and black (0) the dark ones.
    const bool light = relativeLuminance(tokens.paper) > 0.18;
    const auto readable = [&](unsigned lightBase, unsigned darkBase) {
        return ensureContrast(rgb(light ? lightBase : darkBase), tokens.ink, {tokens.paper, tokens.bg}, 4.5);
    };
    return TasmeeStateColors{.mistake = readable(0xB3261E, 0xFF8A80),
                             .skipped = readable(0x9A5B00, 0xF0B45A),
                             .corrected = readable(0x2E6B57, 0x8FCBB5),
                             .unsure = tokens.muted,
                             .hinted = readable(0x3B6A93, 0x9CC3E6)};
}

TasmeeStateColors TasmeeStateColors::of(const QWidget* context) {
    return ofTokens(tasmeeTokensAt(context));
}

ModeTokens tasmeeTokensAt(const QWidget* widget) {
    const Theme& theme = ThemeScope::of(widget);
    // A theme without design tokens (a bare test window) still has a look to derive them from.
    return theme.tokens ? theme.tokens->tokens : fromLook(lookOf(widget), ModeTokens{});
}

bool tasmeeElderlyAt(const QWidget* widget) {
    const Theme& theme = ThemeScope::of(widget);
    // Without tokens the answer is false.
    return theme.tokens && theme.tokens->elderly;
}

}  // namespace norvex
