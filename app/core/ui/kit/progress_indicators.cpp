/*
 * Draws progress as a bar and as a ring. Both setters reduce their input to -1 or a fraction up to
 * 1, refresh the accessible description and schedule a repaint; painting then reads the stored
 * value and takes its colours from the current theme.
 */
#include "core/ui/kit/progress_indicators.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/painters/ring_painter.h"

#include <QPainter>

namespace norvex {

namespace {
void describeProgress(QWidget* w, double v) {
    // Rounded to whole percents: 0.456 reads "46%". An unknown value clears the text, so no stale
    // figure is left to be read out.
    w->setAccessibleDescription(v < 0 ? QString() : QString::number(std::lround(v * 100)) + u'%');
}
}  // namespace

ProgressLine::ProgressLine(QWidget* parent) : QWidget(parent) {
    setAccessibleRole(this, QAccessible::ProgressBar);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(4);
    describeProgress(this, value_);
}

void ProgressLine::setValue(double fraction) {
    // Every negative input becomes exactly -1 and 1.7 becomes 1, so the comparison below also
    // recognises a repeated "not known".
    const double value = fraction < 0 ? -1 : std::min(fraction, 1.0);
    // Set again each second by some owners: an unchanged value repaints nothing.
    if (value == value_) return;
    value_ = value;
    describeProgress(this, value_);
    update();
}

void ProgressLine::setColours(std::optional<QColor> fill, std::optional<QColor> track) {
    fill_ = fill;
    track_ = track;
    update();
}

void ProgressLine::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF box = rect();
    const double r = box.height() / 2;
    // First the owner's colour, then the theme's track, then the scheme's surface.
    p.setBrush(track_.value_or(t.progress.linearTrack.value_or(t.scheme.surfaceContainerHighest)));
    p.drawRoundedRect(box, r, r);
    // Stops at the bare track for zero as well as for unknown, which would otherwise give a bar of
    // negative width.
    if (value_ <= 0) return;
    const double w = box.width() * value_;
    // The bar grows from the reading start: at 0.25 of a 200-pixel line it covers 0 to 50, or 150
    // to 200 in right-to-left.
    const QRectF bar = isRtl(this) ? QRectF(box.right() - w, box.top(), w, box.height())
                                   : QRectF(box.left(), box.top(), w, box.height());
    p.setBrush(fill_.value_or(UiLook::of(t).control));
    p.drawRoundedRect(bar, r, r);
}

ProgressRing::ProgressRing(QWidget* parent) : QWidget(parent) {
    setAccessibleRole(this, QAccessible::ProgressBar);
    setFixedSize(48, 48);
    describeProgress(this, value_);
}

void ProgressRing::setValue(double fraction) {
    value_ = fraction < 0 ? -1 : std::min(fraction, 1.0);
    describeProgress(this, value_);
    update();
}

void ProgressRing::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Ring ring{value_ < 0 ? 0.25 : value_, 5, UiLook::of(t).control,
                    t.progress.circularTrack.value_or(t.scheme.surfaceContainerHighest)};
    if (isRtl(this)) {
        // Clockwise reads left to right; the ring turns the other way in right-to-left.
        p.translate(width(), 0);
        // After the shift by the width, x lands at width() - x, so 10 goes to 38 on the 48-pixel
        // ring; without the shift the mirrored ring would fall outside the widget.
        p.scale(-1, 1);
    }
    ring.paint(p, size());
}

}  // namespace norvex
