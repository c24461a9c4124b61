#pragma once

// The reader's pager view: the items of a PagerController side by side, the next item to the
// left when right to left. The item shown and one neighbour on each side are kept built (the
// item factory makes them), and while an animated step runs, the items just beyond its target;
// the others are let go. Mouse, touch, stylus and trackpad drag the
// pager, whose controller then settles on a whole item; a mouse wheel is handed to the owner.

#include "core/ui/pager/pager_controller.h"

#include <QElapsedTimer>
#include <QMap>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>

class QTimer;
class QWheelEvent;

namespace norvex {

// One wheel step of a mouse wheel, in the reader's terms: 100 a notch, positive turned down
// (vertical) or scrolled to the right (horizontal).
struct WheelInput {
    double dx = 0;
    double dy = 0;
    bool operator==(const WheelInput&) const = default;
};

// The reader's form of Qt's angle delta (120 a notch, positive away from the user or to the left).
WheelInput wheelInputOf(QPoint angleDelta);

// Whether a wheel event comes from a trackpad: a touchpad device or a scroll with a phase.
bool isTrackpadScroll(const QWheelEvent& event);

class PagerView : public QWidget {
    Q_OBJECT
public:
    using ItemFactory = std::function<QWidget*(int index)>;

    // The items beyond the target of an animated step kept built while it runs.
    static constexpr int kBuiltBeyondStep = 2;

    // The movement beyond which a press becomes a drag, in logical pixels.
    static constexpr double kDragSlop = 18.0;

    PagerView(PagerController* controller, ItemFactory factory, QWidget* parent = nullptr);
    ~PagerView() override;

    PagerController* controller() const { return controller_; }
    // Mouse-wheel steps (not trackpads) go here.
    void setWheelHandler(std::function<void(const WheelInput&)> handler) { wheelHandler_ = std::move(handler); }

    // While suspended (another view stands in for the pager, as the auto-scroll strip does) the
    // view keeps no items and builds none, so hidden pages neither load nor take pictures;
    // resuming builds them again around the position.
    void setSuspended(bool suspended);
    bool isSuspended() const { return suspended_; }

    // The built items by index.
    const QMap<int, QPointer<QWidget>>& items() const { return items_; }
    QWidget* itemAt(int index) const { return items_.value(index); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();
    // Makes the item at `index` unless it is built (an item deleted from outside is made again);
    // true when it made one.
    bool build(int index);
    void place();
    // Where the item at `index` lies for the controller's position.
    QRect itemRect(int index) const;
    bool rtl() const { return layoutDirection() == Qt::RightToLeft; }
    // Pointer steps in this view's coordinates; true when the step belongs to a drag.
    void pointerDown(QPointF at, qint64 timeMs);
    bool pointerMove(QPointF at, qint64 timeMs);
    bool pointerUp(QPointF at, qint64 timeMs);
    void pointerCancel();
    double itemsFor(double dx) const;
    void trackpad(QWheelEvent* event);

    QPointer<PagerController> controller_;
    ItemFactory factory_;
    std::function<void(const WheelInput&)> wheelHandler_;
    QMap<int, QPointer<QWidget>> items_;
    // The items the last position drew between, with one on each side.
    int drawnFirst_ = 0;
    int drawnLast_ = -1;
    bool suspended_ = false;

    // The pointer that is down: where it went down and where it was last, with its time.
    bool down_ = false;
    bool dragging_ = false;
    QPointF downAt_;
    QPointF lastAt_;
    qint64 lastTime_ = 0;
    double velocity_ = 0;  // pixels per second along x
    QTimer* trackpadEnd_ = nullptr;
};

}  // namespace norvex
