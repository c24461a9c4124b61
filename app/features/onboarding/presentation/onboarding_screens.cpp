/*
 * Fills the screen registry with one factory per first-run screen, keyed by the screen's name.
 * Each factory ignores the matched route, takes the provider container and returns a newly
 * allocated widget. Four screens are added without a check; the other four go through a loop that
 * passes over names already in the registry. The order of calls therefore matters: a real screen
 * for one of those four names has to be registered before this function runs, or the pending step
 * takes the name first.
 */
#include "features/onboarding/presentation/onboarding_screens.h"

#include "core/router/screen_registry.h"
#include "features/onboarding/presentation/edition_step.h"
#include "features/onboarding/presentation/onboarding_language_screen.h"
#include "features/onboarding/presentation/onboarding_pending_step.h"
#include "features/onboarding/presentation/onboarding_style_screen.h"
#include "features/onboarding/presentation/reciter_step.h"

namespace norvex {

void registerOnboardingScreens() {
    ScreenRegistry::add(QStringLiteral("OnboardingLanguageScreen"),
                        [](const RouteMatch&, ProviderContainer& c) { return new OnboardingLanguageScreen(c); });
    ScreenRegistry::add(QStringLiteral("OnboardingStyleScreen"),
                        [](const RouteMatch&, ProviderContainer& c) { return new OnboardingStyleScreen(c); });
    ScreenRegistry::add(QStringLiteral("OnboardingEditionScreen"),
                        [](const RouteMatch&, ProviderContainer& c) { return new OnboardingEditionScreen(c); });
    ScreenRegistry::add(QStringLiteral("OnboardingReciterScreen"),
                        [](const RouteMatch&, ProviderContainer& c) { return new OnboardingReciterScreen(c); });
    const std::array<std::pair<OnboardingStep, const char*>, 4> later{
        {{OnboardingStep::page, "OnboardingPageScreen"},
         {OnboardingStep::pageTurn, "OnboardingPageTurnScreen"},
         {OnboardingStep::prayer, "OnboardingPrayerScreen"},
         {OnboardingStep::tasmee, "OnboardingTasmeeScreen"}}};
    for (const auto& [step, name] : later) {
        const QString screen = QString::fromLatin1(name);
        if (ScreenRegistry::has(screen)) continue;
        // The step is copied into the lambda, because the factory is called long after the loop
        // variable and the local array are gone.
        ScreenRegistry::add(screen, [step = step](const RouteMatch&, ProviderContainer& c) {
            return new OnboardingPendingStep(c, step);
        });
    }
}

}  // namespace norvex
