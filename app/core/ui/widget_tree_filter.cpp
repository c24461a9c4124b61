/*
 * Installs one event filter throughout a widget tree by recursion, and extends it to subtrees
 * added later, provided the filter passes its events to the second function.
 */
#include "core/ui/widget_tree_filter.h"

#include <QChildEvent>
#include <QObject>

namespace norvex {

void filterWidgetTree(QObject* root, QObject* filter) {
    root->installEventFilter(filter);
    for (QObject* child : root->children())
        if (child->isWidgetType()) filterWidgetTree(child, filter);
}

void followAddedWidget(QObject* filter, QEvent* event) {
    if (event->type() != QEvent::ChildAdded) return;
    QObject* child = static_cast<QChildEvent*>(event)->child();
    if (child->isWidgetType()) filterWidgetTree(child, filter);
}

}  // namespace norvex
