#pragma once

// The shared objects of the audio sources: the clock of the recitation player, the HTTP client
// used for audio, the local surah store and the remembered host winners.

#include "core/async/clock.h"
#include "core/net/fallback_client.h"
#include "core/net/qt_http_client.h"
#include "core/providers/provider_container.h"
#include "features/audio/data/audio_files.h"
#include "features/audio/data/audio_hosts.h"
#include "features/mushaf/packs/pack_providers.h"

#include <memory>

namespace norvex {

// The time the player's races and listening sessions read; tests put a ManualClock in.
inline const Provider<Clock*> audioClockProvider{"audioClockProvider",
                                                 [](Ref&) -> Clock* { return &SystemClock::instance(); }};

// A FallbackClient over the default client: requests to the program's server that fail are
// repeated once on its secondary host; requests to recitation sources go out unchanged.
inline const Provider<std::shared_ptr<HttpClient>> audioHttpClientProvider{
    "audioHttpClientProvider", [](Ref& ref) {
        std::shared_ptr<HttpClient> client = std::make_shared<FallbackClient>(std::make_shared<QtHttpClient>());
        ref.onDispose([client] { client->close(); });
        return client;
    }};

inline const NotifierProvider<AudioFiles> audioFilesProvider{
    "audioFilesProvider", [](Ref& ref) { return std::make_shared<AudioFiles>(ref.watch(packRootProvider)); }};

inline const NotifierProvider<AudioHosts> audioHostsProvider{
    "audioHostsProvider", [](Ref& ref) {
        return std::make_shared<AudioHosts>(ref.watch(audioHttpClientProvider), *ref.watch(audioClockProvider));
    }};

}  // namespace norvex
