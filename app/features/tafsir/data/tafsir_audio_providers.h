#pragma once

// The commentary audio clips of a verse. Until the commentary feature reads its audio indexes a
// verse has none, so the reader offers no "Listen to the tafsir".

#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "features/audio/domain/verse_audio_index.h"

#include <QFuture>
#include <QList>

#include <memory>
#include <utility>

namespace norvex {

// One clip of a verse: the index it comes from and the clip in it.
using TafsirAudioClip = std::pair<std::shared_ptr<const VerseAudioIndex>, VerseAudioClip>;

// The clips of a Hafs verse; the first one is the one offered.
inline const Family<QFuture<QList<TafsirAudioClip>>, VerseKey> tafsirAudioForVerseProvider{
    "tafsirAudioForVerseProvider",
    [](Ref&, const VerseKey&) { return QtFuture::makeReadyFuture(QList<TafsirAudioClip>()); }};

}  // namespace norvex
