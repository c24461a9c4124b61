#pragma once

// Which widget shows a route's screen: features register a builder under the screen's name;
// a screen nobody registered yet is shown by the placeholder.

#include "core/router/app_router.h"

#include <QWidget>

#include <functional>

namespace norvex {

class ProviderContainer;

// A screen that takes new arguments in place when a navigation keeps its identity.
class RoutedScreen {
public:
    virtual ~RoutedScreen() = default;
    virtual void setMatch(const RouteMatch& match) = 0;
};

using ScreenBuilder = std::function<QWidget*(const RouteMatch& match, ProviderContainer& container)>;

namespace ScreenRegistry {
void add(const QString& screen, ScreenBuilder builder);
bool has(const QString& screen);
// The registered screen, else the placeholder.
QWidget* build(const RouteMatch& match, ProviderContainer& container);
}  // namespace ScreenRegistry

}  // namespace norvex
