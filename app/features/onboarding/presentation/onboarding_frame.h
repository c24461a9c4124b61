#pragma once

// The frame every first-run step is drawn in: the top row (back, the step marks, "Skip all"),
// the wordmark, the step's title and subtitle over its body, and the bottom area (the desktop
// shortcut offer on the last step, the primary button, the step's own secondary action), in one
// column at most 560 wide inside the look's page scaffold. Also moving between the steps and
// finishing the first run.

#include "core/providers/provider_container.h"
#include "core/router/route_enums.h"

#include <QAbstractButton>
#include <QFuture>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace norvex {

class AppLocalizations;
class KitButton;
class KitLabel;

inline constexpr int kOnboardingStepCount = 8;

// A text button under the primary button (a step's own "Skip").
struct OnboardingAction {
    QString label;
    std::function<void()> run;
    QString key{};  // object name, for tests and automation
};

// What a step gives its frame, in the frame's order of fields.
struct OnboardingFrameFields {
    OnboardingStep step = OnboardingStep::language;
    QString title;
    std::optional<QString> subtitle{};
    QWidget* body = nullptr;  // taken over by the frame
    std::optional<QString> nextLabel{};
    std::function<void()> onNext{};  // none: the frame's `next`
    bool nextEnabled = true;
    std::optional<OnboardingAction> secondaryAction{};
};

// "/onboarding/" + the step's value name.
QString onboardingRoute(OnboardingStep step);
// "Step 3 of 8" / "الخطوة ٣ من ٨": `index` counts from 0.
QString stepAnnouncement(const AppLocalizations& l10n, int index, int count = kOnboardingStepCount);

// The primary button's default action: the next step's route in place of this one, or
// finishing from the last step.
void onboardingNext(QWidget* context, ProviderContainer& container, OnboardingStep step);
// The back button: the previous step's route in place of this one.
void onboardingBack(ProviderContainer& container, OnboardingStep step);

// Ends the first run: asks for the desktop shortcut when it is offered and wanted (not waited
// for), marks onboarding done, then, while `context` still exists, goes to "/" (or to the
// download screen when the chosen edition is not installed) and releases the router. A failed
// settings write is logged and finishing goes on. Safe to run twice. The future finishes after
// the navigation (or after nothing, when `context` went away first).
QFuture<void> finishOnboarding(QWidget* context, ProviderContainer& container);

// The step bars: the current one long in the primary colour, those before short in gold, those
// after short in the outline colour. Changes of width and colour animate over 220 ms (none with
// reduced motion); the row keeps its natural width and shrinks to fit a narrower space.
class StepMarks : public QWidget {
    Q_OBJECT
public:
    // `from`: the step the marks showed before (they animate from it when first shown).
    StepMarks(int current, int count, int from = -1, QWidget* parent = nullptr);

    int current() const { return current_; }
    int count() const { return count_; }

    struct Bar {
        QRectF rect;
        QColor colour;
    };
    // The bars as drawn now, in widget coordinates, in step order.
    QList<Bar> bars() const;
    double naturalWidth() const;
    bool animating() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 6}; }

    static constexpr double kBarHeight = 6;
    static constexpr double kCurrentWidth = 26;
    static constexpr double kOtherWidth = 12;
    static constexpr double kMargin = 3;
    static constexpr int kAnimationMs = 220;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent* e) override;

private:
    double widthOf(int bar, int current) const;
    QColor colourOf(int bar, int current) const;

    int current_, count_, from_;
    double progress_ = 1;
    QVariantAnimation* animation_ = nullptr;
};

// The shortcut offer's check box: the box in front, then the label; the whole row toggles.
class OnboardingCheckRow : public QAbstractButton {
    Q_OBJECT
public:
    OnboardingCheckRow(const QString& label, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
};

class OnboardingFrame : public QWidget {
    Q_OBJECT
public:
    // `parent` is the step screen: the context the frame's actions check and navigate from.
    OnboardingFrame(ProviderContainer& container, OnboardingFrameFields fields, QWidget* parent = nullptr);

    OnboardingStep step() const { return fields_.step; }
    const OnboardingFrameFields& fields() const { return fields_; }
    // The back button, or the empty space that takes its place on the first step.
    QAbstractButton* backButton() const { return back_; }
    QWidget* backSpace() const { return backSpace_; }
    StepMarks* stepMarks() const { return marks_; }
    KitButton* skipAllButton() const { return skipAll_; }
    KitLabel* titleLabel() const { return title_; }
    KitLabel* subtitleLabel() const { return subtitle_; }
    QWidget* body() const { return fields_.body; }
    // Present on the last step only while the first run offers the shortcut.
    OnboardingCheckRow* shortcutBox() const { return shortcut_; }
    KitButton* primaryButton() const { return primary_; }
    KitButton* secondaryButton() const { return secondary_; }

private:
    QWidget* context();
    void syncShortcutBox();

    ProviderContainer& container_;
    OnboardingFrameFields fields_;
    QAbstractButton* back_ = nullptr;
    QWidget* backSpace_ = nullptr;
    StepMarks* marks_ = nullptr;
    KitButton* skipAll_ = nullptr;
    KitLabel* title_ = nullptr;
    KitLabel* subtitle_ = nullptr;
    OnboardingCheckRow* shortcut_ = nullptr;
    KitButton* primary_ = nullptr;
    KitButton* secondary_ = nullptr;
    Subscription offered_;
    Subscription wanted_;
};

}  // namespace norvex
