/*
 * Keeps a list of widgets stacked over a window's content. Each addition is placed, shown and then
 * raised in level order, and an event filter on the host repeats the placing on resize and the
 * raising when the host's children change.
 */
#include "core/ui/kit/overlay_layer.h"

#include <QEvent>

namespace norvex {

OverlayLayer::OverlayLayer(QWidget* host) : QObject(host), host_(host) {
    setObjectName(QStringLiteral("norvexOverlayLayer"));
    host->installEventFilter(this);
}

OverlayLayer* OverlayLayer::of(QWidget* context) {
    QWidget* host = context->window();
    // The layer is a direct child of its host, found again by its object name; that is what keeps
    // it to one per window.
    if (auto* layer = host->findChild<OverlayLayer*>(QStringLiteral("norvexOverlayLayer"), Qt::FindDirectChildrenOnly))
        return layer;
    return new OverlayLayer(host);
}

void OverlayLayer::add(QWidget* entry, std::function<QRect(QSize)> place, OverlayLevel level) {
    entry->setParent(host_);
    entries_.append({entry, std::move(place), level});
    // The QPointer is already null when destroyed is emitted, so clearing out null entries removes
    // the right one.
    connect(entry, &QObject::destroyed, this,
            [this] { entries_.removeIf([](const Entry& e) { return e.widget.isNull(); }); });
    relayout();
    entry->show();
    restack();
}

void OverlayLayer::restack() {
    // Each raise() puts a widget on top, so the last one raised wins. Added as modal A, persistent
    // B, modal C, they are raised B, A, C.
    for (OverlayLevel level : {OverlayLevel::persistent, OverlayLevel::modal})
        for (const Entry& e : entries_)
            if (e.level == level && e.widget && e.widget->isVisible()) e.widget->raise();
}

void OverlayLayer::relayout() {
    entries_.removeIf([](const Entry& e) { return e.widget.isNull(); });
    for (const Entry& e : entries_)
        e.widget->setGeometry(e.place ? e.place(host_->size()) : QRect(QPoint(0, 0), host_->size()));
}

QList<QWidget*> OverlayLayer::entries() const {
    return entries(OverlayLevel::persistent) + entries(OverlayLevel::modal);
}

QList<QWidget*> OverlayLayer::entries(OverlayLevel level) const {
    QList<QWidget*> list;
    for (const Entry& e : entries_)
        if (e.level == level && e.widget) list.append(e.widget);
    return list;
}

bool OverlayLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_) {
        if (event->type() == QEvent::Resize) relayout();
        // Content added to the window later must not cover the overlay.
        if (event->type() == QEvent::ChildPolished || event->type() == QEvent::ZOrderChange) restack();
    }
    // The layer only watches; the host still handles its events.
    return false;
}

}  // namespace norvex
