#pragma once

// The congratulation when a plan has just been completed, with the offer to use the same plan
// again, and the new plan that offer starts.

#include "core/providers/provider_container.h"
#include "features/khatma/domain/khatmah.h"

#include <QFuture>

class QWidget;

namespace norvex {

class ContentDialog;

// The dialog (keyed "khatma-complete-dialog"): true for "Use this plan again", false for Cancel
// or a dismissal.
QFuture<bool> showCompletionDialog(QWidget* context, ContentDialog** opened = nullptr);

// Starts `completed` again from today through the plan service. A failure shows "Couldn't create
// the khatma: " with its text while `view` is shown, else it is logged. Never fails.
QFuture<void> restartCompletedPlan(QWidget* view, ProviderContainer& container, const Khatmah& completed);

}  // namespace norvex
