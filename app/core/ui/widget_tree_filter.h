#pragma once

// An event filter that sees a whole widget tree: installed on its root and every widget below
// it, and on each widget added under one of them later.

class QEvent;
class QObject;

namespace norvex {

// Installs `filter` on `root` and on every widget below it.
void filterWidgetTree(QObject* root, QObject* filter);

// For `filter`'s eventFilter: a widget added under one it watches is watched too, with the
// widgets below it.
void followAddedWidget(QObject* filter, QEvent* event);

}  // namespace norvex
