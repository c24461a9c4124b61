#pragma once

// The share-video screen of a run of verses. Until the video maker is built the call only notes
// itself in the debug log.

#include "core/quran/verse_key.h"

#include <QList>
#include <QWidget>

namespace norvex {

void showShareVideoScreen(QWidget* context, const QList<VerseKey>& verses);

}  // namespace norvex
