#pragma once

// Reading a word-timing pack file: a gzip stream of UTF-8 JSON holding a header (format, slug,
// reciter, version, the audio folder the times were measured on) and, per surah, its verses with
// their words. Both the catalogue packs and the timing updates use this one format.

#include "features/audio/domain/timing_pack.h"

#include <QByteArray>

namespace norvex {

// The pack in `bytes`, the file exactly as downloaded (still compressed). A file that is not a
// gzip stream of a JSON object of format 1, or that expands beyond the archive layer's 64 MiB
// cap, fails with FormatError "not a timing pack"; a bad header with "timing pack header"; a
// bad surah key or value with "surah <key>"; a bad verse with "verse in <surah>" or "verse
// <ayah> in <surah>"; a bad word with "word in <surah>:<ayah>" or "word <word> in
// <surah>:<ayah>". Integers are integer tokens: 12.0 is not one.
TimingPack parseTimingPack(const QByteArray& bytes);

}  // namespace norvex
