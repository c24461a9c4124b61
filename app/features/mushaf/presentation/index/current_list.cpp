#include "features/mushaf/presentation/index/current_list.h"

#include "core/ui/kit/kit_accessible.h"
#include "features/mushaf/domain/index_query.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace norvex {

CurrentList::CurrentList(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
    setAccessibleRole(this, QAccessible::List);
}

void CurrentList::setEntries(int count, std::optional<int> current, HeightOf heightOf, Builder builder) {
    count_ = std::max(0, count);
    current_ = current && *current >= 0 && *current < count_ ? current : std::nullopt;
    heightOf_ = std::move(heightOf);
    builder_ = std::move(builder);
    tops_.resize(count_ + 1);
    tops_[0] = 0;
    for (int i = 0; i < count_; ++i) tops_[i + 1] = tops_[i] + heightOf_(i);
    clearBuilt();
    updateRange();
    if (!positioned_ && isVisible() && count_ > 0)
        positionInitially();
    else
        layoutEntries();
}

void CurrentList::positionInitially() {
    positioned_ = true;
    updateRange();
    const double offset = initialOffset_ ? initialOffset_() : initialListOffset(count_, current_, heightOf_);
    verticalScrollBar()->setValue(int(std::lround(offset)));
    layoutEntries();
}

void CurrentList::setMaxColumnWidth(int width) {
    maxWidth_ = std::max(1, width);
    layoutEntries();
}

int CurrentList::offset() const {
    return verticalScrollBar()->value();
}

double CurrentList::contentHeight() const {
    return (tops_.isEmpty() ? 0 : tops_.last()) + kBottomMargin;
}

void CurrentList::clearBuilt() {
    // Later: the entry being tapped may be what asked for new entries.
    for (QWidget* w : std::as_const(built_)) {
        w->hide();
        w->deleteLater();
    }
    built_.clear();
}

void CurrentList::updateRange() {
    QScrollBar* bar = verticalScrollBar();
    const int h = viewport()->height();
    bar->setPageStep(std::max(1, h));
    bar->setRange(0, std::max(0, int(std::ceil(contentHeight())) - h));
}

void CurrentList::showEvent(QShowEvent* e) {
    QAbstractScrollArea::showEvent(e);
    if (!positioned_ && count_ > 0) positionInitially();
}

void CurrentList::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    updateRange();
    layoutEntries();
}

void CurrentList::scrollContentsBy(int, int) {
    layoutEntries();
}

bool CurrentList::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::LayoutDirectionChange) layoutEntries();
    return QAbstractScrollArea::viewportEvent(e);
}

void CurrentList::layoutEntries() {
    if (count_ == 0 || !builder_) return;
    const int top = offset();
    const int h = viewport()->height();
    const int vw = viewport()->width();
    const int w = std::min(vw, maxWidth_);
    const int x = (vw - w) / 2;
    // First entry whose bottom is below the top of the view, then on while in view.
    const auto first = std::upper_bound(tops_.cbegin() + 1, tops_.cend(), double(top)) - (tops_.cbegin() + 1);
    QHash<int, QWidget*> keep;
    for (int i = int(first); i < count_ && tops_[i] < top + h; ++i) {
        QWidget* widget = built_.take(i);
        if (!widget) {
            widget = builder_(i, current_ == i);
            widget->setParent(viewport());
        }
        widget->setGeometry(x, int(std::lround(tops_[i])) - top, w, int(std::lround(tops_[i + 1] - tops_[i])));
        widget->show();
        keep.insert(i, widget);
    }
    clearBuilt();
    built_ = std::move(keep);
}

}  // namespace norvex
