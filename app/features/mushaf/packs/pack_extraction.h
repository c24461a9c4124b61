#pragma once

// Extraction of one downloaded pack into a folder, by format. Plain data in, nothing out: it
// runs on a worker thread, and a failure comes back to the caller as the same exception.
//
// An archive is outside input, so its extraction is bounded: the bytes written in all (the
// sum over every file) and the number of entries read stop at `ExtractionLimits`, checked
// while the entries stream, before anything is written past them; such an archive fails with
// ArchiveError. Two entries that would write one file with different content fail the same
// way (a second "manifest.json" would otherwise replace the one the checks used).
//
// A book or commentary pack is the SQLite file itself, copied as "book.db"; it is kept only when
// it opens as a database with the tables its reader needs, else it fails as a damaged download.

#include "features/mushaf/packs/pack_format.h"

#include <QString>

namespace norvex {

// The most one streamed model file may hold once decompressed.
inline constexpr qint64 kMaxStreamedEntryBytes = 1024LL * 1024 * 1024;
inline constexpr qint64 kStreamBufferBytes = 1024 * 1024;

// Whatever a pack declares, it never writes more than this, nor reads more entries.
inline constexpr qint64 kMaxPackBytes = 4LL * 1024 * 1024 * 1024;
inline constexpr int kMaxPackEntries = 20000;
// A pack's files take at most this many times the size of its download (the packs store
// compressed drawings and images, so they are about the download's size).
inline constexpr qint64 kPackSizeFactor = 4;

struct ExtractionLimits {
    qint64 maxTotalBytes = kMaxPackBytes;
    int maxEntries = kMaxPackEntries;

    bool operator==(const ExtractionLimits&) const = default;
};

// The limits of a pack whose size is `declaredBytes` (its spec's size; 0 when unknown, then the
// download's own size counts).
ExtractionLimits extractionLimitsFor(qint64 declaredBytes, qint64 downloadBytes);

void extractPack(const QString& downloadedFile, const QString& packDirectory, PackFormat format,
                 const ExtractionLimits& limits = {});

}  // namespace norvex
