/*
 * Keeps a height for each entry, estimated at first and measured once its widget is built, and
 * positions the built widgets by hand from the running sum of those heights. Everything leads to
 * layoutEntries(): new entries, scrolling, resizing, showing and layout requests from the widgets.
 * The heights, measured flags and built widgets share the entry index as key, so they must be
 * reset together when the entries change. Built widgets that leave the view are hidden, not
 * destroyed, until the entries are replaced.
 */
#include "features/search/presentation/result_list.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>

namespace norvex {

ResultList::ResultList(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // Labels placed in the column draw in the colour their style gives, not the view's text colour.
    viewport()->setForegroundRole(QPalette::WindowText);
    setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(24);
}

void ResultList::setEntries(QList<Entry> entries) {
    // Runs before the entries are replaced, because the keys of built_ refer to the old ones. Kept
    // widgets move from the viewport to the list itself and stay alive there.
    for (auto it = built_.cbegin(); it != built_.cend(); ++it) {
        if (entries_[it.key()].kept) {
            it.value()->hide();
            it.value()->setParent(this);
        } else {
            // Later: the press that replaced the entries may come from one of them.
            it.value()->hide();
            it.value()->deleteLater();
        }
    }
    built_.clear();
    entries_ = std::move(entries);
    heights_.clear();
    measured_.clear();
    for (const Entry& entry : std::as_const(entries_)) {
        heights_.append(entry.estimate);
        measured_.append(false);
    }
    // Returning to the top lays out by itself only if the value changes; the call below covers a
    // view already at 0.
    verticalScrollBar()->setValue(0);
    layoutEntries();
}

int ResultList::columnWidth() const {
    return std::max(1, viewport()->width() - 2 * kMargin);
}

int ResultList::measure(QWidget* widget, int width) const {
    // heightForWidth may return -1 for no preference, hence the floor at 0.
    if (widget->hasHeightForWidth()) return std::max(0, widget->heightForWidth(width));
    return std::max(0, widget->sizeHint().height());
}

double ResultList::contentHeight() const {
    // Two entries of 48 give 8 + 56 + 56 + 16 = 136. An empty list still counts 24.
    double total = kSpacing;
    for (const int h : heights_) total += h + kSpacing;
    return total + kMargin;
}

void ResultList::ensureVisible(int index) {
    if (index < 0 || index >= entries_.size()) return;
    // Puts the entry's top at the top of the view, as far as the scroll range allows: with heights
    // of 48, index 2 starts at 8 + 2 * 56 = 120. Entries not yet measured count with their
    // estimates.
    int top = kSpacing;
    for (int i = 0; i < index; ++i) top += heights_[i] + kSpacing;
    verticalScrollBar()->setValue(top);
    layoutEntries();
}

void ResultList::layoutEntries() {
    // Setting the range or placing widgets can call back into this method; the flag stops such
    // nested runs.
    if (laying_) return;
    laying_ = true;
    const int width = columnWidth();
    if (width != measuredWidth_) {
        // A new width: what was measured is measured again when next in view.
        measuredWidth_ = width;
        for (auto it = built_.cbegin(); it != built_.cend(); ++it) measured_[it.key()] = false;
    }
    const int viewHeight = viewport()->height();
    const int overscan = viewHeight / 2;
    QScrollBar* bar = verticalScrollBar();
    int offset = bar->value();
    // Build and measure what the view shows; a measured entry above the view moves the view.
    for (int pass = 0; pass < 4; ++pass) {
        bool changed = false;
        int top = kSpacing;
        for (int i = 0; i < entries_.size(); ++i) {
            const int bottom = top + heights_[i];
            // Building reaches half a view height beyond both edges, so a short scroll meets
            // finished entries.
            const bool inView = bottom >= offset - overscan && top <= offset + viewHeight + overscan;
            if (inView && !measured_[i]) {
                // A reference into the hash: the widget assigned below is stored at once under
                // this index.
                QWidget*& widget = built_[i];
                if (!widget) {
                    widget = entries_[i].build(viewport());
                    if (widget->parentWidget() != viewport()) widget->setParent(viewport());
                }
                const int h = measure(widget, width);
                if (h != heights_[i]) {
                    // Only an entry wholly above the view shifts the offset. One estimated at 48
                    // and measured at 80 adds 32, so the visible text does not jump.
                    if (bottom <= offset) offset += h - heights_[i];
                    heights_[i] = h;
                    changed = true;
                }
                measured_[i] = true;
            }
            top += heights_[i] + kSpacing;
            // After a change the pass runs on to the end, and another pass checks the view against
            // the new heights. Entries already measured are skipped there.
            if (top > offset + viewHeight + overscan && !changed) break;
        }
        if (!changed) break;
    }
    const int total = int(contentHeight());
    // The range is set before the value, which the bar would otherwise clamp to the old range. The
    // offset is then read back, since it may have been clamped to the new one.
    bar->setRange(0, std::max(0, total - viewHeight));
    bar->setPageStep(viewHeight);
    if (bar->value() != offset) {
        const QSignalBlocker quiet(bar);
        bar->setValue(offset);
    }
    offset = bar->value();
    int top = kSpacing;
    for (int i = 0; i < entries_.size(); ++i) {
        // value() returns null for an unbuilt entry, where the index operator would insert one.
        if (QWidget* widget = built_.value(i)) {
            // Widgets stay shown up to a full view height away, wider than the band that builds
            // them.
            const bool near = top + heights_[i] >= offset - viewHeight && top <= offset + 2 * viewHeight;
            if (near) {
                widget->setGeometry(kMargin, top - offset, width, heights_[i]);
                widget->show();
            } else {
                widget->hide();
            }
        }
        top += heights_[i] + kSpacing;
    }
    laying_ = false;
}

void ResultList::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    layoutEntries();
}

void ResultList::showEvent(QShowEvent* e) {
    QAbstractScrollArea::showEvent(e);
    layoutEntries();
}

bool ResultList::viewportEvent(QEvent* e) {
    // An entry whose content changed asks for a new size: the built ones are measured again.
    if (e->type() == QEvent::LayoutRequest) {
        // The request does not say which widget changed, so all built ones are marked; those
        // outside the building band wait until they come into it.
        for (auto it = built_.cbegin(); it != built_.cend(); ++it) measured_[it.key()] = false;
        layoutEntries();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(e);
}

void ResultList::scrollContentsBy(int, int) {
    layoutEntries();
}

}  // namespace norvex
