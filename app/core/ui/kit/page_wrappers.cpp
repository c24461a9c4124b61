/*
 * Lays a child out edge to edge, and in the swipe variant also watches the mouse and touch events
 * of the child's widgets. A press records where it began, and the first move past the drag
 * distance decides once whether it was a sideways swipe; a release ends the tracking.
 */
#include "core/ui/kit/page_wrappers.h"

#include "core/router/navigation_observers.h"
#include "core/ui/widget_tree_filter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QVBoxLayout>

#include <cmath>

namespace norvex {

PassThroughWrapper::PassThroughWrapper(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child_) layout->addWidget(child_);
}

DismissKeyboardOnSwipe::DismissKeyboardOnSwipe(QWidget* child, QWidget* parent) : PassThroughWrapper(child, parent) {
    if (child) filterWidgetTree(child, this);
}

bool DismissKeyboardOnSwipe::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ChildAdded:
            // Widgets can join the child after construction; without this step, swipes starting on
            // them could go unseen.
            followAddedWidget(this, event);
            break;
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) {
                pressAt_ = e->globalPosition();
                pressed_ = true;
                fired_ = false;
            }
            break;
        }
        case QEvent::TouchBegin: {
            auto* e = static_cast<QTouchEvent*>(event);
            // Only the first touch point is followed, here and in the updates.
            if (!e->points().isEmpty()) {
                pressAt_ = e->points().first().globalPosition();
                pressed_ = true;
                fired_ = false;
            }
            break;
        }
        case QEvent::MouseMove:
        case QEvent::TouchUpdate: {
            // Skips moves with no press behind them, such as hovering, and the rest of a drag that
            // has already been judged.
            if (!pressed_ || fired_) break;
            QPointF at;
            if (event->type() == QEvent::MouseMove) {
                at = static_cast<QMouseEvent*>(event)->globalPosition();
            } else {
                auto* e = static_cast<QTouchEvent*>(event);
                if (e->points().isEmpty()) break;
                at = e->points().first().globalPosition();
            }
            const QPointF d = at - pressAt_;
            // A drag begins past the platform's drag distance; only a mostly sideways one is a swipe.
            if (d.manhattanLength() >= QApplication::startDragDistance()) {
                // Set whichever way the drag went, so one that starts vertical cannot turn into a
                // swipe later. With a drag distance of 10, a move of (8, 3) dismisses the
                // keyboard, while (3, 8) or an even (5, 5) just uses up the press.
                fired_ = true;
                if (std::abs(d.x()) > std::abs(d.y())) dismissKeyboard();
            }
            break;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            pressed_ = false;
            break;
        default:
            break;
    }
    // The base filter returns false, so the child receives every event.
    return PassThroughWrapper::eventFilter(watched, event);
}

}  // namespace norvex
