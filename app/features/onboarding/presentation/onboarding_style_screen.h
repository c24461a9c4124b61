#pragma once

// The second step: the interface style, its light mode and the elderly mode, each written the
// moment it is chosen; the whole interface takes the new look at once.

#include "core/settings/app_settings.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/segmented_choice.h"
#include "features/onboarding/presentation/onboarding_step_screen.h"
#include "features/settings/presentation/style_pickers.h"

#include <QPointer>

namespace norvex {

// The four segments of the mode card, in order; `system` is shown as `light`.
inline constexpr std::array<ModeSetting, 4> kModeSegments{ModeSetting::light, ModeSetting::white, ModeSetting::night,
                                                          ModeSetting::black};
int modeSegmentOf(ModeSetting mode);

class OnboardingStyleScreen : public OnboardingStepScreen {
    Q_OBJECT
public:
    explicit OnboardingStyleScreen(ProviderContainer& container, QWidget* parent = nullptr);

    InterfaceStylePicker* picker() const { return picker_; }
    SegmentedChoice* modeChoice() const { return mode_; }
    KitSwitch* elderlySwitch() const { return elderly_; }

protected:
    OnboardingFrameFields buildFields() override;
    // The picker lives across builds, so a new choice's border animates in place.
    void keepViews() override;

private:
    QPointer<InterfaceStylePicker> picker_;
    QPointer<SegmentedChoice> mode_;
    QPointer<KitSwitch> elderly_;
};

}  // namespace norvex
