#include "features/mushaf/presentation/page_area_taps.h"

#include "core/ui/pager/pager_view.h"
#include "features/mushaf/presentation/widgets/page/page_gestures.h"

#include <QApplication>
#include <QLineF>
#include <QMouseEvent>

namespace norvex {

PageAreaTaps::PageAreaTaps(QWidget* area, std::function<void()> onTap, QObject* parent)
    : QObject(parent), area_(area), onTap_(std::move(onTap)) {
    // A press nothing took climbs from the widget under the pointer to its ancestors; the
    // application's filter sees it arrive at each, so it sees it reach the pager or the area.
    qApp->installEventFilter(this);
}

PageAreaTaps::~PageAreaTaps() {
    qApp->removeEventFilter(this);
}

bool PageAreaTaps::bare(QObject* watched) const {
    if (!area_ || !watched) return false;
    if (watched == area_) return true;
    return qobject_cast<PagerView*>(watched) && area_->isAncestorOf(static_cast<QWidget*>(watched));
}

bool PageAreaTaps::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    if (type == QEvent::MouseButtonPress) {
        // The press reaches the widget under the pointer first and climbs only while nothing
        // takes it: it is bare when the last widget it reaches is the area or the pager.
        pressedAt_.reset();
        pressedOn_ = nullptr;
        if (bare(watched)) {
            pressedOn_ = watched;
            pressedAt_ = mouse->globalPosition();
            held_.start();
        }
        return false;
    }
    // The release goes to the widget that took the press.
    if (!pressedAt_ || watched != pressedOn_) return false;
    const bool still = QLineF(*pressedAt_, mouse->globalPosition()).length() <= PageGestures::kSlop;
    const bool quick = held_.elapsed() < PageGestures::kLongPressMs;
    pressedAt_.reset();
    pressedOn_ = nullptr;
    if (still && quick && onTap_) onTap_();
    return false;
}

}  // namespace norvex
