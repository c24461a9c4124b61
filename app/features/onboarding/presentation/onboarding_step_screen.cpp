/*
 * Builds a step's frame anew whenever something it was drawn from changes, and paints the rounded
 * card on which step bodies place their content. The constructor follows five settings bundled
 * into one comparable value. A change there, or a change of the application palette, ends in
 * requestRebuild(); build() then asks the derived step for fresh fields and wraps them in a new
 * frame.
 */
#include "features/onboarding/presentation/onboarding_step_screen.h"

#include "core/settings/settings_controller.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/theme.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace norvex {

namespace {
// What a step's frame is drawn from besides the language: any change builds it again.
struct StepLookChoice {
    InterfaceStyle style;
    ModeSetting mode;
    bool elderly;
    bool forceReduceMotion;
    UiFont font;
    bool operator==(const StepLookChoice&) const = default;
};
}  // namespace

OnboardingStepScreen::OnboardingStepScreen(ProviderContainer& container, OnboardingStep step, QWidget* parent)
    : RoutedPage(container, parent), step_(step) {
    setObjectName(QStringLiteral("onboarding-") + toName(step));
    look_ = container_.listenSelected(
        settingsProvider,
        [](const SettingsController& c) {
            const AppSettings& s = c.state();
            return StepLookChoice{s.interfaceStyle, s.mode, s.elderlyMode, s.forceReduceMotion, s.uiFont};
        },
        this, std::function<void(const StepLookChoice&)>([this](const StepLookChoice&) { requestRebuild(); }));
}

void OnboardingStepScreen::changeEvent(QEvent* e) {
    RoutedPage::changeEvent(e);
    if (e->type() == QEvent::ApplicationPaletteChange) requestRebuild();
}

QWidget* OnboardingStepScreen::build() {
    return new OnboardingFrame(container_, buildFields(), this);
}

OnboardingCard::OnboardingCard(QWidget* parent) : QWidget(parent) {}

void OnboardingCard::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const UiLook look = UiLook::of(t);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A radius set by the theme's card wins as it is; the look's own radius is used only without
    // one, and then never below 8, so a look radius of 4 gives 8 and one of 14 stays 14.
    const double r = t.card.radius.value_or(std::max(8.0, look.radius));
    const Side edge = t.card.edge.value_or(Side{look.border, 1});
    // A stroke is centred on its path, so the path is pulled in by half the edge's width;
    // otherwise the outer half would be clipped at the widget's border.
    const double inset = edge.width / 2;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), r, r);
    p.fillPath(path, t.card.colour.value_or(look.paper));
    p.setPen(QPen(edge.colour, edge.width));
    p.drawPath(path);
}

}  // namespace norvex
