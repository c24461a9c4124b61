#include "features/onboarding/presentation/onboarding_step_screen.h"

#include "core/settings/settings_controller.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/theme.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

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
    : QWidget(parent), container_(container), step_(step) {
    setObjectName(QStringLiteral("onboarding-") + toName(step));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    look_ = container_.listenSelected(
        settingsProvider,
        [](const SettingsController& c) {
            const AppSettings& s = c.state();
            return StepLookChoice{s.interfaceStyle, s.mode, s.elderlyMode, s.forceReduceMotion, s.uiFont};
        },
        this, std::function<void(const StepLookChoice&)>([this](const StepLookChoice&) { scheduleRebuild(); }));
}

void OnboardingStepScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Built here, inside the window, where the theme and the language are those in force.
    if (dirty_) rebuild();
}

void OnboardingStepScreen::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LayoutDirectionChange ||
        e->type() == QEvent::ApplicationPaletteChange)
        scheduleRebuild();
}

void OnboardingStepScreen::scheduleRebuild() {
    dirty_ = true;
    if (scheduled_ || !frame_) return;
    scheduled_ = true;
    // After the event that caused it: never inside the handler of a control being replaced.
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        if (dirty_ && isVisible()) rebuild();
    });
}

void OnboardingStepScreen::rebuild() {
    dirty_ = false;
    ++builds_;
    if (frame_) {
        keepViews();
        frame_->hide();
        frame_->deleteLater();
    }
    frame_ = new OnboardingFrame(container_, build(), this);
    layout()->addWidget(frame_);
    // Kit labels take their style when polished or moved; the body and the frame's scroll area
    // were filled before they hung in the window, so let every label read the theme it sits in.
    for (KitLabel* label : frame_->findChildren<KitLabel*>()) {
        QEvent moved(QEvent::ParentChange);
        QCoreApplication::sendEvent(label, &moved);
    }
}

OnboardingCard::OnboardingCard(QWidget* parent) : QWidget(parent) {}

void OnboardingCard::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const UiLook look = UiLook::of(t);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = t.card.radius.value_or(std::max(8.0, look.radius));
    const Side edge = t.card.edge.value_or(Side{look.border, 1});
    const double inset = edge.width / 2;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), r, r);
    p.fillPath(path, t.card.colour.value_or(look.paper));
    p.setPen(QPen(edge.colour, edge.width));
    p.drawPath(path);
}

}  // namespace norvex
