/*
 * Moves a fractional item index by drags, timed animations and jumps, and signals what changed.
 * Every move goes through one clamping setter, which also reports a new rounded item. Drags and
 * steps open a scroll, then share one animation routine that closes it on arrival. At most one
 * animation is current, and starting another, dragging or jumping drops it first.
 */
#include "core/ui/pager/pager_controller.h"

#include <QPointF>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {
// A let-go faster than this (items per second) goes on to the next item.
constexpr double kFlingItemsPerSecond = 0.35;
}  // namespace

QEasingCurve PagerController::stepCurve() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

// A count below 1 is taken as 1, which keeps the clamp range valid; index 9 of 5 items starts at
// 4. The starting item counts as already reported.
PagerController::PagerController(int initialIndex, int itemCount, QObject* parent)
    : PagerPosition(parent),
      itemCount_(std::max(1, itemCount)),
      position_(std::clamp(initialIndex, 0, std::max(1, itemCount) - 1)),
      reported_(int(position_)) {}

PagerController::~PagerController() {
    if (animation_) animation_->stop();
}

std::optional<double> PagerController::page() const {
    if (!attached_) return std::nullopt;
    return position_;
}

int PagerController::currentIndex() const {
    return int(std::lround(position_));
}

// The index has not moved, but page() now has a value, so followers are told.
void PagerController::attach() {
    if (attached_) return;
    attached_ = true;
    Q_EMIT changed();
}

void PagerController::setPosition(double position) {
    position = std::clamp(position, 0.0, double(itemCount_ - 1));
    if (position == position_) return;
    position_ = position;
    Q_EMIT changed();
    const int rounded = currentIndex();
    if (rounded != reported_) {
        reported_ = rounded;
        Q_EMIT pageChanged(rounded);
    }
}

// Does nothing inside a running scroll, so a drag that catches an animation continues the same
// scroll without a second start signal.
void PagerController::beginScroll() {
    if (scrolling_) return;
    scrolling_ = true;
    Q_EMIT changed();
    Q_EMIT scrollStarted();
}

void PagerController::endScroll() {
    if (!scrolling_) return;
    scrolling_ = false;
    dragging_ = false;
    Q_EMIT changed();
    Q_EMIT scrollEnded();
}

// Disconnected before stopping so that no late callback moves the index, and deleted later because
// the call may come from the animation's own signal. The scroll stays open for the caller to end.
void PagerController::stopAnimation() {
    stepTarget_.reset();
    if (!animation_) return;
    QVariantAnimation* running = animation_;
    animation_ = nullptr;
    running->disconnect(this);
    running->stop();
    running->deleteLater();
}

// Expects an open scroll and closes it, at once when there is no distance or time to cover.
void PagerController::runAnimation(double to, int durationMs) {
    stopAnimation();
    if (to == position_ || durationMs <= 0) {
        setPosition(to);
        endScroll();
        return;
    }
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(position_);
    animation->setEndValue(to);
    animation->setDuration(durationMs);
    animation->setEasingCurve(stepCurve());
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setPosition(value.toDouble()); });
    connect(animation, &QVariantAnimation::finished, this, [this, animation, to] {
        if (animation_ != animation) return;
        // Cleared before the scroll ends, so a listener to the end finds the pager at rest.
        animation_ = nullptr;
        animation->deleteLater();
        stepTarget_.reset();
        setPosition(to);
        endScroll();
    });
    animation_ = animation;
    animation->start();
}

void PagerController::animateTo(int index, int durationMs) {
    const double target = std::clamp(index, 0, itemCount_ - 1);
    if (dragging_) dragging_ = false;
    if (target == position_ && !animation_) return;
    beginScroll();
    runAnimation(target, durationMs);
    // Set last because runAnimation clears it, and only if an animation is really running.
    if (animation_) stepTarget_ = int(target);
}

void PagerController::jumpTo(int index) {
    const double target = std::clamp(index, 0, itemCount_ - 1);
    // Read before the move: a jump from rest must not send an end without a start.
    const bool wasScrolling = scrolling_;
    stopAnimation();
    dragging_ = false;
    setPosition(target);
    // The change above stays pending inside the scroll that was under way; its end applies it.
    if (wasScrolling) endScroll();
}

void PagerController::beginDrag() {
    stopAnimation();
    dragging_ = true;
    beginScroll();
}

void PagerController::dragBy(double items) {
    if (!dragging_) return;
    setPosition(position_ + items);
}

// From 2.3, a slow release settles on 2, a forward fling on 3 and a backward one on 2.
void PagerController::endDrag(double itemsPerSecond) {
    if (!dragging_) return;
    dragging_ = false;
    double target = std::round(position_);
    if (std::abs(itemsPerSecond) >= kFlingItemsPerSecond) {
        target = itemsPerSecond > 0 ? std::ceil(position_ - 1e-9) : std::floor(position_ + 1e-9);
        // A fling from a settled item goes one item on.
        if (target == position_) target += itemsPerSecond > 0 ? 1 : -1;
    }
    // A fling past the last item comes back to it, and the scroll then ends without an animation.
    target = std::clamp(target, 0.0, double(itemCount_ - 1));
    runAnimation(target, kStepMs);
}

}  // namespace norvex
