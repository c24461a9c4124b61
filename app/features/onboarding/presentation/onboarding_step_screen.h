#pragma once

// What every first-run step screen shares: it builds its frame (and the body in it) from the
// providers when first shown, and builds it again when the interface language or look changes,
// so every text, colour and size follows the settings at once. A step keeps no state of its own.

#include "core/providers/provider_container.h"
#include "core/router/route_enums.h"
#include "features/onboarding/presentation/onboarding_frame.h"

#include <QWidget>

namespace norvex {

class OnboardingStepScreen : public QWidget {
    Q_OBJECT
public:
    OnboardingStepScreen(ProviderContainer& container, OnboardingStep step, QWidget* parent = nullptr);

    OnboardingStep step() const { return step_; }
    // The frame in force; none before the first show.
    OnboardingFrame* frame() const { return frame_; }
    int builds() const { return builds_; }

protected:
    // The frame's fields with a new body, built in the language and look in force.
    virtual OnboardingFrameFields build() = 0;
    // Called before the old frame goes: views kept across builds leave it here.
    virtual void keepViews() {}

    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

    ProviderContainer& container_;

private:
    void rebuild();
    void scheduleRebuild();

    OnboardingStep step_;
    OnboardingFrame* frame_ = nullptr;
    Subscription look_;
    bool dirty_ = true;
    bool scheduled_ = false;
    int builds_ = 0;
};

// A card of the steps' bodies: the look's surface with its radius and edge.
class OnboardingCard : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingCard(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace norvex
