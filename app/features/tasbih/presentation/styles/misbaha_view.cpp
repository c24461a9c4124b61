/*
 * Turns taps, drags and counter updates into bead steps or a glow, and paints the chain. A gesture
 * that counts goes through `advance`, which moves the chain and then reports through `onCount`;
 * `setInputs` compares the incoming count with `viewCount` and then steps, rebuilds or leaves the
 * chain alone. Both rest on one sum: the count the present motion began with, its requested steps
 * and the counts shown by the glow alone. `newMotion` restarts that sum, and the motion's
 * `changed` signal reaches `wake`, which runs the frame timer until the motion is at rest.
 */
#include "features/tasbih/presentation/styles/misbaha_view.h"

#include "core/ui/frame_scheduler.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "features/tasbih/presentation/styles/misbaha_chain.h"
#include "features/tasbih/presentation/styles/misbaha_glow.h"
#include "features/tasbih/presentation/styles/suggested_misbaha_painter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

// Stands in as the round length when there is no target, so the modulo arithmetic needs no
// separate case.
constexpr qint64 kNoTarget = qint64(1) << 30;
constexpr int kFrameMs = FrameScheduler::kFrameIntervalMs;
constexpr double kGlowMs = 700;

// A target below 1 never comes from the counter; it is taken as none, so nothing divides by it.
std::optional<qint64> roundTarget(const MisbahaViewInputs& inputs) {
    if (inputs.target && *inputs.target >= 1) return *inputs.target;
    return std::nullopt;
}

}  // namespace

MisbahaView::MisbahaView(MisbahaViewInputs inputs, QWidget* parent, Clock* clock)
    : QWidget(parent), clock_(clock ? *clock : SystemClock::instance()), inputs_(std::move(inputs)) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::NoFocus);
    // A tap counts, as a button's press would; the screen gives it its name.
    setAccessibleRole(this, QAccessible::Button);
    glow_ = new MisbahaGlow(this);
    connect(glow_, &MisbahaGlow::changed, this, qOverload<>(&QWidget::update));
    // `newMotion` comes last: it asks the shader for its state itself, so an answer given inside
    // `load()`, before the connection exists, still decides the drawing.
    BeadShader& shader = BeadShader::instance();
    shader.load();
    shaderConnection_ = connect(&shader, &BeadShader::availableChanged, this, &MisbahaView::shaderKnown);
    newMotion();
}

// The shader object is shared and outlives the view, and both timer callbacks capture `this`, so
// all three are cut off before the members go.
MisbahaView::~MisbahaView() {
    disconnect(shaderConnection_);
    ticker_.reset();
    glowTimer_.reset();
}

std::optional<qint64> MisbahaView::validTarget() const {
    return roundTarget(inputs_);
}

qint64 MisbahaView::roundLength() const {
    return validTarget().value_or(kNoTarget);
}

// With target 100, a start at 98 and one requested step this gives 99; the glow count that follows
// makes the sum 100, which reads as 0.
qint64 MisbahaView::viewCount() const {
    return floorMod(motion_->requested() + count0_ + glowCounts_, roundLength());
}

// A target such as 100 is no whole number of 33-bead laps, so its last count (`c` = 99) moves no
// bead. For 33, 66 or 99 this is false and the last bead's own step ends the round.
bool MisbahaView::closesRound(qint64 c) const {
    const auto target = validTarget();
    return target && *target % 33 != 0 && floorMod(c + 1, *target) == 0;
}

// `bead` counts from the start of the present motion, hence `count0_`: with target 33 and a start
// at 10, bead 22 is terminal, as 22 + 10 + 1 = 33.
bool MisbahaView::terminal(long long bead) const {
    const auto target = validTarget();
    return target && *target % 33 == 0 && floorMod(bead + count0_ + 1, *target) == 0;
}

