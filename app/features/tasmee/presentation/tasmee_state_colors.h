#pragma once

// The fixed colours of word states in every recitation view. Each mode's tokens give a light or
// a dark family (by the surface's luminance), and every colour but `unsure` is moved toward the
// text colour until it reads at 4.5:1 on both the surface and the background.

#include "core/theme/mode_tokens.h"

#include <QColor>

class QWidget;

namespace norvex {

struct TasmeeStateColors {
    QColor mistake;
    QColor skipped;
    QColor corrected;
    QColor unsure;
    QColor hinted;

    // The colours of the mode tokens in force at `context`.
    static TasmeeStateColors of(const QWidget* context);
    // The word-state colours that go with a mode's tokens.
    static TasmeeStateColors ofTokens(const ModeTokens& tokens);
    bool operator==(const TasmeeStateColors&) const = default;
};

// The mode tokens in force at `widget` (those of its look where no theme carries tokens).
ModeTokens tasmeeTokensAt(const QWidget* widget);
// The elderly setting is on at `widget`.
bool tasmeeElderlyAt(const QWidget* widget);

}  // namespace norvex
