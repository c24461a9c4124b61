#pragma once

// The word-study sheet of one word of a Hafs verse. The reader opens it from a picked word; until
// the word study is built the call only notes itself in the debug log.

#include <QWidget>

#include <optional>

namespace norvex {

// The sheet for word `word` of the Hafs verse (surah, ayah); none: the verse as a whole.
void showWordStudySheet(QWidget* context, qint64 ayah, qint64 surah, std::optional<qint64> word);

}  // namespace norvex
