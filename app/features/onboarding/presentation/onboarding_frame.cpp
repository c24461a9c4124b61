/*
 * Builds the common shell of the first-run steps and moves between them. OnboardingFrame lays out
 * a top row with the step marks, a scrolling body supplied by the step, and a bottom area with the
 * primary button. Going on and back change the route by the step's number; the last step and "Skip
 * all" both end in finishOnboarding, which saves the record, navigates away and releases the
 * router. Two pieces of state outlive a frame: the step last shown, from which the next marks
 * grow, and the wish for a desktop shortcut, which the check row writes and finishOnboarding
 * reads.
 */
#include "features/onboarding/presentation/onboarding_frame.h"

#include "core/async/then_on.h"
#include "core/platform/desktop_shortcut.h"
#include "core/privacy/store_privacy_prompt.h"
#include "core/router/router_providers.h"
#include "core/settings/settings_controller.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_texts.h"
#include "core/ui/kit/look_ornaments.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/theme.h"
#include "core/util/enum_names.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/onboarding/presentation/onboarding_texts.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace norvex {

namespace {

// The step's own column is bounded by this value; the wider kContentWidth goes to the scaffold
// around it.
constexpr int kColumnWidth = 560;
constexpr double kContentWidth = 1080;
constexpr int kPrimaryHeight = 52;

// The step the marks last showed, so the next step's marks grow from it.
int lastShownStep = -1;

// Places one child centred, at most `maxWidth` wide, over the whole height.
class CentredColumn : public QWidget {
public:
    // setParent makes this widget the child's owner. There is no layout, so the child gets its
    // geometry from resizeEvent and its size hints are not passed up.
    CentredColumn(QWidget* child, int maxWidth) : child_(child), maxWidth_(maxWidth) { child->setParent(this); }

protected:
    void resizeEvent(QResizeEvent*) override {
        // At a width of 900 the child is 560 wide and starts at 170; at 400 it fills the width and
        // starts at 0.
        const int w = std::min(maxWidth_, width());
        child_->setGeometry((width() - w) / 2, 0, w, height());
    }

private:
    QWidget* child_;
    int maxWidth_;
};

}  // namespace

// The enum value's name is the last part of the path, so renaming a step also changes its route.
QString onboardingRoute(OnboardingStep step) {
    return QStringLiteral("/onboarding/") + toName(step);
}

QString stepAnnouncement(const AppLocalizations& l10n, int index, int count) {
    // The index counts from 0 and the spoken number from 1, so index 4 is announced as 5, in the
    // digits of the language.
    const NumberFormatter digits = l10n.numbers();
    return l10n.pick(onboarding_texts::stepPrefix) + digits(index + 1) + l10n.pick(onboarding_texts::stepOf) +
           digits(count);
}

// The order of the enum values is the order of the steps: the number after this one is the next
// route, and the last one ends the run.
void onboardingNext(QWidget* context, ProviderContainer& container, OnboardingStep step) {
    const int i = static_cast<int>(step);
    if (i >= kOnboardingStepCount - 1) {
        (void)finishOnboarding(context, container);
        return;
    }
    container.read(appRouterProvider)->go(onboardingRoute(static_cast<OnboardingStep>(i + 1)));
}

void onboardingBack(ProviderContainer& container, OnboardingStep step) {
    const int i = static_cast<int>(step);
    // The first step has nothing before it, so the call does nothing there.
    if (i < 1) return;
    container.read(appRouterProvider)->go(onboardingRoute(static_cast<OnboardingStep>(i - 1)));
}

