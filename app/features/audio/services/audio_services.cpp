#include "features/audio/services/audio_services.h"

#include <clocale>

namespace norvex {

QString BackgroundRecitations::title;

void initialiseAudioEngine() {
    // The Qt application has taken its locale from the environment by now; libmpv refuses to
    // start under any numeric locale but "C" (it reads and writes decimals with the C library).
    std::setlocale(LC_NUMERIC, "C");
}

QFuture<void> warmReciterHost(ProviderContainer&) {
    return QtFuture::makeReadyFuture();
}

}  // namespace norvex
