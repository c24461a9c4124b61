/*
 * Converts pointer positions to values and values back to a thumb position, both over one track
 * rectangle and both mirrored right to left. A press opens a drag through the base class's
 * slider-down state, moves count only while it lasts, and the release ends it.
 */
#include "core/ui/kit/kit_slider.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_context.h"

#include <QMouseEvent>
#include <QPainter>

namespace norvex {

KitSlider::KitSlider(const QString& label, QWidget* parent) : QAbstractSlider(parent) {
    setOrientation(Qt::Horizontal);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
}

// The inset of 12 leaves room for the thumb's radius of 10 at both ends. At a width of 200 the
// track runs from 12 to 188.
QRectF KitSlider::track() const {
    return QRectF(12, height() / 2.0 - 2, width() - 24, 4);
}

// With width 200 and range 0 to 100, x = 56 gives (56 - 12) / 176 = 0.25, so 25, or 75 right to
// left. A pointer beyond the track is held to the nearest end.
int KitSlider::valueAt(double x) const {
    const QRectF tr = track();
    double f = tr.width() > 0 ? (x - tr.left()) / tr.width() : 0;
    f = std::clamp(f, 0.0, 1.0);
    if (isRtl(this)) f = 1 - f;
    return minimum() + int(std::lround(f * (maximum() - minimum())));
}

void KitSlider::mousePressEvent(QMouseEvent* e) {
    setSliderDown(true);
    setSliderPosition(valueAt(e->position().x()));
}

void KitSlider::mouseMoveEvent(QMouseEvent* e) {
    if (isSliderDown()) setSliderPosition(valueAt(e->position().x()));
}

void KitSlider::mouseReleaseEvent(QMouseEvent*) {
    setSliderDown(false);
}

void KitSlider::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const QColor active = t.slider.activeTrack.value_or(t.scheme.primary);
    const QColor inactive = t.slider.inactiveTrack.value_or(t.scheme.surfaceContainerHighest);
    const QColor thumb = t.slider.thumb.value_or(t.scheme.primary);
    const QRectF tr = track();
    const double span = maximum() - minimum();
    // An empty range rests the thumb at the start side instead of dividing by zero. The slider
    // position, unlike the value, follows a drag even with tracking off.
    double f = span > 0 ? (sliderPosition() - minimum()) / span : 0;
    const double x = isRtl(this) ? tr.right() - f * tr.width() : tr.left() + f * tr.width();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.38);
    p.setPen(Qt::NoPen);
    p.setBrush(inactive);
    p.drawRoundedRect(tr, 2, 2);
    p.setBrush(active);
    p.drawRoundedRect(
        isRtl(this) ? QRectF(QPointF(x, tr.top()), tr.bottomRight()) : QRectF(tr.topLeft(), QPointF(x, tr.bottom())), 2,
        2);
    if (hasFocus()) {
        p.setBrush(withOpacity(thumb, 0.16));
        p.drawEllipse(QPointF(x, tr.center().y()), 18, 18);
    }
    p.setBrush(thumb);
    p.drawEllipse(QPointF(x, tr.center().y()), 10, 10);
}

}  // namespace norvex