// Ends the run from any step. The settings are saved first and the navigation follows as a
// continuation, so `container` must live until the returned future is done, while `context` may go
// away earlier.
QFuture<void> finishOnboarding(QWidget* context, ProviderContainer& container) {
    const bool english = AppLocalizations::of(*context).isEnglish();
    // Both must hold: the shortcut is offered on this system and is wanted. "Skip all" from an
    // early step comes through here too, before the check row was shown, and then the provider's
    // present state decides.
    if (container.read(desktopShortcutAtFirstRunProvider) && container.read(desktopShortcutWantedProvider).state()) {
        // Never waited for; the service swallows its own failures.
        (void)container.read(desktopShortcutProvider).create(DesktopShortcut::productName(english));
    }
    ProviderContainer* c = &container;
    const auto leave = [c, screen = QPointer<QWidget>(context)] {
        // The step screen that asked may have gone meanwhile (window closed, route changed):
        // the run is marked done already, so the next start opens home.
        if (!screen) return;
        // Read when leaving, not when the button was pressed, so the destination follows the
        // settings and installed editions of that moment.
        const AppSettings& settings = c->read(settingsProvider).state();
        const bool installed = c->read(installedEditionsProvider).contains(settings.edition);
        try {
            c->read(appRouterProvider)->go(installed ? QStringLiteral("/") : QStringLiteral("/mushaf/download"));
        } catch (const std::exception& e) {
            // A screen that cannot be built must not keep the router waiting for the first run.
            qWarning().noquote() << "onboarding: destination not shown (" << e.what() << ")";
        }
        // Comes after the navigation and outside the try block, so the router is released even if
        // the destination threw.
        c->read(appRouterReadyProvider).complete();  // completes once
    };
    // Continuations live as long as the router they navigate.
    QObject* router = c->read(appRouterProvider).get();
    // The record says "done" at once; a failed write is only logged.
    return c->read(settingsProvider).completeOnboarding() | thenOn(router, leave) |
           onFailedOn(router, [leave](const std::exception& error) {
               qWarning().noquote()
                   << QStringLiteral("onboarding: settings not saved (%1)").arg(QString::fromUtf8(error.what()));
               // A failed save still leaves the first run; otherwise the user would be held on the
               // last step.
               leave();
           });
}

// ---- step marks

StepMarks::StepMarks(int current, int count, int from, QWidget* parent)
    : QWidget(parent), current_(current), count_(count), from_(from < 0 ? current : from) {
    // Read as plain text; the words come from the accessible name that the frame sets.
    setAccessibleRole(this, QAccessible::StaticText);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(kBarHeight));
    // Progress 1 means settled. Without an earlier step, or with the same one, nothing is left to
    // animate; going from 2 to 3 starts at 0 and showEvent takes it on.
    progress_ = from_ == current_ ? 1 : 0;
}

// Takes the step as an argument so that the same rule gives both ends of the animation, from_ and
// current_.
double StepMarks::widthOf(int bar, int current) const {
    return bar == current ? kCurrentWidth : kOtherWidth;
}

QColor StepMarks::colourOf(int bar, int current) const {
    const UiLook look = lookOf(this);
    if (bar == current) return look.control;
    // Steps already passed are gold and those still to come have the border colour.
    return bar < current ? look.gold : look.border;
}

double StepMarks::naturalWidth() const {
    double w = 0;
    for (int i = 0; i < count_; ++i) {
        const double from = widthOf(i, from_), to = widthOf(i, current_);
        // Each bar's width is blended between its two ends. As one bar shrinks by what another
        // grows, the sum stays the same during the animation and the row does not shift.
        w += from + (to - from) * progress_ + 2 * kMargin;
    }
    return w;
}

QSize StepMarks::sizeHint() const {
    // The settled width: what the row needs once any animation is over.
    return {int(std::ceil(kCurrentWidth + (count_ - 1) * kOtherWidth + 2 * kMargin * count_)), int(kBarHeight)};
}

bool StepMarks::animating() const {
    return animation_ && animation_->state() == QAbstractAnimation::Running;
}

// Works out the bars afresh from the widget's size, direction and progress, so painting needs no
// stored geometry.
QList<StepMarks::Bar> StepMarks::bars() const {
    const double natural = naturalWidth();
    // The row shrinks when it does not fit but is not stretched: 200 needed in a width of 150
    // gives 0.75, and 200 in 300 stays at 1. The height shrinks by the same factor.
    const double scale = natural > width() && natural > 0 ? width() / natural : 1;
    const double rowW = natural * scale;
    const double left = (width() - rowW) / 2;
    const bool rtl = isRtl(this);
    QList<Bar> out;
    double x = 0;  // from the start side, unscaled
    for (int i = 0; i < count_; ++i) {
        const double from = widthOf(i, from_), to = widthOf(i, current_);
        const double w = from + (to - from) * progress_;
        const double start = x + kMargin;
        // Right to left, the place is mirrored within the unscaled row: with a row of 100, a bar
        // 20 wide that starts at 4 has its left edge at 76. Scaling comes after this, so both
        // directions share it.
        const double barLeft = rtl ? natural - start - w : start;
        const double h = kBarHeight * scale;
        out.append({QRectF(left + barLeft * scale, (height() - h) / 2, w * scale, h),
                    mixColours(colourOf(i, from_), colourOf(i, current_), progress_)});
        // Each bar takes a margin on both sides, the same sum that naturalWidth makes.
        x += w + 2 * kMargin;
    }
    return out;
}

