#pragma once

// The room kept free at the bottom of the content for a bar floating over it (the global player
// bar). Qt Widgets has no media padding: the root publishes the inset on itself, and views that
// keep their last content above it (the look scaffold) follow it.

#include <QObject>
#include <QWidget>

#include <functional>

namespace norvex {

// `host` and everything below it keep `inset` pixels free at their bottom; followers below
// `host` are told of a change.
void setBottomContentInset(QWidget* host, int inset);

// The inset in force at `widget`: that of its nearest ancestor (the widget included) that
// carries one; 0 when none does.
int bottomContentInset(const QWidget* widget);

// Calls `changed` whenever the inset published on an ancestor of `view` changes; lives as long
// as `view`.
void followBottomContentInset(QWidget* view, std::function<void()> changed);

// The inset that keeps content clear of `bar` standing `below` pixels above the bottom: at least
// `minimum`, more when the bar is taller than the room that leaves (a title on two lines, the
// elderly look).
int insetClearOf(const QWidget* bar, int below, int minimum);

}  // namespace norvex
