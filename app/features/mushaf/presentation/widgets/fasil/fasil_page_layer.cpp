/*
 * Lays bookmarks over a page widget that fills the layer. Marks, look, edge, focus mode, callback,
 * size and the text block's reported rect all feed relayout, which computes the placements, syncs
 * the mark widgets and then emits relaidOut. Widgets inside the page report their areas in their
 * own coordinates, and toLayer converts them. Setters and reports that compare their value first
 * return early when nothing changed, which keeps repeated reports from causing endless layouts.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_page_layer.h"

#include "core/async/clock.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_mark_host.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_text_block.h"

namespace norvex {

FasilPageLayer::FasilPageLayer(QWidget* child, QWidget* parent)
    : QWidget(parent), child_(child), clock_(&SystemClock::instance()) {
    child_->setParent(this);
    child_->setGeometry(rect());
    child_->show();
}

FasilPageLayer::~FasilPageLayer() {
    // The page goes first, while the layer's state still stands for the reports it makes.
    closing_ = true;
    delete child_;
}

void FasilPageLayer::setMarks(const QList<FasilMark>& marks) {
    marks_ = marks;
    relayout();
}

void FasilPageLayer::setLook(const FasilLook& look) {
    if (look == look_) return;
    look_ = look;
    relayout();
}

void FasilPageLayer::setRightEdge(bool rightEdge) {
    if (rightEdge == rightEdge_) return;
    rightEdge_ = rightEdge;
    relayout();
}

void FasilPageLayer::setFocusMode(bool focusMode) {
    if (focusMode == focusMode_) return;
    focusMode_ = focusMode;
    relayout();
}

// Functions cannot be compared, so each call lays out again. Whether one is set also matters to
// the layout, through hasCallback.
void FasilPageLayer::setOnMark(std::function<void(const FasilMark&)> onMark) {
    onMark_ = std::move(onMark);
    relayout();
}

QList<QRectF> FasilPageLayer::clearRects() const {
    QList<QRectF> rects;
    for (const auto& [key, rect] : clearRects_) rects.append(rect);
    return rects;
}

// Takes the size as arguments and changes nothing, so it can answer for a size the layer does not
// have.
QList<FasilPlacement> FasilPageLayer::layoutFor(double width, double height) const {
    return layoutFasilMarks({.marks = marks_,
                             .look = look_,
                             .rightEdge = rightEdge_,
                             .focusMode = focusMode_,
                             .textRect = textRect_,
                             .offeredWidth = width,
                             .offeredHeight = height,
                             .hasCallback = bool(onMark_)});
}

// mapTo needs the layer to be an ancestor of the reporter, and an empty size on either side gives
// no usable place. Those cases give no rect, which the callers treat like a withdrawn report.
std::optional<QRectF> FasilPageLayer::toLayer(const QWidget* reporter, const QRectF& rect) const {
    if (!reporter || size().isEmpty() || reporter->size().isEmpty() || !isAncestorOf(reporter)) return std::nullopt;
    return QRectF(reporter->mapTo(this, rect.topLeft()), reporter->mapTo(this, rect.bottomRight()));
}

void FasilPageLayer::reportTextBlock(const QWidget* reporter, std::optional<QRectF> rect) {
    if (closing_) return;
    const std::optional<QRectF> converted = rect ? toLayer(reporter, *rect) : std::nullopt;
    if (converted == textRect_) return;
    textRect_ = converted;
    relayout();
}

// Areas are kept per key, so several reporters can stand side by side; a missing or unconvertible
// area removes only that key's entry.
void FasilPageLayer::reportKeepClear(const QObject* key, const QWidget* reporter, std::optional<QRectF> area) {
    if (closing_) return;
    const std::optional<QRectF> converted = area ? toLayer(reporter, *area) : std::nullopt;
    const auto found = clearRects_.find(key);
    const std::optional<QRectF> current =
        found == clearRects_.end() ? std::nullopt : std::optional<QRectF>(found->second);
    if (current == converted) return;
    if (converted)
        clearRects_[key] = *converted;
    else
        clearRects_.erase(key);
    relayout();
}

void FasilPageLayer::resizeEvent(QResizeEvent*) {
    child_->setGeometry(rect());
    relayout();
}

void FasilPageLayer::askForReports() {
    for (FasilTextBlock* block : child_->findChildren<FasilTextBlock*>()) block->scheduleReport();
    // findChildren leaves out the widget it is called on, so the page itself is tested separately.
    if (auto* block = qobject_cast<FasilTextBlock*>(child_)) block->scheduleReport();
    for (FasilKeepClear* keep : child_->findChildren<FasilKeepClear*>()) keep->scheduleReport();
}

void FasilPageLayer::relayout() {
    const bool scopedNow = scoped();
    // Reports made while no mark was shown went nowhere: ask again when marks appear.
    if (scopedNow && !wasScoped_) askForReports();
    wasScoped_ = scopedNow;
    placements_ = scopedNow ? layoutFor(width(), height()) : QList<FasilPlacement>{};

    // An empty list is passed on too: that is how the widgets of the last marks are removed. The
    // signal comes last, when placements and widgets already agree.
    widgets_.sync(this, placements_, *clock_, onMark_);
    Q_EMIT relaidOut();
}

}  // namespace norvex
