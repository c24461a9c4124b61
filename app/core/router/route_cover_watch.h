#pragma once

// A screen's watch on its own route in the shared cover observer: whether a full route is pushed
// over it. The screen's route is found in the router's stack (the entry whose widget is the screen
// or holds it); attaching again after the route changed moves the watch, and the watch ends with
// this object.

#include <QWidget>

#include <functional>

namespace norvex {

class AppRouter;

class RouteCoverWatch {
public:
    explicit RouteCoverWatch(std::function<void(bool covered)> onChange) : onChange_(std::move(onChange)) {}
    ~RouteCoverWatch() { detach(); }
    RouteCoverWatch(const RouteCoverWatch&) = delete;
    RouteCoverWatch& operator=(const RouteCoverWatch&) = delete;

    // Watches the route that shows `screen`, unwatching the one watched before; nothing when the
    // screen is on no route yet.
    void attach(const AppRouter& router, const QWidget* screen);
    void detach();
    int routeId() const { return routeId_; }

private:
    std::function<void(bool)> onChange_;
    int routeId_ = 0;
};

}  // namespace norvex
