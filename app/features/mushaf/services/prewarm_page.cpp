#include "features/mushaf/services/prewarm_page.h"

namespace norvex {

QFuture<void> prewarmPage(ProviderContainer&, MushafEdition, qint64) {
    return QtFuture::makeReadyFuture();
}

}  // namespace norvex
