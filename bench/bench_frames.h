#pragma once

// What the frame benchmarks share: the shipped styles, waiting for a future by turning the event
// loop, and the check that widgets can be made.

#include "core/assets/asset_bundle.h"
#include "core/theme/theme_registry.h"

#include <QApplication>
#include <QFuture>

#include <benchmark/benchmark.h>

namespace norvex::bench {

inline bool haveWidgets(benchmark::State& state) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return true;
    state.SkipWithError("needs a QApplication");
    return false;
}

template <typename T>
T turnUntil(const QFuture<T>& future) {
    while (!future.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return future.result();
}

inline const ThemeRegistry& shippedStyles() {
    static const ThemeRegistry r = loadThemeRegistrySync(AssetBundle::forApplication());
    return r;
}

}  // namespace norvex::bench
