#include "features/audio/services/audio_services.h"

#include "core/async/shared_future.h"
#include "features/audio/data/audio_providers.h"
#include "features/audio/data/reciter_providers.h"

#include <QDebug>

#include <clocale>

namespace norvex {

void initialiseAudioEngine() {
    // The Qt application has taken its locale from the environment by now; libmpv refuses to
    // start under any numeric locale but "C" (it reads and writes decimals with the C library).
    std::setlocale(LC_NUMERIC, "C");
}

QFuture<void> warmReciterHost(ProviderContainer& container) {
    try {
        AudioHosts& hosts = container.read(audioHostsProvider);
        const QFuture<std::optional<ReciterRow>> current = container.read(currentReciterProvider);
        return whenReady(current, &hosts,
                         [&hosts](const std::optional<ReciterRow>& reciter) {
                             QFuture<void> warmed = reciter ? hosts.warm(*reciter) : QtFuture::makeReadyFuture();
                             return warmed.then([] { return true; });
                         })
            .then([](bool) {})
            .onFailed([](const std::exception& error) {
                qDebug() << "audio hosts: the current reciter's host was not warmed:" << error.what();
            });
    } catch (const std::exception& error) {
        qDebug() << "audio hosts: the current reciter's host was not warmed:" << error.what();
        return QtFuture::makeReadyFuture();
    }
}

}  // namespace norvex