// The animation begins when the marks are shown, so it is not spent while they are still hidden.
// Showing them again after it has ended, or while it runs, starts nothing.
void StepMarks::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (progress_ >= 1 || animating()) return;
    // With reduced motion the marks jump straight to their settled state.
    if (reduceMotion(this)) {
        progress_ = 1;
        update();
        return;
    }
    animation_ = new QVariantAnimation(this);
    animation_->setDuration(kAnimationMs);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    // Only this widget repaints on each tick; nothing else is laid out again.
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        progress_ = v.toDouble();
        update();
    });
    animation_->start();
}

void StepMarks::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const Bar& bar : bars()) {
        p.setBrush(bar.colour);
        // A radius of half the height gives round ends at any scale.
        const double r = bar.rect.height() / 2;
        p.drawRoundedRect(bar.rect, r, r);
    }
}

// ---- check row

OnboardingCheckRow::OnboardingCheckRow(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    // The label is kept as the button's text, and paintEvent draws it from there.
    setText(label);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setAccessibleRole(this, QAccessible::CheckBox);
    setAccessibleName(label);
    // Tied to toggled and not to clicked, so a change made in code, as in syncShortcutBox, also
    // reaches assistive tools.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) { setAccessibleChecked(this, on); });
    // toggled comes on a change alone, so the first state has to be set by hand.
    setAccessibleChecked(this, false);
}

QSize OnboardingCheckRow::sizeHint() const {
    return {240, 48};
}

