/*
 * Maps screen names to widget builders in one process-wide table. A match whose name has no
 * builder gets a placeholder, and adding a name again replaces its builder.
 */
#include "core/router/screen_registry.h"

#include "core/router/placeholder_screen.h"

#include <QHash>

namespace norvex {

namespace {
// Built on first call, so registration may happen during static initialization.
QHash<QString, ScreenBuilder>& builders() {
    static QHash<QString, ScreenBuilder> map;
    return map;
}
}  // namespace

void ScreenRegistry::add(const QString& screen, ScreenBuilder builder) {
    builders().insert(screen, std::move(builder));
}

bool ScreenRegistry::has(const QString& screen) {
    return builders().contains(screen);
}

QWidget* ScreenRegistry::build(const RouteMatch& match, ProviderContainer& container) {
    if (const auto it = builders().constFind(match.screen); it != builders().constEnd()) return (*it)(match, container);
    return new PlaceholderScreen(match, &container);
}

}  // namespace norvex
