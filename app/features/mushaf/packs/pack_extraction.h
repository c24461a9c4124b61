#pragma once

// Extraction of one downloaded pack into its folder, by format. Plain data in, nothing out: it
// runs on a worker thread, and a failure comes back to the caller as the same exception.

#include "features/mushaf/packs/pack_format.h"

#include <QString>

namespace norvex {

// The most one streamed model file may hold once decompressed.
inline constexpr qint64 kMaxStreamedEntryBytes = 1024LL * 1024 * 1024;
inline constexpr qint64 kStreamBufferBytes = 1024 * 1024;

void extractPack(const QString& downloadedFile, const QString& packDirectory, PackFormat format);

}  // namespace norvex
