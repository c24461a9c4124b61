/*
 * Stacks the completion banner over the ask line and works out where that column stands over the
 * pages. New state comes in through `update`. When a prompt shows, hides or needs a new layout,
 * the event filter calls the owner's callback, since the column never sets its own geometry.
 */
#include "features/mushaf/presentation/reader_plan_prompts.h"

#include "features/khatma/presentation/ask_credit_line.h"
#include "features/khatma/presentation/wird_completion_banner.h"
#include "features/khatma/presentation/wird_indicator.h"

#include <QEvent>
#include <QVBoxLayout>

namespace norvex {

namespace {
constexpr int kMargin = 12;
}  // namespace

ReaderPlanPrompts::ReaderPlanPrompts(ProviderContainer& container, Clock& clock,
                                     std::function<QString()> currentSession, std::function<void()> relayout,
                                     QWidget* parent)
    : QWidget(parent), container_(container), relayout_(std::move(relayout)) {
    setObjectName(QStringLiteral("reader-plan-prompts"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    banner_ = new WirdCompletionBanner(container, this);
    line_ = new AskCreditLine(container, clock, std::move(currentSession), this);
    column->addWidget(banner_);
    column->addWidget(line_);
    // Either one appearing or going changes the column's height.
    banner_->installEventFilter(this);
    line_->installEventFilter(this);
}

void ReaderPlanPrompts::update(const QList<int>& pages, bool allowed) {
    banner_->setPages(pages);
    banner_->setAllowed(allowed);
    line_->setAllowed(allowed);
    line_->refresh();
}

// Measures the parts that are not hidden and anchors the column to the bottom. For a 400 × 600
// stack at 0,0 with parts 60 and 40 high, the width is 376 and the height 60 + 8 + 40 = 108, so
// the column starts at 12,480 and ends 12 px above the edge.
QRect ReaderPlanPrompts::placeIn(const QRect& stack) const {
    const int width = std::max(0, stack.width() - 2 * kMargin);
    int height = 0;
    for (QWidget* part : {static_cast<QWidget*>(banner_), static_cast<QWidget*>(line_)}) {
        // `isHidden` is the part's own flag; `isVisible` would also be false while this column or
        // a parent is not shown yet.
        if (part->isHidden()) continue;
        if (height > 0) height += layout()->spacing();
        height += part->hasHeightForWidth() ? part->heightForWidth(width) : part->sizeHint().height();
    }
    return {stack.left() + (stack.width() - width) / 2, stack.bottom() + 1 - kMargin - height, width, height};
}

WirdIndicator* ReaderPlanPrompts::makeIndicator(bool compact, QWidget* parent) const {
    return new WirdIndicator(container_, compact, parent);
}

bool ReaderPlanPrompts::eventFilter(QObject* watched, QEvent* event) {
    // The ToParent events arrive even while the column itself is not visible, when plain Show and
    // Hide events would not.
    if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent ||
         event->type() == QEvent::LayoutRequest) &&
        relayout_)
        relayout_();
    return QWidget::eventFilter(watched, event);
}

}  // namespace norvex
