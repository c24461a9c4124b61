#pragma once

// Runs a function once the frame being drawn now has been drawn. A stand-in for the frame
// scheduler of the page view: the posted paint requests of the window are delivered before a
// zero-length timer fires, so the function runs after them.

#include <QObject>
#include <QTimer>

#include <utility>

namespace norvex {

template <typename F>
void afterFrame(QObject* context, F fn) {
    QTimer::singleShot(0, context, std::move(fn));
}

}  // namespace norvex
