#include "features/audio/services/audio_services.h"

namespace norvex {

QString BackgroundRecitations::title;

void initialiseAudioEngine() {}

QFuture<void> warmReciterHost(ProviderContainer&) {
    return QtFuture::makeReadyFuture();
}

}  // namespace norvex
