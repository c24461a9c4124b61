#pragma once

// The sheet of the verses similar to one verse. Until the similar-passages view is built the call
// only notes itself in the debug log.

#include <QWidget>

namespace norvex {

void showSimilarVersesSheet(QWidget* context, qint64 surah, qint64 ayah);

}  // namespace norvex
