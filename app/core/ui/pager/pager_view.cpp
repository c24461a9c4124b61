#include "core/ui/pager/pager_view.h"

#include "core/ui/frame_scheduler.h"
#include "core/ui/widget_tree_filter.h"

#include <QInputDevice>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QTimer>
#include <QTouchEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace norvex {

WheelInput wheelInputOf(QPoint angleDelta) {
    // Qt: positive away from the user (vertical) or to the left (horizontal); the reader counts
    // a step turned down, or scrolled to the right, as positive.
    return {.dx = -angleDelta.x() * 100.0 / 120.0, .dy = -angleDelta.y() * 100.0 / 120.0};
}

bool isTrackpadScroll(const QWheelEvent& event) {
    const QInputDevice* device = event.device();
    if (device && device->type() == QInputDevice::DeviceType::TouchPad) return true;
    return event.phase() != Qt::NoScrollPhase;
}

namespace {
// A trackpad that reports no phases has ended its gesture after this long without a scroll.
constexpr int kTrackpadIdleMs = 150;
// A let-go this long after the last movement carries no fling.
constexpr qint64 kFlingWindowMs = 100;
}  // namespace

PagerView::PagerView(PagerController* controller, ItemFactory factory, QWidget* parent)
    : QWidget(parent), controller_(controller), factory_(std::move(factory)) {
    setAttribute(Qt::WA_AcceptTouchEvents);
    trackpadEnd_ = new QTimer(this);
    trackpadEnd_->setSingleShot(true);
    trackpadEnd_->setInterval(kTrackpadIdleMs);
    connect(trackpadEnd_, &QTimer::timeout, this, [this] {
        if (controller_ && controller_->isDragging()) controller_->endDrag(0.0);
    });
    if (controller_) connect(controller_, &PagerPosition::changed, this, &PagerView::sync);
    sync();
}

PagerView::~PagerView() = default;

void PagerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (controller_ && width() > 0 && height() > 0) controller_->attach();
    place();
}

void PagerView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) place();
}

void PagerView::setSuspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    sync();
}

void PagerView::sync() {
    if (!controller_) return;
    const double position = controller_->position();
    const int count = controller_->itemCount();
    // The items a turn at this position draws: the two it lies between and one on each side.
    // Suspended: an empty range, so every item goes.
    const int first = suspended_ ? 1 : std::max(0, int(std::floor(position)) - 1);
    const int last = suspended_ ? 0 : std::min(count - 1, int(std::ceil(position)) + 1);
    // A step under way also keeps the items just beyond its target: the ones the turns after it
    // draw, built while the step runs so that their pages load and bake before they show.
    int keptFirst = first;
    int keptLast = last;
    if (const std::optional<int> target = controller_->stepTarget(); target && !suspended_) {
        if (*target > position) keptLast = std::max(last, std::min(count - 1, *target + kBuiltBeyondStep));
        if (*target < position) keptFirst = std::min(first, std::max(0, *target - kBuiltBeyondStep));
    }
    // Building and letting go cost a frame's worth of time: a frame of a turn does at most one
    // of them besides building what it draws, and a frame that crossed to another pair of items,
    // or did other heavy work already (a turn's picture taken), none. Out of a turn everything is
    // done at once.
    const bool crossed = first != drawnFirst_ || last != drawnLast_;
    drawnFirst_ = first;
    drawnLast_ = last;
    const bool turning = controller_->isScrolling() && !suspended_;
    FrameScheduler& frames = FrameScheduler::current();
    bool busy = turning && frames.heavyWorkDone();
    for (int i = first; i <= last; ++i) busy = build(i) || busy;
    busy = busy || (turning && crossed);
    for (auto it = items_.begin(); it != items_.end();) {
        const bool kept = it.value() && it.key() >= keptFirst && it.key() <= keptLast;
        if (kept || (it.value() && turning && busy)) {
            ++it;
            continue;
        }
        if (QWidget* gone = it.value()) {
            gone->hide();
            gone->deleteLater();
            busy = turning;
            if (turning) frames.noteHeavyWork();
        }
        it = items_.erase(it);
    }
    if (!busy)
        for (int i = keptFirst; i <= keptLast; ++i)
            if (build(i) && turning) break;
    place();
}

bool PagerView::build(int index) {
    // An item deleted from outside leaves an empty entry: it is made again.
    if (items_.value(index) || !factory_) return false;
    QWidget* item = factory_(index);
    if (!item) return false;
    FrameScheduler::current().noteHeavyWork();
    item->setParent(this);
    filterWidgetTree(item, this);
    items_.insert(index, item);
    // Shown where it belongs: an item shown first at the size a new widget has, then placed,
    // lays itself out at each size (its texts shaped and its fonts loaded at each scale).
    item->setGeometry(itemRect(index));
    item->show();
    return true;
}

QRect PagerView::itemRect(int index) const {
    const double position = controller_ ? controller_->position() : 0;
    const int w = width();
    const double offset = (rtl() ? position - index : index - position) * w;
    return QRect(int(std::lround(offset)), 0, w, height());
}

void PagerView::place() {
    if (!controller_) return;
    for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
        if (!it.value()) continue;
        it.value()->setGeometry(itemRect(it.key()));
        // Ascending index order: a page turn draws each item over the ones before it.
        it.value()->raise();
    }
}

