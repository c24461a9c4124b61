/*
 * Turns colours into RGB channels and derives luminance, contrast, mixes and blends from them,
 * keeping no state. Luminance feeds the contrast ratio, which picks black or white and decides
 * when a stepwise mix toward a target may stop. The pair function runs that search on the content
 * first, and on the fill only if that fails.
 */
#include "core/ui/contrast.h"

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

// Undoes the sRGB transfer curve, because the luminance weights apply to linear light: a channel
// at 0.5 becomes about 0.214.
double linearChannel(double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

}  // namespace

double relativeLuminance(const QColor& colour) {
    const QColor c = colour.toRgb();
    return 0.2126 * linearChannel(c.redF()) + 0.7152 * linearChannel(c.greenF()) + 0.0722 * linearChannel(c.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& colour) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(black, colour) >= contrastRatio(white, colour) ? black : white;
}

QColor ensureContrast(const QColor& colour, const QColor& toward, const QList<QColor>& against, double ratio) {
    for (int step = 0; step <= 20; ++step) {
        const QColor mixed = mixColours(colour, toward, step / 20.0);
        // With an empty list this holds at step 0, so the colour comes back unmixed.
        const bool enough = std::all_of(against.begin(), against.end(),
                                        [&](const QColor& surface) { return contrastRatio(mixed, surface) >= ratio; });
        if (enough) return mixed;
    }
    return toward;
}

ColourPair readablePair(const QColor& fill, const QColor& content, double ratio) {
    const QColor readable = ensureContrast(content, readableOn(fill), {fill}, ratio);
    if (contrastRatio(readable, fill) >= ratio) return {fill, readable};
    // Reached only for ratios above about 4.58, which black or white attains on any fill. The
    // content is then pure black or white, and the fill moves toward the opposite.
    return {ensureContrast(fill, readableOn(readable), {readable}, ratio), readable};
}

QColor mixColours(const QColor& a, const QColor& b, double t) {
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    const auto lerp = [t](double from, double to) { return std::clamp(from + (to - from) * t, 0.0, 1.0); };
    return QColor::fromRgbF(float(lerp(x.redF(), y.redF())), float(lerp(x.greenF(), y.greenF())),
                            float(lerp(x.blueF(), y.blueF())), float(lerp(x.alphaF(), y.alphaF())));
}

QColor withOpacity(const QColor& colour, double opacity) {
    QColor c = colour.toRgb();
    c.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return c;
}

QColor alphaBlend(const QColor& foreground, const QColor& background) {
    const QColor f = foreground.toRgb();
    const QColor b = background.toRgb();
    const double fa = f.alphaF();
    const double ba = b.alphaF();
    const double outAlpha = fa + ba * (1 - fa);
    // Two fully transparent colours would otherwise divide zero by zero below.
    if (outAlpha <= 0) return QColor::fromRgbF(0, 0, 0, 0);
    const auto channel = [&](double fc, double bc) { return (fc * fa + bc * ba * (1 - fa)) / outAlpha; };
    return QColor::fromRgbF(float(channel(f.redF(), b.redF())), float(channel(f.greenF(), b.greenF())),
                            float(channel(f.blueF(), b.blueF())), float(outAlpha));
}

bool isLightColour(const QColor& fill) {
    const double l = relativeLuminance(fill) + 0.05;
    // The switch lies at a luminance near 0.337, but near 0.179 in `readableOn`: a fill at 0.25
    // counts as dark here yet gets black there.
    return l * l > 0.15;
}

}  // namespace norvex
