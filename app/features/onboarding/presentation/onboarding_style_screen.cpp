/*
 * Builds the style step's body as three stacked cards: the interface style picker, a choice of
 * four light modes and the elderly mode switch. The mode and elderly controls start from the
 * current settings and pass each change straight to the settings controller. Such a change makes
 * the base class build the frame again, so these two controls are new in each build, while the
 * picker is lifted out by keepViews() and placed into the next body.
 */
#include "features/onboarding/presentation/onboarding_style_screen.h"

#include "core/settings/settings_controller.h"
#include "core/ui/kit/accent_icon.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/segmented_choice.h"
#include "core/ui/theme.h"
#include "features/onboarding/presentation/onboarding_texts.h"
#include "features/settings/presentation/style_pickers.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace norvex {

namespace {

// The switch row: a press anywhere on it toggles the switch.
class SwitchRow : public QWidget {
public:
    // The switch is not owned through this pointer; it becomes a child of the row when the row's
    // layout takes it in, so the two are destroyed together.
    explicit SwitchRow(KitSwitch* toggle) : toggle_(toggle) { setCursor(Qt::PointingHandCursor); }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A press dragged off the row and released outside does nothing, as with an ordinary
        // button. Going through click() makes the switch emit its own toggled signal, so a press
        // on the row is saved by the same connection as a press on the switch.
        if (rect().contains(e->position().toPoint())) toggle_->click();
    }

private:
    KitSwitch* toggle_;
};

}  // namespace

int modeSegmentOf(ModeSetting mode) {
    for (int i = 0; i < int(kModeSegments.size()); ++i)
        if (kModeSegments[i] == mode) return i;
    return 0;  // system reads as light
}

OnboardingStyleScreen::OnboardingStyleScreen(ProviderContainer& container, QWidget* parent)
    : OnboardingStepScreen(container, OnboardingStep::style, parent) {}

// Detaches the picker from the old body, since a Qt parent deletes its children and the picker
// would go with it. A widget without a parent counts as a window of its own, hence the hide first.
void OnboardingStyleScreen::keepViews() {
    if (picker_) {
        picker_->hide();
        picker_->setParent(nullptr);
    }
}

OnboardingFrameFields OnboardingStyleScreen::buildFields() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const AppSettings& settings = container_.read(settingsProvider).state();

    auto* body = new QWidget;
    auto* cards = new QVBoxLayout(body);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(10);

    // 1. The interface style.
    auto* styleCard = new OnboardingCard;
    auto* styleColumn = new QVBoxLayout(styleCard);
    styleColumn->setContentsMargins(16, 12, 16, 12);
    // Made on the first build, then reused. The QPointer turns null by itself if the picker is
    // destroyed, and in that case a new one is made here.
    if (!picker_) picker_ = new InterfaceStylePicker(container_);
    styleColumn->addWidget(picker_);
    // Undoes the hide in keepViews(): a child hidden explicitly does not reappear merely because
    // its parent is shown.
    picker_->show();
    cards->addWidget(styleCard);

    // 2. The light mode.
    auto* modeCard = new OnboardingCard;
    modeCard->setObjectName(QStringLiteral("onboarding-mode-card"));
    auto* modeColumn = new QVBoxLayout(modeCard);
    modeColumn->setContentsMargins(16, 10, 16, 14);
    modeColumn->setSpacing(10);
    auto* modeLabel = new KitLabel(l10n.pick(onboarding_texts::mode), [](const Theme& t) {
        return t.text.titleSmall.withSize(16).withWeight(600).withColour(UiLook::of(t).ink);
    });
    modeColumn->addWidget(modeLabel);
    // The labels must stand in the order of kModeSegments, because the selected segment and the
    // written mode are both found by index alone: the third segment has index 2 and writes night.
    const QStringList segments{l10n.pick(onboarding_texts::modeLight), l10n.pick(onboarding_texts::modeWhite),
                               l10n.pick(onboarding_texts::modeNight), l10n.pick(onboarding_texts::modeBlack)};
    mode_ = new SegmentedChoice(segments, modeSegmentOf(settings.mode));
    mode_->setObjectName(QStringLiteral("onboarding-mode"));
    // Only a new segment writes: "Light" while the setting is `system` changes nothing.
    connect(mode_, &SegmentedChoice::selectionChanged, this,
            [this](int index) { (void)container_.read(settingsProvider).setMode(kModeSegments[std::size_t(index)]); });
    modeColumn->addWidget(mode_);
    cards->addWidget(modeCard);

    // 3. The elderly mode.
    auto* elderlyCard = new OnboardingCard;
    auto* elderlyColumn = new QVBoxLayout(elderlyCard);
    elderlyColumn->setContentsMargins(12, 6, 12, 6);
    elderly_ = new KitSwitch(l10n.pick(onboarding_texts::elderlyTitle));
    elderly_->setObjectName(QStringLiteral("onboarding-elderly"));
    elderly_->setCheckable(true);
    // Set before the signal is connected, so that loading the stored value is not taken for a
    // choice and written back on each build.
    elderly_->setChecked(settings.elderlyMode);
    connect(elderly_, &QAbstractButton::toggled, this,
            [this](bool on) { (void)container_.read(settingsProvider).setElderlyMode(on); });
    auto* row = new SwitchRow(elderly_);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(4, 4, 4, 4);
    line->setSpacing(14);
    line->addWidget(new AccentIcon(QStringLiteral("elderly"), 28), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new KitLabel(l10n.pick(onboarding_texts::elderlyTitle), [](const Theme& t) {
        return t.text.bodyLarge.withWeight(600).withColour(UiLook::of(t).ink);
    }));
    auto* subtitle = new KitLabel(l10n.pick(onboarding_texts::elderlySubtitle), [](const Theme& t) {
        return t.text.bodySmall.withSize(13).withColour(UiLook::of(t).muted);
    });
    subtitle->setWordWrap(true);
    texts->addWidget(subtitle);
    line->addLayout(texts, 1);
    line->addWidget(elderly_, 0, Qt::AlignVCenter);
    elderlyColumn->addWidget(row);
    cards->addWidget(elderlyCard);

    return {.step = OnboardingStep::style,
            .title = l10n.pick(onboarding_texts::styleTitle),
            .subtitle = l10n.pick(onboarding_texts::changeAnytime),
            .body = body};
}

}  // namespace norvex
