#pragma once

// What every first-run step screen shares: a routed page whose content is the step's frame (and
// the body in it), built again when the interface look changes too, not only the language. A step
// keeps no state of its own.

#include "core/providers/provider_container.h"
#include "core/router/route_enums.h"
#include "core/ui/kit/routed_page.h"
#include "features/onboarding/presentation/onboarding_frame.h"

#include <QWidget>

namespace norvex {

class OnboardingStepScreen : public RoutedPage {
    Q_OBJECT
public:
    OnboardingStepScreen(ProviderContainer& container, OnboardingStep step, QWidget* parent = nullptr);

    OnboardingStep step() const { return step_; }
    // The frame in force; none before the first show.
    OnboardingFrame* frame() const { return qobject_cast<OnboardingFrame*>(content()); }

protected:
    // The frame's fields with a new body, built in the language and look in force.
    virtual OnboardingFrameFields buildFields() = 0;

    QWidget* build() final;
    void changeEvent(QEvent* e) override;

private:
    OnboardingStep step_;
    Subscription look_;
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
