#pragma once

// The catch-up sheet of a plan that fell behind: its heading with the explanation, then the four
// ways to catch up; tapping one closes the sheet with it.

#include "features/khatma/services/khatma_service.h"

#include <QFuture>

#include <optional>

class QWidget;

namespace norvex {

class BottomSheet;

// Opens the sheet (keyed "khatma-catch-up-sheet") over the window of `context`; none when it was
// closed without a choice. `opened`, when given, receives the sheet.
QFuture<std::optional<RecoveryAction>> showCatchUpSheet(QWidget* context, BottomSheet** opened = nullptr);

}  // namespace norvex
