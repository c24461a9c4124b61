/*
 * Fills the shared frame for a step from a fixed table of titles and optional subtitles, with a
 * body that stays empty except on the edition step. buildFields looks the texts up by step() and
 * picks their language each time it runs. It sets no primary action, so the frame's own next
 * applies.
 */
#include "features/onboarding/presentation/onboarding_pending_step.h"

#include "features/mushaf/presentation/widgets/edition_badge.h"
#include "features/onboarding/presentation/onboarding_texts.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace norvex {

namespace {
struct StepTexts {
    BilingualText title;
    std::optional<BilingualText> subtitle;
};

StepTexts pendingTextsOf(OnboardingStep step) {
    using namespace onboarding_texts;
    switch (step) {
        case OnboardingStep::page:
            return {pageTitle, changeAnytime};
        case OnboardingStep::pageTurn:
            return {pageTurnTitle, changeAnytime};
        case OnboardingStep::edition:
            return {editionTitle, changeAnytime};
        case OnboardingStep::reciter:
            return {reciterTitle, std::nullopt};
        case OnboardingStep::prayer:
            return {prayerTitle, prayerSubtitle};
        case OnboardingStep::tasmee:
            return {tasmeeTitle, std::nullopt};
        case OnboardingStep::language:
            return {languageTitle, std::nullopt};
        // Leaves the switch for the return below, which also serves a value outside the
        // enumerators. With no default case, a compiler can warn when a new step is left out.
        case OnboardingStep::style:
            break;
    }
    return {styleTitle, changeAnytime};
}
}  // namespace

OnboardingPendingStep::OnboardingPendingStep(ProviderContainer& container, OnboardingStep step, QWidget* parent)
    : OnboardingStepScreen(container, step, parent) {}

OnboardingFrameFields OnboardingPendingStep::buildFields() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const StepTexts texts = pendingTextsOf(step());
    OnboardingFrameFields fields{.step = step(), .title = l10n.pick(texts.title), .body = new QWidget};
    // Without a subtitle, as for reciter, the field stays unset rather than holding an empty text.
    if (texts.subtitle) fields.subtitle = l10n.pick(*texts.subtitle);
    // The edition step leads to the downloads centre while some edition's pages are missing,
    // before its edition cards are in this build.
    if (step() == OnboardingStep::edition) {
        auto* column = new QVBoxLayout(fields.body);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new DownloadAllButton(container()));
        column->addStretch(1);
    }
    return fields;
}

}  // namespace norvex