double PagerView::itemsFor(double dx) const {
    if (width() <= 0) return 0;
    // Content follows the pointer: right to left, moving right brings the next item in.
    return (rtl() ? dx : -dx) / width();
}

void PagerView::pointerDown(QPointF at, qint64 timeMs) {
    down_ = true;
    dragging_ = false;
    downAt_ = lastAt_ = at;
    lastTime_ = timeMs;
    velocity_ = 0;
}

bool PagerView::pointerMove(QPointF at, qint64 timeMs) {
    if (!down_ || !controller_) return false;
    if (!dragging_) {
        if (std::abs(at.x() - downAt_.x()) < kDragSlop) return false;
        dragging_ = true;
        controller_->beginDrag();
        lastAt_ = QPointF(downAt_.x() + (at.x() > downAt_.x() ? kDragSlop : -kDragSlop), at.y());
    }
    // A jump or a re-open ended the drag: this pointer moves nothing any more.
    if (!controller_->isDragging()) return true;
    const double dx = at.x() - lastAt_.x();
    const qint64 dt = timeMs - lastTime_;
    if (dt > 0) velocity_ = 0.6 * (dx * 1000.0 / double(dt)) + 0.4 * velocity_;
    controller_->dragBy(itemsFor(dx));
    lastAt_ = at;
    lastTime_ = timeMs;
    return true;
}

bool PagerView::pointerUp(QPointF at, qint64 timeMs) {
    if (!down_) return false;
    down_ = false;
    if (!dragging_) return false;
    dragging_ = false;
    if (controller_ && controller_->isDragging()) {
        const double speed = timeMs - lastTime_ > kFlingWindowMs ? 0.0 : velocity_;
        (void)at;
        controller_->endDrag(width() > 0 ? itemsFor(speed) : 0.0);
    }
    return true;
}

void PagerView::pointerCancel() {
    down_ = false;
    if (dragging_ && controller_ && controller_->isDragging()) controller_->endDrag(0.0);
    dragging_ = false;
}

void PagerView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pointerDown(event->position(), qint64(event->timestamp()));
    event->accept();
}

void PagerView::mouseMoveEvent(QMouseEvent* event) {
    pointerMove(event->position(), qint64(event->timestamp()));
}

void PagerView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pointerUp(event->position(), qint64(event->timestamp()));
}

void PagerView::tabletEvent(QTabletEvent* event) {
    const QPointF at = event->position();
    const qint64 time = qint64(event->timestamp());
    switch (event->type()) {
        case QEvent::TabletPress:
            pointerDown(at, time);
            break;
        case QEvent::TabletMove:
            pointerMove(at, time);
            break;
        case QEvent::TabletRelease:
            pointerUp(at, time);
            break;
        default:
            break;
    }
    event->accept();
}

bool PagerView::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: {
            auto* touch = static_cast<QTouchEvent*>(event);
            if (touch->points().isEmpty()) return true;
            const QPointF at = touch->points().first().position();
            const qint64 time = qint64(touch->timestamp());
            if (event->type() == QEvent::TouchBegin)
                pointerDown(at, time);
            else if (event->type() == QEvent::TouchUpdate)
                pointerMove(at, time);
            else
                pointerUp(at, time);
            event->accept();
            return true;
        }
        case QEvent::TouchCancel:
            pointerCancel();
            return true;
        default:
            return QWidget::event(event);
    }
}

void PagerView::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (isTrackpadScroll(*event)) {
        trackpad(event);
        return;
    }
    if (wheelHandler_) wheelHandler_(wheelInputOf(event->angleDelta()));
}

void PagerView::trackpad(QWheelEvent* event) {
    if (!controller_) return;
    const QPointF delta =
        !event->pixelDelta().isNull() ? QPointF(event->pixelDelta()) : QPointF(event->angleDelta()) / 3.0;
    switch (event->phase()) {
        case Qt::ScrollBegin:
            controller_->beginDrag();
            return;
        case Qt::ScrollEnd:
            if (controller_->isDragging()) controller_->endDrag(0.0);
            return;
        default:
            break;
    }
    // The horizontal pager follows the horizontal part of the gesture only.
    if (std::abs(delta.x()) < std::abs(delta.y())) return;
    if (!controller_->isDragging()) controller_->beginDrag();
    controller_->dragBy(itemsFor(delta.x()));
    if (event->phase() == Qt::NoScrollPhase || event->phase() == Qt::ScrollMomentum) trackpadEnd_->start();
}

bool PagerView::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget == this) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::ChildAdded:
            followAddedWidget(this, event);
            break;
        // A page takes its own presses (taps, long presses); the pager still sees them so that a
        // movement beyond the slop becomes its drag, and the page no longer sees that pointer.
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton)
                pointerDown(mapFromGlobal(mouse->globalPosition()), qint64(mouse->timestamp()));
            break;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (pointerMove(mapFromGlobal(mouse->globalPosition()), qint64(mouse->timestamp()))) return true;
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton &&
                pointerUp(mapFromGlobal(mouse->globalPosition()), qint64(mouse->timestamp())))
                return true;
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace norvex
