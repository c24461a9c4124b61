/*
 * Turns elapsed time into a transform and an opacity for a newly placed mark. The constructor
 * takes the just-placed signal at most once and starts the animation; from then on `changed` asks
 * for a repaint and `frame` computes the picture from the current progress. Without an animation,
 * or after its end, progress is 1 and the frame is the identity.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_entrance.h"

#include "core/async/clock.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_just_placed.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_mark.h"

#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace norvex {

namespace {

// y of the cubic Bezier from (0, 0) to (1, 1) with control points (x1, y1), (x2, y2) at the
// point whose x is t (x is monotonic for these curves, so bisection finds it).
double cubicBezier(double x1, double y1, double x2, double y2, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const auto at = [](double a, double b, double s) {
        // The start point is 0 and the end point 1, so the first Bezier term vanishes and the last
        // is plain s cubed.
        const double u = 1 - s;
        return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
    };
    double lo = 0, hi = 1, s = t;
    // Sixty halvings shrink the interval to about 2^-60, finer than a double resolves near 1, so
    // no tolerance test is needed.
    for (int i = 0; i < 60; ++i) {
        s = (lo + hi) / 2;
        if (at(x1, x2, s) < t)
            lo = s;
        else
            hi = s;
    }
    return at(y1, y2, s);
}

}  // namespace

double easeOut(double t) {
    return cubicBezier(0.0, 0.0, 0.58, 1.0, t);
}

double easeOutBack(double t) {
    return cubicBezier(0.175, 0.885, 0.32, 1.275, t);
}

EntranceFrame fasilEntranceFrame(FasilStyle style, double t, QSizeF size) {
    EntranceFrame frame;
    // Bisection only comes very close to 1, so the resting state is returned exactly here.
    if (t >= 1) return frame;
    const double b = easeOutBack(t);
    if (style == FasilStyle::ribbon) {
        // Three half swings that die out: at t = 1/6 the sine is 1 and the angle 0.06 * 5/6 = 0.05
        // radians; at t = 1 it is 0.
        const double angle = 0.06 * std::sin(3 * std::numbers::pi * t) * (1 - t);
        const double cx = size.width() / 2;
        // At t = 0 the ribbon hangs one full height above its place; while b exceeds 1 it dips
        // slightly below it. The calls act on points in reverse order, so the turn about the top
        // centre comes first and the drop last.
        frame.transform.translate(0, (b - 1) * size.height());
        frame.transform.translate(cx, 0);
        frame.transform.rotateRadians(angle);
        frame.transform.translate(-cx, 0);
    } else {
        frame.transform.translate(0, -0.6 * (1 - b) * size.height());
        // Fully opaque from t = 0.5, while the slide is still running.
        frame.opacity = easeOut(std::min(2 * t, 1.0));
    }
    return frame;
}

FasilEntrance::FasilEntrance(const FasilMark& mark, const FasilLook& look, Clock& clock, QObject* parent)
    : QObject(parent), style_(look.style) {
    // The order matters: taking the signal clears it, so a look that does not animate must not ask
    // for it.
    if (!look.animate || !takeFasilJustPlaced(mark, clock.now())) return;
    animation_ = new QVariantAnimation(this);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(durationMs());
    connect(animation_, &QVariantAnimation::valueChanged, this, [this] { Q_EMIT changed(); });
    // The animation is no longer running at this point, so this last signal makes listeners draw
    // the resting frame.
    connect(animation_, &QVariantAnimation::finished, this, [this] { Q_EMIT changed(); });
    animation_->start();
}

int FasilEntrance::durationMs() const {
    return style_ == FasilStyle::ribbon ? 650 : 520;
}

double FasilEntrance::progress() const {
    if (!animation_ || animation_->state() != QAbstractAnimation::Running) return 1;
    return animation_->currentValue().toDouble();
}

}  // namespace norvex
