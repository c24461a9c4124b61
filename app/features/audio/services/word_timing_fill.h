#pragma once

// Start-up's fill of the word-timing packs: a reciter whose surahs are kept on this device gets
// its pack before the player first asks for it, so word highlighting works offline.

#include "features/audio/domain/word_timing_packs.h"

#include <QFuture>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>

namespace norvex {

// For each of `reciterIds` in order whose pack is missing and for whom `hasDownloadedSurah`
// says yes, `ensure`s the pack, one after the other, each waited for; failures are ignored.
// Continuations run with `context`; the fill stops when it is gone.
QFuture<void> fillWordTimingPacks(std::shared_ptr<const WordTimingPacks> packs, QList<qint64> reciterIds,
                                  std::function<bool(qint64)> hasDownloadedSurah, QObject* context);

}  // namespace norvex
