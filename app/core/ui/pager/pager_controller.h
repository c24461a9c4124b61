#pragma once

// The controller of the reader's pager: the fractional item index, moved by drags (which
// settle on a whole item when let go), by animated steps and by jumps. It reports the start and
// the end of every scroll (a drag and its settling, or an animation) and every change of the
// rounded item; a jump changes the item without a scroll.

#include "core/ui/pager/pager_position.h"

#include <QEasingCurve>
#include <QPointer>

class QVariantAnimation;

namespace norvex {

class PagerController : public PagerPosition {
    Q_OBJECT
public:
    static constexpr int kStepMs = 250;

    PagerController(int initialIndex, int itemCount, QObject* parent = nullptr);
    ~PagerController() override;

    bool hasPosition() const override { return attached_; }
    std::optional<double> page() const override;
    bool isScrolling() const override { return scrolling_; }

    int itemCount() const { return itemCount_; }
    // The fractional index, also before a view is attached.
    double position() const { return position_; }
    // The rounded index (the item a settled pager shows).
    int currentIndex() const;
    bool isDragging() const { return dragging_; }
    // The item an animated step (`animateTo`) is heading for while it runs; none otherwise (at
    // rest, dragging, settling after a drag).
    std::optional<int> stepTarget() const { return stepTarget_; }

    // A view with a size shows the pager: from now on it has a position.
    void attach();

    // The curve of animated steps and settling: the standard ease-out, cubic Bézier
    // (0, 0, 0.58, 1), as the reader's other 250 ms steps use.
    static QEasingCurve stepCurve();

    // Animates to `index` (clamped) along `stepCurve`.
    void animateTo(int index, int durationMs = kStepMs);
    // Moves to `index` (clamped) at once. A drag or an animation under way ends first, so one
    // page change follows for the target.
    void jumpTo(int index);

    // Drags: `by` is in items (positive: towards higher indexes). The end settles on the item
    // nearest the position, or the next one in the direction of a fling.
    void beginDrag();
    void dragBy(double items);
    void endDrag(double itemsPerSecond = 0.0);

Q_SIGNALS:
    void scrollStarted();
    void scrollEnded();
    // The rounded index changed.
    void pageChanged(int index);

private:
    void setPosition(double position);
    void beginScroll();
    void endScroll();
    void stopAnimation();
    void runAnimation(double to, int durationMs);

    int itemCount_;
    double position_;
    int reported_;
    bool attached_ = false;
    bool scrolling_ = false;
    bool dragging_ = false;
    std::optional<int> stepTarget_;
    QPointer<QVariantAnimation> animation_;
};

}  // namespace norvex