// Only a known "not available" rules the three-dimensional chain out; while the answer is still
// open this returns true for that render choice, and `shaderKnown` corrects it later.
bool MisbahaView::isRealRender() const {
    if (BeadShader::instance().available() == false) return false;
    return inputs_.render.value_or(MisbahaRender::real) == MisbahaRender::real;
}

bool MisbahaView::frameClockRunning() const {
    return ticker_ && ticker_->isActive();
}

void MisbahaView::newMotion() {
    pendingRebuild_ = false;
    glowCounts_ = 0;
    MisbahaMotion* old = motion_;
    count0_ = inputs_.count;
    motion_ = new MisbahaMotion(isRealRender(), static_cast<int>(floorMod(inputs_.count, 33)), !inputs_.animate, this);
    // Looks `onLap` up at call time, so a callback replaced by `setInputs` takes effect without a
    // new motion.
    motion_->setOnLap([this] {
        if (inputs_.onLap) inputs_.onLap();
    });
    connect(motion_, &MisbahaMotion::changed, this, [this] {
        wake();
        update();
    });
    // A new test each time, so a rebuild always repaints the flat chain.
    terminalTest_ = std::make_shared<const std::function<bool(long long)>>([this](long long i) { return terminal(i); });
    if (old) {
        // Released once the frame being drawn with it is done.
        disconnect(old, nullptr, this, nullptr);
        old->setOnLap({});
        FrameScheduler::current().afterNextFrame(this, [old] { delete old; });
    }
    ++motionsMade_;
    wake();
    update();
}

void MisbahaView::setInputs(MisbahaViewInputs next) {
    const MisbahaViewInputs previous = std::exchange(inputs_, std::move(next));
    const auto target = validTarget();
    const bool targetUnchanged = target == roundTarget(previous);
    update();
    // The mode is passed on before the steps below, so they already run with the new setting.
    motion_->setReduced(!inputs_.animate);
    if (isRealRender() != motion_->real()) {
        newMotion();
        return;
    }
    if (target && *target % 33 != 0 && inputs_.count == 0 && previous.count != 0 && targetUnchanged) {
        // A round has just closed: start again from the joint once the beads are at rest.
        pendingRebuild_ = true;
        if (!motion_->busy()) {
            newMotion();
            return;
        }
        // Still moving: if the view's own sum is also at a round's end, the last bead may finish
        // and `onTick` rebuilds afterwards. Otherwise the zero came from elsewhere, such as a
        // reset halfway, and the chain restarts at once.
        if (floorMod(-(motion_->requested() + count0_ + glowCounts_), *target) != 0) {
            newMotion();
            return;
        }
    }
    const qint64 shown = viewCount();
    if (shown == inputs_.count) return;
    // The modulo carries over a round's end: with target 33, shown 32 and count 1 give
    // floorMod(-31, 33) = 2 steps. A count that went back from 10 to 9 gives 32, which is past the
    // limit of 8 and leads to a rebuild.
    const qint64 behind = floorMod(inputs_.count - shown, roundLength());
    if (targetUnchanged && behind >= 1 && behind <= 8) {
        // Counts made elsewhere (the keyboard, a button): shown as steps, not reported again.
        for (qint64 k = 0; k < behind; ++k) {
            if (closesRound(shown + k)) {
                ++glowCounts_;
                runGlow();
            } else {
                motion_->step();
            }
        }
        return;
    }
    newMotion();
}

// The chain moves before `onCount` runs, so if the screen answers with `setInputs` straight away,
// `viewCount` already includes this count and it is not stepped twice.
void MisbahaView::advance() {
    if (closesRound(viewCount())) {
        ++glowCounts_;
        runGlow();
    } else {
        motion_->step();
    }
    if (inputs_.onCount) inputs_.onCount(false);
}

void MisbahaView::tap() {
    advance();
}

void MisbahaView::dragStart(DragAxis axis) {
    // The flat chain is pulled down only: sideways drags are not its gestures.
    if (axis == DragAxis::horizontal && !motion_->real()) return;
    dragging_ = true;
    dragTotal_ = 0;
    dragSteps_ = 0;
    dragFraction_ = 0;
    // Zero means the direction is not yet known; the first movement sets it.
    dragSign_ = 0;
    motion_->beginDrag();
}

