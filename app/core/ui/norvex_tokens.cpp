/*
 * Reads colour tokens from a theme and derives new sets of them. The single-colour getters fall
 * back to the theme's look when it has no tokens, while the accessor for the whole set throws. One
 * derivation strengthens the contrast of an existing set, the other maps a look onto a new one.
 */
#include "core/ui/norvex_tokens.h"

#include "core/errors/errors.h"
#include "core/ui/contrast.h"
#include "core/ui/theme.h"
#include "core/ui/ui_look.h"

namespace norvex {

NorvexTokens NorvexTokens::copyWith(const ModeTokens& newTokens, std::optional<ThemeModeId> newMode) const {
    NorvexTokens copy = *this;
    copy.tokens = newTokens;
    if (newMode) copy.mode = *newMode;
    return copy;
}

QColor tokenInk(const Theme& theme) {
    return theme.tokens ? theme.tokens->tokens.ink : UiLook::of(theme).ink;
}
QColor tokenMuted(const Theme& theme) {
    return theme.tokens ? theme.tokens->tokens.muted : UiLook::of(theme).muted;
}
QColor tokenGoldText(const Theme& theme) {
    return theme.tokens ? theme.tokens->tokens.goldText : UiLook::of(theme).goldText;
}

// The reference points into `theme` and must not outlive it.
const NorvexTokens& NorvexTokens::of(const Theme& theme) {
    if (!theme.tokens) throw StateError(QStringLiteral("The theme carries no NorvexTokens"));
    return *theme.tokens;
}

ModeTokens forElderly(const ModeTokens& t) {
    // Everything moves toward the set's own ink as it was given, never the darkened one.
    const QColor ink = t.ink;
    const QList<QColor> against{t.paper, t.bg};
    ModeTokens e = t;
    // Ink cannot move toward itself, so its target is the colour readable on paper. Tokens not
    // assigned below keep their given values.
    e.ink = ensureContrast(t.ink, readableOn(t.paper), against, 7);
    e.muted = ensureContrast(t.muted, ink, against, 7);
    e.goldText = ensureContrast(t.goldText, ink, against, 7);
    e.border = ensureContrast(t.border, ink, against, 3);
    e.marker = ensureContrast(t.marker, ink, {t.paper}, 4.5);
    // Two steps: the fill first reaches 4.5 against both surfaces, then is paired with its content
    // at 7. Both halves are read back from the pair, as the ratio belongs to them together.
    const ColourPair control = readablePair(ensureContrast(t.control, ink, against, 4.5), t.onControl, 7);
    e.control = control.fill;
    e.onControl = control.content;
    const ColourPair accent = readablePair(ensureContrast(t.accent, ink, against, 4.5), t.accentFg, 7);
    e.accent = accent.fill;
    e.accentFg = accent.content;
    // Player and head are checked only against their own content, not against paper or bg.
    const ColourPair player = readablePair(t.player, t.playerFg, 7);
    e.player = player.fill;
    e.playerFg = player.content;
    const ColourPair head = readablePair(t.headBg, t.headFg, 7);
    e.headBg = head.fill;
    e.headFg = head.content;
    return e;
}

ModeTokens fromLook(const UiLook& look, const ModeTokens& base) {
    ModeTokens t;
    // Must stay the same choice as in lookThemeData, whose tertiary colours are meant to match.
    const QColor accentFill = look.style == InterfaceStyle::layli && !look.dark ? look.accent2 : look.accent;
    const ColourPair accent = readablePair(accentFill, look.dark ? look.bg : look.paper, 4.5);
    t.accent = accent.fill;
    t.accentFg = accent.content;
    t.bg = look.bg;
    t.paper = look.paper;
    t.ink = look.ink;
    t.muted = look.muted;
    t.border = look.border;
    t.frame = look.style == InterfaceStyle::handasi ? look.accent : look.gold;
    t.marker = look.gold;
    t.goldText = look.goldText;
    t.headBg = look.band;
    t.player = look.band;
    t.headFg = look.onBand;
    t.playerFg = look.onBand;
    t.control = look.control;
    t.onControl = look.onControl;
    // These two alone come from `base`.
    t.highlight = base.highlight;
    t.artTint = base.artTint;
    return t;
}

}  // namespace norvex
