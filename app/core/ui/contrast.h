#pragma once

// Colour arithmetic shared by the interface looks and the design tokens: WCAG relative luminance
// and contrast ratio, and the searches that move a colour toward a target until it reads well.
// Colours are compared by their red, green and blue channels; alpha is ignored there.

#include <QColor>
#include <QList>

namespace norvex {

// WCAG 2 relative luminance, 0..1.
double relativeLuminance(const QColor& colour);

// (lighter + 0.05) / (darker + 0.05), 1..21.
double contrastRatio(const QColor& a, const QColor& b);

// Black or white, whichever contrasts more with `colour`; black on a tie.
QColor readableOn(const QColor& colour);

// The first of the 21 mixes of `colour` toward `toward` (0/20, 1/20 … 20/20) whose contrast
// with every colour of `against` is at least `ratio`; `toward` itself when none qualifies.
QColor ensureContrast(const QColor& colour, const QColor& toward, const QList<QColor>& against, double ratio);

struct ColourPair {
    QColor fill;
    QColor content;
    bool operator==(const ColourPair&) const = default;
};

// Makes `content` readable on `fill`; when the content alone cannot get there, moves the fill
// as well.
ColourPair readablePair(const QColor& fill, const QColor& content, double ratio);

// Linear interpolation of every channel, alpha included: t = 0 gives `a`, t = 1 gives `b`.
QColor mixColours(const QColor& a, const QColor& b, double t);

// `colour` with its alpha replaced by `opacity` (0..1).
QColor withOpacity(const QColor& colour, double opacity);

// `foreground` composited over `background` (source-over).
QColor alphaBlend(const QColor& foreground, const QColor& background);

// Whether content on `fill` should be drawn as on a light or on a dark colour: light when
// (luminance + 0.05)² exceeds 0.15.
bool isLightColour(const QColor& fill);

// An opaque colour from 0xRRGGBB.
inline QColor rgb(unsigned value) {
    return QColor::fromRgb(QRgb(0xFF000000u | value));
}

}  // namespace norvex