void MisbahaView::dragMove(double pixels) {
    if (!dragging_) return;
    if (motion_->tweening() && motion_->jointStep()) return;
    // The first movement fixes the direction for the whole drag. Moving back then lowers the
    // total, down to 0 at least, but takes back no count already made.
    if (dragSign_ == 0) dragSign_ = motion_->real() && pixels < 0 ? -1 : 1;
    dragTotal_ = std::max(0.0, dragTotal_ + pixels * dragSign_ / dragScale());
    // Counts fall at 1.0, 2.5, 3.5, 4.5, ... pitches; between 1.0 and 1.5 the next bead rests.
    const double threshold = dragSteps_ == 0 ? 1.0 : dragSteps_ + 1.5;
    // After one count the base is 1.5, so a total of 1.2 leaves the next bead at 0, 2.0 draws it
    // halfway and 2.5 counts it. One call makes at most one count.
    const double base = dragSteps_ == 0 ? 0.0 : dragSteps_ + 0.5;
    if (dragTotal_ >= threshold) {
        ++dragSteps_;
        dragFraction_ = 0;
        advance();
    } else {
        dragFraction_ = std::clamp(dragTotal_ - base, 0.0, 1.0);
        motion_->dragTo(dragFraction_);
    }
}

void MisbahaView::dragEnd(double speed) {
    if (!dragging_) return;
    dragging_ = false;
    const bool jointMoving = motion_->tweening() && motion_->jointStep();
    // Release adds a count only if the drag has made none. With a scale of 110 pixels per pitch
    // that takes 44 pixels of pull or more than 330 pixels a second in the drag's direction.
    if (dragSteps_ == 0 && !jointMoving && (dragFraction_ >= 0.4 || speed * dragSign_ / dragScale() > 3)) advance();
    motion_->releaseDrag();
}

void MisbahaView::wake() {
    if (!motion_->busy() || frameClockRunning()) return;
    if (!ticker_) ticker_ = clock_.createTimer();
    // Both times restart together, so the first tick measures from now and not across the idle
    // time before it.
    lastTick_ = std::chrono::microseconds(0);
    tickerStart_ = clock_.monotonic();
    ticker_->start(kFrameMs, true, [this] { onTick(); });
}

void MisbahaView::onTick() {
    const auto elapsed = clock_.monotonic() - tickerStart_;
    const double dt = static_cast<double>((elapsed - lastTick_).count()) / 1e6;
    lastTick_ = elapsed;
    ++frames_;
    motion_->tick(dt);
    if (!motion_->busy()) {
        // Stopped before the rebuild, because `wake` inside `newMotion` does nothing while the
        // timer is active.
        ticker_->stop();
        if (pendingRebuild_) newMotion();
    }
}

// A second call during a glow starts it over from 0. Progress follows the clock and not the number
// of frames: 350 ms gives 0.5. The value then stays at 1 until the next run.
void MisbahaView::runGlow() {
    if (!glowTimer_) glowTimer_ = clock_.createTimer();
    glowStart_ = clock_.monotonic();
    glow_->setValue(0);
    glowTimer_->start(kFrameMs, true, [this] {
        const double ms = static_cast<double>((clock_.monotonic() - glowStart_).count()) / 1000.0;
        const double value = std::min(ms / kGlowMs, 1.0);
        glow_->setValue(value);
        if (value >= 1) glowTimer_->stop();
    });
}

// Even with an unchanged choice a repaint is needed, since the three-dimensional painter draws
// nothing while the answer is pending.
void MisbahaView::shaderKnown() {
    if (isRealRender() != motion_->real())
        newMotion();
    else
        update();
}

