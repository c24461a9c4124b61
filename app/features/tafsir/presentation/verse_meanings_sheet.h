#pragma once

// The word-meanings sheet of a list of verses. Until the word-meanings view is built the call
// only notes itself in the debug log.

#include "core/quran/verse_key.h"

#include <QList>
#include <QWidget>

namespace norvex {

// The sheet for `verses` (Hafs numbering, in order).
void showVerseMeaningsSheet(QWidget* context, const QList<VerseKey>& verses);

}  // namespace norvex
