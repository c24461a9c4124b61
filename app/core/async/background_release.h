#pragma once

// Letting large data go off the UI thread.
//
// A page's drawing, geometry and bakes are thousands of allocations made on background threads.
// Freed on the UI thread, where the widget holding them is deleted, they cost a frame of a fast
// run of turns one to two milliseconds, and each free reaches into the arena of the thread that
// made it, which that thread may hold. Handed here, the last references go on the background
// pool instead.

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace norvex {

namespace detail {
// Runs `drop` on the background pool; at once where no pool should be started any more (the
// application object is going or gone).
void releaseOnBackgroundPool(std::function<void()> drop);
}  // namespace detail

// Takes the parts (moved in) and lets them go on a background thread. Only plain data may be
// handed over: nothing that belongs to a thread (objects with thread affinity, widgets).
template <typename... Parts>
void releaseInBackground(Parts&&... parts) {
    static_assert((!std::is_lvalue_reference_v<Parts> && ...), "parts are moved in");
    auto held = std::make_shared<std::tuple<std::decay_t<Parts>...>>(std::move(parts)...);
    detail::releaseOnBackgroundPool([held = std::move(held)]() mutable { held.reset(); });
}

}  // namespace norvex
