#pragma once

// The reflection note sheet of one verse. Until the reflection journal's sheet is built the call
// only notes itself in the debug log.

#include <QWidget>

namespace norvex {

void showReflectionSheet(QWidget* context, qint64 surah, qint64 ayah);

}  // namespace norvex
