/*
 * Passes the geometry of a page's text block, and of views to keep clear, to the layer above them.
 * Geometry events and setRect() lead to scheduleReport(), whose pending flag merges them into one
 * report() on the next turn of the event loop. The layer is looked up at report time, so a widget
 * may get its parent after scheduling.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_text_block.h"

#include "features/mushaf/presentation/widgets/fasil/fasil_page_layer.h"

#include <QEvent>
#include <QTimer>

#include <functional>

namespace norvex {

FasilPageLayer* enclosingFasilLayer(const QWidget* widget) {
    // The search ends at the first layer found: if that one is not scoped the result is null, and
    // layers farther out are not tried.
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* layer = qobject_cast<FasilPageLayer*>(w)) return layer->scoped() ? layer : nullptr;
    return nullptr;
}

namespace {

// Runs `run` on the next turn of the event loop, once for any number of calls before then.
void scheduleOnce(QObject* owner, bool& pending, const std::function<void()>& run) {
    if (pending) return;
    pending = true;
    // `pending` is captured by reference, so it must be a member of `owner`: the timer does not
    // fire once `owner` is destroyed.
    QTimer::singleShot(0, owner, [&pending, run] {
        // Cleared before the run, so a change made during it can schedule another.
        pending = false;
        run();
    });
}

bool movesOrResizes(QEvent::Type type) {
    return type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show || type == QEvent::ParentChange;
}

}  // namespace

FasilTextBlock::FasilTextBlock(QWidget* parent) : QWidget(parent) {
    // The block covers the whole page, so without this it would take the clicks meant for what
    // lies below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void FasilTextBlock::setRect(std::optional<QRectF> rect) {
    rect_ = rect;
    scheduleReport();
}

bool FasilTextBlock::event(QEvent* e) {
    if (movesOrResizes(e->type())) scheduleReport();
    return QWidget::event(e);
}

void FasilTextBlock::scheduleReport() {
    scheduleOnce(this, pending_, [this] { report(); });
}

void FasilTextBlock::report() {
    if (FasilPageLayer* layer = enclosingFasilLayer(this)) layer->reportTextBlock(this, rect_);
}

FasilKeepClear::FasilKeepClear(QWidget* target) : QObject(target), target_(target) {
    target->installEventFilter(this);
    scheduleReport();
}

FasilKeepClear::~FasilKeepClear() {
    // The pointer is null if the layer was destroyed first.
    if (reportedTo_) reportedTo_->reportKeepClear(this, nullptr, std::nullopt);
}

bool FasilKeepClear::eventFilter(QObject* watched, QEvent* e) {
    if (watched == target_ && movesOrResizes(e->type())) scheduleReport();
    // The filter only observes; the target still gets the event.
    return false;
}

void FasilKeepClear::scheduleReport() {
    scheduleOnce(this, pending_, [this] { report(); });
}

void FasilKeepClear::report() {
    const QSize size = target_->size();
    // A target with no width or no height is reported as having no area.
    const std::optional<QRectF> area =
        size.isEmpty() ? std::nullopt : std::optional<QRectF>(QRectF(QPointF(0, 0), QSizeF(size)));
    if (FasilPageLayer* layer = enclosingFasilLayer(target_)) {
        reportedTo_ = layer;
        layer->reportKeepClear(this, target_, area);
    }
}

}  // namespace norvex
