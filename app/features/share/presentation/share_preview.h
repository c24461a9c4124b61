#pragma once

// The share-image preview of a run of verses. The reader opens it for a whole surah; until the
// preview screen is built the call only notes itself in the debug log.

#include "core/quran/verse_key.h"
#include "core/ui/norvex_tokens.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace norvex {

// Pushes the preview of `verses` (in order) drawn in the look of `tokens`.
void showSharePreviewScreen(QWidget* context, const QList<VerseKey>& verses, const std::optional<NorvexTokens>& tokens);

}  // namespace norvex
