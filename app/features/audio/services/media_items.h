#pragma once

// The labels the player gives its sources in the desktop's media session.

#include "core/db/content/content_tables.h"
#include "core/platform/media_session.h"
#include "features/audio/domain/verse_audio_clip.h"

namespace norvex {

// "<reciter id>/<surah>", the surah's Arabic name, the reciter's Arabic name.
MediaItem recitationMediaItem(const ReciterRow& reciter, const SurahRow& surah);

// "clip/<kind>/<surah>/<verse>"; the clip's Arabic title, " – " and the surah's Arabic name,
// then the verse number unless the clip is a whole surah; the artist is the Arabic credit line
// of the clip's source with its separators written as dashes.
MediaItem clipMediaItem(const RecitationClip& clip, const SurahRow& surah, const QString& arabicCreditLine);

}  // namespace norvex
