#pragma once

// What start-up needs of the recitation player's services: the audio engine, timing updates
// and word-timing packs, the recitation downloads' notification title and warming the current
// reciter's audio host.

#include "core/providers/provider_container.h"
#include "features/audio/data/timing_updates.h"
#include "features/audio/data/word_timing_pack_files.h"
#include "features/audio/domain/timing_providers.h"
#include "features/audio/services/background_recitations.h"

#include <QFuture>
#include <QHash>
#include <QString>

#include <memory>

namespace norvex {

// Makes the audio engine ready: run once the Qt application exists, before any player is made.
void initialiseAudioEngine();

// Races the audio servers of the current reciter's source host (`AudioHosts::warm`), once the
// current reciter is known; does nothing without one. Never fails: errors are logged and
// swallowed, and the program goes on with the default order.
QFuture<void> warmReciterHost(ProviderContainer& container);

}  // namespace norvex
