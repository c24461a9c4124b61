#include "core/async/background_release.h"

#include "core/async/background_pool.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace norvex::detail {

void releaseOnBackgroundPool(std::function<void()> drop) {
    // Once the application object goes, the pool has been waited for: nothing more is queued.
    if (!QCoreApplication::instance() || QCoreApplication::closingDown()) {
        drop();
        return;
    }
    // Moved, not copied: the pool's copy must hold the last reference.
    backgroundPool()->start(std::move(drop));
}

}  // namespace norvex::detail