double MisbahaView::dragScale() const {
    const QSizeF area = size();
    // In a view 430 high and at least 356 wide one pitch is 110 pixels; a narrower view scales it
    // by its width.
    const double scale = motion_->real() ? std::min(area.height(), area.width() * 430 / 356) * 110 / 430
                                         : FlatChainGeometry(area).gapLength;
    // An empty area still moves one pitch per pixel rather than dividing by zero.
    return scale > 0 ? scale : 1.0;
}

SuggestedMisbahaPainter MisbahaView::flatPainter() const {
    const Theme& theme = ThemeScope::of(this);
    return {.glow = glow_,
            .motion = motion_,
            .look = &beadLookOf(inputs_.material),
            .color = theme.scheme.onSurfaceVariant.isValid() ? theme.scheme.onSurfaceVariant : theme.scheme.onSurface,
            .terminalTest = terminalTest_};
}

void MisbahaView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QSizeF area = size();
    if (area.isEmpty()) return;
    const Theme& theme = ThemeScope::of(this);
    const BeadLook& look = beadLookOf(inputs_.material);
    if (!motion_->real()) {
        flatPainter().paint(painter, area);
        return;
    }
    BeadShader& shader = BeadShader::instance();
    // Held for the whole frame, so the program stays alive while the painter and its pool use the
    // bare pointer.
    const std::shared_ptr<BeadProgram> program = shader.program();
    const RealMisbahaPainter real{.glow = glow_,
                                  .motion = motion_,
                                  .look = &look,
                                  .color = theme.scheme.onSurface,
                                  .program = program,
                                  .pending = !shader.available().has_value(),
                                  .pool = pool_};
    if (!program || real.pending) {
        real.paint(painter, area);
        return;
    }
    if (!program->drawFrame(painter, area, [&](QPainter& p) { real.paint(p, area); })) {
        // The GPU could not draw the frame: the flat chain from now on.
        shader.fail();
    }
}

void MisbahaView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    gesture_ = Gesture::none;
    pressAt_ = lastAt_ = event->position();
    samples_.clear();
    samples_.emplace_back(event->timestamp(), event->position());
}

void MisbahaView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const QPointF at = event->position();
    // Samples older than 100 ms are dropped, but two are kept so that a speed can still be worked
    // out.
    samples_.emplace_back(event->timestamp(), at);
    while (samples_.size() > 2 && samples_.back().first - samples_.front().first > 100) samples_.pop_front();
    if (gesture_ == Gesture::none) {
        const QPointF d = at - pressAt_;
        // Until the pointer has gone this far the gesture stays `none`, and a release counts as a
        // tap.
        if (std::hypot(d.x(), d.y()) < QApplication::startDragDistance()) return;
        axis_ = std::abs(d.y()) >= std::abs(d.x()) ? DragAxis::vertical : DragAxis::horizontal;
        dragStart(axis_);
        // `dragStart` may refuse the axis; the gesture is then ignored to its end and does not
        // turn into a tap.
        gesture_ = dragging_ ? Gesture::drag : Gesture::ignored;
        // Measured from the press, so the pixels spent on passing the drag distance count as pull
        // too.
        lastAt_ = pressAt_;
    }
    if (gesture_ != Gesture::drag) return;
    const QPointF d = at - lastAt_;
    lastAt_ = at;
    dragMove(axis_ == DragAxis::vertical ? d.y() : d.x());
}

void MisbahaView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (gesture_ == Gesture::none) {
        tap();
    } else if (gesture_ == Gesture::drag) {
        double speed = 0;
        if (samples_.size() >= 2) {
            const auto& [t0, p0] = samples_.front();
            const auto& [t1, p1] = samples_.back();
            if (t1 > t0) {
                // Timestamps are in milliseconds: 20 pixels in 50 ms give 400 pixels a second.
                // Equal timestamps leave the speed at 0.
                const QPointF d = (p1 - p0) * (1000.0 / static_cast<double>(t1 - t0));
                speed = axis_ == DragAxis::vertical ? d.y() : d.x();
            }
        }
        dragEnd(speed);
    }
    gesture_ = Gesture::none;
}

}  // namespace norvex
