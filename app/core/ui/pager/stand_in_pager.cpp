/*
 * Keeps a sliding window of item widgets around a fractional page and reports that page through
 * its own position object. Setting the page clamps it, then drops and builds items for the new
 * window, lays them out, and only then announces the change. A resize or a change of layout
 * direction only lays out the existing items again, since neither alters which items are needed.
 */
#include "core/ui/pager/stand_in_pager.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace norvex {

StandInPagerPosition::StandInPagerPosition(StandInPager* pager) : pager_(pager) {}

bool StandInPagerPosition::hasPosition() const {
    // Size alone is not enough: a QWidget reports a default non-zero size before anyone sizes it,
    // so WA_Resized has to be set too.
    return pager_->width() > 0 && pager_->height() > 0 && pager_->testAttribute(Qt::WA_Resized);
}

std::optional<double> StandInPagerPosition::page() const {
    if (!hasPosition()) return std::nullopt;
    return pager_->page();
}

bool StandInPagerPosition::isScrolling() const {
    return pager_->scrolling();
}

StandInPager::StandInPager(int itemCount, ItemFactory factory, QWidget* parent, IsSpread isSpread)
    : QWidget(parent),
      itemCount_(std::max(0, itemCount)),
      factory_(std::move(factory)),
      isSpread_(std::move(isSpread)),
      position_(this) {
    // The factory already runs here; position_ is the last member initialised, so the pointer
    // handed to it is to a constructed object.
    sync();
}

StandInPager* StandInPager::of(PagerPosition* position) {
    const auto* own = qobject_cast<StandInPagerPosition*>(position);
    return own ? own->pager() : nullptr;
}

bool StandInPager::isSpread(int index) const {
    return index >= 0 && index < itemCount_ && isSpread_ && isSpread_(index);
}

StandInPager::IsSpread StandInPager::spreadTest() {
    return [pager = QPointer<StandInPager>(this)](int index) { return pager && pager->isSpread(index); };
}

namespace {

class FacingPages final : public QWidget {
public:
    FacingPages(QWidget* right, QWidget* left) : right_(right), left_(left) {
        right_->setParent(this);
        left_->setParent(this);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        // For an odd width the right page takes the spare pixel: 101 splits into 50 and 51.
        const int half = width() / 2;
        left_->setGeometry(0, 0, half, height());
        right_->setGeometry(half, 0, width() - half, height());
    }

private:
    QWidget* right_;
    QWidget* left_;
};

}  // namespace

QWidget* StandInPager::facingPages(QWidget* right, QWidget* left) {
    return new FacingPages(right, left);
}

void StandInPager::setPage(double page) {
    // With 5 items, 9 becomes 4. The inner max keeps the upper bound at 0 for an empty pager, as
    // std::clamp needs low <= high.
    page_ = std::clamp(page, 0.0, std::max(0.0, double(itemCount_ - 1)));
    sync();
    Q_EMIT position_.changed();
}

void StandInPager::setScrolling(bool scrolling) {
    if (scrolling_ == scrolling) return;
    scrolling_ = scrolling;
    Q_EMIT position_.changed();
}

void StandInPager::sync() {
    // Page 2 gives items 1 to 3, page 2.5 gives 1 to 4. Without items last is -1 and nothing is
    // built.
    const int first = std::max(0, int(std::floor(page_)) - 1);
    const int last = std::min(itemCount_ - 1, int(std::ceil(page_)) + 1);
    for (auto it = items_.begin(); it != items_.end();) {
        // A null QPointer means the item was destroyed elsewhere; dropping its entry lets the loop
        // below build it anew.
        if (it.key() < first || it.key() > last || !it.value()) {
            if (QWidget* gone = it.value()) gone->deleteLater();
            it = items_.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = first; i <= last; ++i) {
        if (items_.contains(i) || !factory_) continue;
        QWidget* item = factory_(i, &position_);
        if (!item) continue;
        item->setParent(this);
        items_.insert(i, item);
        // setParent() hides a widget, so it has to be shown again.
        item->show();
    }
    place();
}

void StandInPager::place() {
    const int w = width();
    for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
        if (!it.value()) continue;
        // At page 1.25 and width 400, item 1 sits at -100 and item 2 at 300; right to left they
        // sit at 100 and -300.
        const double x = it.key() - page_;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        it.value()->setGeometry(int(std::lround((rtl ? -x : x) * w)), 0, w, height());
        // Ascending index order: each item is drawn over the ones before it.
        it.value()->raise();
    }
}

void StandInPager::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
    Q_EMIT position_.changed();
}

void StandInPager::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) place();
}

}  // namespace norvex
