#pragma once

// What the plan screen asks beyond the plan providers: the store-review prompt it asks after a
// completion offer (the settings' review prompt; tests put a recorder in).

#include "core/providers/provider_container.h"
#include "features/settings/services/background_services.h"

#include <QFuture>

#include <functional>

namespace norvex {

using ReviewAsker = std::function<QFuture<bool>(ReviewPrompt::ReviewMoment)>;
inline const Provider<ReviewAsker> khatmaReviewPromptProvider{
    "khatmaReviewPromptProvider", [](Ref&) -> ReviewAsker { return &ReviewPrompt::maybeAsk; }};

}  // namespace norvex