// The keys isActivationKey accepts act at once on press. The base class does not see that press,
// so it does not begin a press of its own that would toggle the row again on release.
void OnboardingCheckRow::keyPressEvent(QKeyEvent* e) {
    if (isActivationKey(e)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void OnboardingCheckRow::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const bool rtl = isRtl(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Focus wins over hover when both hold, with the stronger tint.
    if (underMouse() || hasFocus()) p.fillRect(rect(), withOpacity(t.scheme.onSurface, hasFocus() ? 0.08 : 0.05));
    const double s = 18;
    // The box keeps 12 from the start edge: from 12 to 30 left to right, and the mirrored place at
    // the other end right to left.
    const QRectF box(rtl ? width() - 12 - s : 12, (height() - s) / 2, s, s);
    const QColor on = t.checkbox.selected.value_or(t.scheme.primary);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(on);
        p.drawRoundedRect(box, 2, 2);
        QPainterPath tick;
        // The tick's three points are fractions of the box side, so it keeps its shape if s
        // changes.
        tick.moveTo(box.left() + s * 0.22, box.top() + s * 0.52);
        tick.lineTo(box.left() + s * 0.42, box.top() + s * 0.72);
        tick.lineTo(box.left() + s * 0.80, box.top() + s * 0.30);
        p.setPen(QPen(t.checkbox.check.value_or(t.scheme.onPrimary), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    } else {
        const Side edge = t.checkbox.edge.value_or(Side{t.scheme.onSurfaceVariant, 2});
        p.setPen(QPen(edge.colour, edge.width));
        p.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the outline is drawn 1 further in; at the default width
        // of 2 it ends at the box's edge.
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
    }
    // On the box's side the text begins after 12 + 18 + 16 = 46, and 12 stays free on the other
    // side.
    const QRectF text = QRectF(rect()).adjusted(rtl ? 12 : 12 + s + 16, 0, rtl ? -(12 + s + 16) : -12, 0);
    drawKitText(p, text, this->text(), t.font(t.text.bodyLarge), t.listTile.textColour.value_or(t.scheme.onSurface),
                rtl);
}

// ---- frame

OnboardingFrame::OnboardingFrame(ProviderContainer& container, OnboardingFrameFields fields, QWidget* parent)
    : QWidget(parent), container_(container), fields_(std::move(fields)) {
    setObjectName(QStringLiteral("onboardingFrame"));
    // Every build asks; the prompt decides for itself whether it is due.
    maybeShowStorePrivacyPrompt(context(), container_);

    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const bool arabic = l10n.isArabicLocale();
    const int index = static_cast<int>(fields_.step);
    // The last step has its own button label and the shortcut offer.
    const bool last = index >= kOnboardingStepCount - 1;

    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("onboardingColumn"));
    // The column is wrapped first to limit its width, and the scaffold then takes the wrapped
    // widget as its content.
    auto* scaffold =
        new LookScaffold(new CentredColumn(column, kColumnWidth),
                         LookScaffoldOptions{.maxWidth = kContentWidth, .showRail = false}, &container_, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);

    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(16, 12, 16, 20);
    rows->setSpacing(0);

    // 1. Top row: back (or the space that keeps the row still), the marks, "Skip all".
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(8);
    // The first step puts an empty widget of the button's 48 by 48 size here, so the marks keep
    // their place from step to step.
    if (index >= 1) {
        auto* back = new KitIconButton(QStringLiteral("arrow_back"), l10n.pick(kit_texts::back));
        back->setObjectName(QStringLiteral("onboarding-back"));
        back->setToolTip(l10n.pick(kit_texts::back));
        back->setFixedSize(48, 48);
        const OnboardingStep step = fields_.step;
        connect(back, &QAbstractButton::clicked, this, [this, step] { onboardingBack(container_, step); });
        back_ = back;
        top->addWidget(back);
    } else {
        backSpace_ = new QWidget;
        backSpace_->setObjectName(QStringLiteral("onboarding-back-space"));
        backSpace_->setFixedSize(48, 48);
        top->addWidget(backSpace_);
    }
    // Must be read before the next line overwrites it. The first frame finds -1 and starts from
    // its own index, so its marks stand still; after step 2, step 3 gets 2 and grows from there.
    const int from = lastShownStep >= 0 && lastShownStep < kOnboardingStepCount ? lastShownStep : index;
    lastShownStep = index;
    marks_ = new StepMarks(index, kOnboardingStepCount, from);
    marks_->setObjectName(QStringLiteral("onboarding-step-marks"));
    marks_->setAccessibleName(stepAnnouncement(l10n, index));
    top->addWidget(marks_, 1, Qt::AlignVCenter);
    skipAll_ = new KitButton(ButtonKind::text, l10n.pick(onboarding_texts::skipAll));
    skipAll_->setObjectName(QStringLiteral("onboarding-skip-all"));
    connect(skipAll_, &QAbstractButton::clicked, this, [this] { (void)finishOnboarding(context(), container_); });
    top->addWidget(skipAll_);
    rows->addLayout(top);

    // 2. The scrolling body: wordmark, title, subtitle, the step's own content.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("onboarding-scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, which lets long labels wrap; with no horizontal
    // bar there would be no way to reach text that ran past the edge.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    // A thin bar in the look's outline colour when a short window makes the body scroll.
    const UiLook look = lookOf(this);
    scroll->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical{width:6px;background:transparent;margin:0;}"
                       "QScrollBar::handle:vertical{background:%1;border-radius:3px;min-height:32px;}"
                       "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0;}"
                       "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}")
            .arg(look.border.name()));
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 4, 0, 8);
    stack->setSpacing(0);
    stack->addWidget(new NorvexWordmark(look.goldText, 40), 0, Qt::AlignHCenter);
    stack->addSpacing(12);
    title_ =
        new KitLabel(fields_.title, [arabic](const Theme& t) { return lookTitleStyle(UiLook::of(t), arabic, 22); });
    title_->setObjectName(QStringLiteral("onboarding-title"));
    title_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    title_->setWordWrap(true);
    title_->setHeading(true);
    stack->addWidget(title_);
    // Without a subtitle both the label and its gap are left out, and subtitle_ stays null.
    if (fields_.subtitle) {
        stack->addSpacing(2);
        subtitle_ = new KitLabel(*fields_.subtitle, [](const Theme& t) {
            TextStyle s = t.text.bodyMedium.withSize(13);
            s.colour = UiLook::of(t).muted;
            return s;
        });
        subtitle_->setObjectName(QStringLiteral("onboarding-subtitle"));
        subtitle_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        subtitle_->setWordWrap(true);
        stack->addWidget(subtitle_);
    }
    stack->addSpacing(16);
    // Adding the body to the layout moves it under this content widget, away from the parent the
    // step gave it.
    if (fields_.body) stack->addWidget(fields_.body);
    // The stretch takes what height is left, so a short step stays at the top.
    stack->addStretch(1);
    scroll->setWidget(content);
    content->setAutoFillBackground(false);  // setWidget turns it on
    // The scroll area alone gets the spare height, so the buttons below stay in view however long
    // the body is.
    rows->addWidget(scroll, 1);

    // 3. Bottom area: the shortcut offer, the primary button, the step's own action.
    rows->addSpacing(12);
    // On the other steps shortcut_ stays null, which syncShortcutBox checks.
    if (last) {
        shortcut_ = new OnboardingCheckRow(l10n.pick(onboarding_texts::desktopShortcut));
        shortcut_->setObjectName(QStringLiteral("onboarding-desktop-shortcut"));
        // The box writes into the provider, and the listener below brings changes back. The circle
        // ends there, because syncShortcutBox finds the two already equal.
        connect(shortcut_, &QAbstractButton::toggled, this,
                [this](bool on) { container_.read(desktopShortcutWantedProvider).set(on); });
        rows->addWidget(shortcut_);
        rows->addSpacing(4);
        offered_ = container_.listen(desktopShortcutAtFirstRunProvider, this, [this] { syncShortcutBox(); });
        wanted_ = container_.listen(desktopShortcutWantedProvider, this, [this] { syncShortcutBox(); });
        // Sets the first state without relying on the listeners to report the present values.
        syncShortcutBox();
    }
    // A label from the step wins; otherwise the last step says that reading starts and the others
    // say continue.
    const QString label =
        fields_.nextLabel.value_or(l10n.pick(last ? onboarding_texts::startReading : onboarding_texts::continueLabel));
    primary_ = new KitButton(ButtonKind::filled, label);
    primary_->setObjectName(QStringLiteral("onboarding-next"));
    primary_->setMinimumHeight(kPrimaryHeight);
    primary_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    primary_->setEnabled(fields_.nextEnabled);
    connect(primary_, &QAbstractButton::clicked, this, [this] {
        if (!fields_.nextEnabled) return;
        // A step's own handler replaces the move to the next step, so it must navigate itself if
        // it wants to go on.
        if (fields_.onNext)
            fields_.onNext();
        else
            onboardingNext(context(), container_, fields_.step);
    });
    rows->addWidget(primary_);
    if (fields_.secondaryAction) {
        secondary_ = new KitButton(ButtonKind::text, fields_.secondaryAction->label);
        secondary_->setObjectName(fields_.secondaryAction->key);
        secondary_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // A copy is captured, so the handler does not reach into fields_; an empty function makes
        // the button do nothing.
        const std::function<void()> run = fields_.secondaryAction->run;
        connect(secondary_, &QAbstractButton::clicked, this, [run] {
            if (run) run();
        });
        rows->addSpacing(4);
        rows->addWidget(secondary_);
    }
}

// Prefers the parent, because finishOnboarding gives up navigating once the widget it was given is
// deleted: a frame that is replaced meanwhile does not stop it while the parent lives. Also usable
// in the constructor, where the parent is already set.
QWidget* OnboardingFrame::context() {
    return parentWidget() ? parentWidget() : this;
}

void OnboardingFrame::syncShortcutBox() {
    if (!shortcut_) return;
    const bool offered = container_.read(desktopShortcutAtFirstRunProvider);
    shortcut_->setVisible(offered);
    const bool wanted = container_.read(desktopShortcutWantedProvider).state();
    // Setting the box fires toggled, which writes the same value to the provider; the comparison
    // stops it from going round again.
    if (shortcut_->isChecked() != wanted) shortcut_->setChecked(wanted);
}

}  // namespace norvex
