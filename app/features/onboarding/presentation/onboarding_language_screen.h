#pragma once

// The first step: the interface language, written at once; every text follows immediately.

#include "features/onboarding/presentation/onboarding_step_screen.h"

namespace norvex {

class RadioTile;

class OnboardingLanguageScreen : public OnboardingStepScreen {
    Q_OBJECT
public:
    explicit OnboardingLanguageScreen(ProviderContainer& container, QWidget* parent = nullptr);

    // The options in the order shown: ar, en, system.
    QList<RadioTile*> options() const { return options_; }

protected:
    OnboardingFrameFields buildFields() override;

private:
    QList<RadioTile*> options_;
    Subscription language_;
};

}  // namespace norvex
