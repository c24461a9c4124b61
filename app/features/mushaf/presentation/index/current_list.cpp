/*
 * Shows a scrolling column of entries of differing heights and creates widgets only for those in
 * view. setEntries() turns the heights into running offsets, and layoutEntries() uses them to
 * find, build and place the visible entries after each scroll, resize or change of content. With a
 * key function, widgets that leave the view are hidden and kept for reuse; without one they are
 * deleted.
 */
#include "features/mushaf/presentation/index/current_list.h"

#include "core/ui/kit/kit_accessible.h"
#include "features/mushaf/domain/index_query.h"

#include <QEvent>
#include <QScrollBar>
#include <QSet>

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

// Widgets are carried over only if `reuse` is set and both the old and the new set have keys; the
// builder is then not called again for a known key. All fields must be set before updateRange(),
// because a smaller range can move the scroll bar and lay out the entries at once.
void CurrentList::setEntries(int count, std::optional<int> current, HeightOf heightOf, Builder builder, KeyOf keyOf,
                             bool reuse) {
    count_ = std::max(0, count);
    current_ = current && *current >= 0 && *current < count_ ? current : std::nullopt;
    heightOf_ = std::move(heightOf);
    builder_ = std::move(builder);
    const bool wasKeyed = bool(keyOf_);
    keyOf_ = std::move(keyOf);
    // tops_ has one element more than there are entries: heights 40, 60 and 50 give 0, 40, 100,
    // 150, so entry i spans tops_[i] to tops_[i + 1].
    tops_.resize(count_ + 1);
    tops_[0] = 0;
    for (int i = 0; i < count_; ++i) tops_[i + 1] = tops_[i] + heightOf_(i);
    if (!keyOf_ || !reuse || !wasKeyed) {
        clearBuilt();
        dropKept();
    }
    // Otherwise the shown widgets stay until the layout below moves or hides them.
    updateRange();
    if (!positioned_ && isVisible() && count_ > 0)
        positionInitially();
    else
        layoutEntries();
}

void CurrentList::positionInitially() {
    positioned_ = true;
    // The scroll bar limits its value to its range, so the range must be right before the value is
    // set.
    updateRange();
    const double offset = initialOffset_ ? initialOffset_() : initialListOffset(count_, current_, heightOf_);
    verticalScrollBar()->setValue(int(std::lround(offset)));
    // Needed even after setValue(), which triggers no scrolling when the value does not change, as
    // with an offset of 0.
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

void CurrentList::dropKept() {
    for (QWidget* w : std::as_const(kept_)) {
        w->hide();
        w->deleteLater();
    }
    kept_.clear();
}

QWidget* CurrentList::widgetFor(int index) {
    const bool current = current_ == index;
    if (!keyOf_) {
        // Taking the widget out of built_ matters: whatever remains there after the layout pass is
        // out of view and gets deleted.
        if (QWidget* widget = built_.take(index)) return widget;
        QWidget* widget = builder_(index, current);
        widget->setParent(viewport());
        return widget;
    }
    // The current state is part of the key, so an entry that becomes current gets a second widget.
    // Keys must be unique, as two entries with one key would share a widget.
    const std::pair<qint64, bool> key{keyOf_(index), current};
    QWidget*& widget = kept_[key];
    if (!widget) {
        widget = builder_(index, current);
        widget->setParent(viewport());
    }
    return widget;
}

void CurrentList::updateRange() {
    QScrollBar* bar = verticalScrollBar();
    const int h = viewport()->height();
    bar->setPageStep(std::max(1, h));
    // Content of 1000 in a view of 300 gives the range 0 to 700; content that fits gives 0.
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

// With tops 0, 40, 100, 150, a view of 60 scrolled to 40 shows entry 1 alone: entry 0 ends exactly
// at 40 and entry 2 starts at 100.
void CurrentList::layoutEntries() {
    QHash<int, QWidget*> keep;
    if (count_ > 0 && builder_) {
        const int top = offset();
        const int h = viewport()->height();
        const int vw = viewport()->width();
        const int w = std::min(vw, maxWidth_);
        const int x = (vw - w) / 2;
        // First entry whose bottom is below the top of the view, then on while in view.
        const auto first = std::upper_bound(tops_.cbegin() + 1, tops_.cend(), double(top)) - (tops_.cbegin() + 1);
        for (int i = int(first); i < count_ && tops_[i] < top + h; ++i) {
            QWidget* widget = widgetFor(i);
            widget->setGeometry(x, int(std::lround(tops_[i])) - top, w, int(std::lround(tops_[i + 1] - tops_[i])));
            widget->show();
            keep.insert(i, widget);
        }
    }
    if (keyOf_) {
        // Out of view now: hidden, kept for when their entries come back.
        const QSet<QWidget*> shown(keep.cbegin(), keep.cend());
        for (QWidget* widget : std::as_const(built_))
            if (!shown.contains(widget)) widget->hide();
        // Emptied so that clearBuilt() below does not delete widgets that kept_ still holds.
        built_.clear();
    }
    clearBuilt();
    built_ = std::move(keep);
}

}  // namespace norvex
