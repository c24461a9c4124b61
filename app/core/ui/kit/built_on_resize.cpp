#include "core/ui/kit/built_on_resize.h"

#include <QWidget>

namespace norvex {

namespace {

void enableUpdates(QWidget* widget) {
    // A widget whose updates were turned off on purpose keeps them off, with all below it.
    if (widget->testAttribute(Qt::WA_ForceUpdatesDisabled)) return;
    widget->setAttribute(Qt::WA_UpdatesDisabled, false);
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow()) enableUpdates(child);
}

}  // namespace

void adoptParentUpdates(QWidget* child) {
    QWidget* parent = child ? child->parentWidget() : nullptr;
    if (!parent || parent->updatesEnabled() || parent->testAttribute(Qt::WA_ForceUpdatesDisabled)) return;
    // Off only for the event: the parent's own parent paints (or the parent is the window).
    const QWidget* above = parent->isWindow() ? nullptr : parent->parentWidget();
    if (above && !above->updatesEnabled()) return;
    enableUpdates(child);
}

}  // namespace norvex
