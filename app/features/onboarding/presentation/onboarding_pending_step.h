#pragma once

// A later first-run step whose own screen is not in this build yet: the frame with the step's
// title and subtitle, an empty body and the default primary action, so the flow always goes on
// (the last one finishes with "Start reading"). A step's real screen, registered under the same
// screen name, takes its place.

#include "features/onboarding/presentation/onboarding_step_screen.h"

namespace norvex {

class OnboardingPendingStep : public OnboardingStepScreen {
    Q_OBJECT
public:
    OnboardingPendingStep(ProviderContainer& container, OnboardingStep step, QWidget* parent = nullptr);

protected:
    OnboardingFrameFields buildFields() override;
};

}  // namespace norvex
