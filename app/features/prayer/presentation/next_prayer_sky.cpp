/*
 * Paints the card's sky from a prayer kind, a clock value and a size, keeping no state beyond one
 * shared table of stars. The table is filled on first use and holds positions as shares, so one
 * field fits whatever size is painted. Layers go down in order: the gradient, the stars for the
 * kinds that have them, then the glow over both. Each star's alpha is worked out anew from the
 * clock value at every paint.
 */
#include "features/prayer/presentation/next_prayer_sky.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <random>

namespace norvex {

const std::array<NextPrayerStar, 60>& nextPrayerStars() {
    static const std::array<NextPrayerStar, 60> stars = [] {
        // mt19937's sequence is fixed by the standard, unlike the library's distributions: each
        // draw is taken as a share of 2^32 by hand so every library gives the same field.
        std::mt19937 gen(1441);
        const auto draw = [&gen] { return double(gen()) / 4294967296.0; };
        std::array<NextPrayerStar, 60> made{};
        for (NextPrayerStar& star : made) {
            const double a = draw();
            const double b = draw();
            const double c = draw();
            const double d = draw();
            // Four draws per star, in this order: another draw, or a different order, would move
            // the stars. Draws of 0.5 throughout give x 0.5, y 0.35, radius 0.95 and phase 3.
            star = {a, 0.7 * b, 1.3 * c + 0.3, 6 * d};
        }
        return made;
    }();
    return stars;
}

NextPrayerSkyColours nextPrayerSkyColours(PrayerKind kind) {
    switch (kind) {
        case PrayerKind::fajr:
            return {QColor(0xFF0D1A4A), QColor(0xFF4B3A7D), QColor(0xFFF0A088), QColor(0xFFFFAA82)};
        case PrayerKind::dhuhr:
            return {QColor(0xFF1F6FB8), QColor(0xFF4FA3E0), QColor(0xFFBFE3FA), QColor(0xFFFFE196)};
        case PrayerKind::asr:
            return {QColor(0xFF2F74A6), QColor(0xFFE0A856), QColor(0xFFF7D79A), QColor(0xFFFFCD78)};
        case PrayerKind::maghrib:
            return {QColor(0xFF2B1F55), QColor(0xFFC2456A), QColor(0xFFF59A4A), QColor(0xFFFF965A)};
        default:
            return {QColor(0xFF060B22), QColor(0xFF0F1E4A), QColor(0xFF22356E), QColor(0xFFF6EDD2)};
    }
}

bool skyHasStars(PrayerKind kind) {
    return kind == PrayerKind::isha || kind == PrayerKind::fajr;
}

double NextPrayerSkyPainter::starAlpha(const NextPrayerStar& star) const {
    // The sine's argument grows by one radian every 650 ms of the clock.
    double alpha = reduceMotion ? 0.6 : 0.3 + 0.45 * std::sin(star.phase + twinkle * kTwinkleMs / 650.0);
    if (kind == PrayerKind::fajr) alpha *= 0.45;
    // The sine's low point gives 0.3 - 0.45 = -0.15, so without the clamp the alpha would leave
    // its range; such a star is simply dark for a moment.
    return std::clamp(alpha, 0.0, 1.0);
}

void NextPrayerSkyPainter::paint(QPainter& painter, const QSizeF& size) const {
    const double w = size.width();
    const double h = size.height();
    // Written as negations so that a NaN size returns here too, along with zero and negative ones.
    if (!(w > 0) || !(h > 0)) return;
    const NextPrayerSkyColours colours = nextPrayerSkyColours(kind);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // From (0.36, -1) to (-0.36, 1) in coordinates running -1..1 across each axis.
    const auto at = [w, h](double x, double y) { return QPointF((x + 1) / 2 * w, (y + 1) / 2 * h); };
    QLinearGradient sky(at(0.36, -1), at(-0.36, 1));
    sky.setColorAt(0, colours.top);
    sky.setColorAt(0.6, colours.middle);
    sky.setColorAt(1, colours.bottom);
    painter.fillRect(QRectF(0, 0, w, h), sky);

    if (skyHasStars(kind)) {
        painter.setPen(Qt::NoPen);
        for (const NextPrayerStar& star : nextPrayerStars()) {
            QColor white(Qt::white);
            white.setAlphaF(float(starAlpha(star)));
            painter.setBrush(white);
            // The stored 0..0.7 is stretched over the upper 80 % of the height: y 0.35 lands at
            // 0.4 h. The radius does not scale with the card.
            painter.drawEllipse(QPointF(star.x * w, star.y / 0.7 * h * 0.8), star.radius, star.radius);
        }
    }

    // Behind the icon, at the start side.
    const QPointF centre(rtl ? w - 40 : 40, 34);
    QRadialGradient glow(centre, 90);
    QColor inner = colours.glow;
    inner.setAlphaF(0.45f);
    QColor outer = colours.glow;
    outer.setAlphaF(0);
    glow.setColorAt(0, inner);
    glow.setColorAt(1, outer);
    // The whole card can be filled because the glow's colour has faded to alpha 0 at 90 pixels
    // from its centre and stays so beyond.
    painter.fillRect(QRectF(0, 0, w, h), glow);
    painter.restore();
}

}  // namespace norvex
