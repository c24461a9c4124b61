#pragma once

// The design tokens of the theme: the chosen style document, the theme mode in force and that
// mode's colour tokens, and whether the elderly (large, high-contrast) setting is on.

#include "core/theme/mode_tokens.h"
#include "core/theme/norvex_style.h"

#include <optional>

namespace norvex {

struct Theme;
struct UiLook;

struct NorvexTokens {
    NorvexStyle style;
    ThemeModeId mode = ThemeModeId::light;
    ModeTokens tokens;
    bool elderly = false;

    bool operator==(const NorvexTokens&) const = default;

    // A copy with other tokens and, when given, another mode; style and elderly stay.
    NorvexTokens copyWith(const ModeTokens& newTokens, std::optional<ThemeModeId> newMode = std::nullopt) const;

    // The tokens a theme carries. A theme without them is a programming error: StateError.
    static const NorvexTokens& of(const Theme& theme);
};

// The theme's text, secondary text and gold text colours: its tokens', or its look's when it
// carries no tokens.
QColor tokenInk(const Theme& theme);
QColor tokenMuted(const Theme& theme);
QColor tokenGoldText(const Theme& theme);

// The high-contrast token set of the elderly setting: text, borders, markers and the filled
// pairs are pushed toward the set's own ink until they reach their ratios; bg, paper, frame,
// highlight and artTint stay.
ModeTokens forElderly(const ModeTokens& tokens);

// The token set implied by an interface look; `highlight` and `artTint` come from `base`.
ModeTokens fromLook(const UiLook& look, const ModeTokens& base);

}  // namespace norvex
