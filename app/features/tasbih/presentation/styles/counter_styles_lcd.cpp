#include "features/tasbih/presentation/styles/counter_styles_lcd.h"

#include "core/ui/kit/kit_context.h"
#include "features/tasbih/presentation/styles/counter_styles_keys.h"
#include "features/tasbih/presentation/styles/counter_styles_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPainter>

namespace norvex {

LcdCounterView::LcdCounterView(LcdCounterInputs inputs, QWidget* parent, Clock* clock)
    : QWidget(parent), inputs_(std::move(inputs)) {
    key_ = new CounterKey(true, this);
    key_->setObjectName(QStringLiteral("tasbih-lcd-key"));
    reset_ = new CounterKey(false, this);
    reset_->setObjectName(QStringLiteral("tasbih-lcd-reset-key"));
    keyTravel_ = new KeyTravel(this);
    resetTravel_ = new KeyTravel(this);
    resetGesture_ = new LongPressReset(reset_, clock ? *clock : SystemClock::instance(), [this] {
        if (inputs_.onReset) inputs_.onReset();
    });
    connect(key_, &QAbstractButton::pressed, this, &LcdCounterView::keyMoved);
    connect(key_, &QAbstractButton::released, this, &LcdCounterView::keyMoved);
    connect(key_, &QAbstractButton::clicked, this, [this] {
        if (inputs_.onCount) inputs_.onCount(false);
    });
    connect(resetGesture_, &LongPressReset::heldChanged, this, &LcdCounterView::resetMoved);
    for (KeyTravel* travel : {keyTravel_, resetTravel_})
        connect(travel, &KeyTravel::changed, this, qOverload<>(&QWidget::update));
    for (CounterKey* k : {key_, reset_}) connect(k, &CounterKey::focusChanged, this, qOverload<>(&QWidget::update));
    retext();
    placeKeys();
}

void LcdCounterView::setInputs(LcdCounterInputs inputs) {
    const bool digits = SevenSegmentPainter{inputs.count, inputs.rounds}.shouldRepaint(
        SevenSegmentPainter{inputs_.count, inputs_.rounds});
    inputs_ = std::move(inputs);
    if (digits) update();
}

bool LcdCounterView::keyPressed() const {
    return key_->isDown();
}

bool LcdCounterView::resetPressed() const {
    return resetGesture_->held();
}

double LcdCounterView::keyTravel() const {
    return inputs_.animate ? kKeyTravel * keyTravel_->value() : 0;
}

double LcdCounterView::resetTravel() const {
    return inputs_.animate ? kSmallKeyTravel * resetTravel_->value() : 0;
}

void LcdCounterView::keyMoved() {
    keyTravel_->moveTo(keyPressed() ? 1 : 0, 70, QEasingCurve::Linear, inputs_.animate);
}

void LcdCounterView::resetMoved() {
    const bool down = resetPressed();
    resetTravel_->moveTo(down ? 1 : 0, down ? 50 : 150, down ? QEasingCurve::OutCubic : QEasingCurve::InCubic,
                         inputs_.animate);
}

void LcdCounterView::retext() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    key_->setAccessibleName(l10n.pick(counter_styles_texts::count));
    reset_->setAccessibleName(l10n.pick(counter_styles_texts::resetRound));
    reset_->setToolTip(l10n.pick(counter_styles_texts::resetHint));
}

void LcdCounterView::placeKeys() {
    const LcdCounterLayout layout = layoutNow();
    key_->setVisible(!layout.empty());
    reset_->setVisible(!layout.empty());
    if (layout.empty()) return;
    key_->setGeometry(layout.key.toAlignedRect());
    reset_->setGeometry(smallKeyCircle(layout.resetSlot, layout.resetSize).toAlignedRect());
}

void LcdCounterView::resizeEvent(QResizeEvent*) {
    placeKeys();
}

void LcdCounterView::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LanguageChange) retext();
    QWidget::changeEvent(e);
}

void LcdCounterView::paintEvent(QPaintEvent*) {
    const LcdCounterLayout layout = layoutNow();
    if (layout.empty()) return;
    const UiLook look = lookOf(this);
    QPainter p(this);
    // Digits, keys and labels stand left to right in every language.
    p.setLayoutDirection(Qt::LeftToRight);
    paintLcdBody(p, layout, look.dark, inputs_.count, inputs_.rounds);
    const QRectF small = smallKeyCircle(layout.resetSlot, layout.resetSize);
    paintLcdSmallKey(p, small, QString::fromUtf16(counter_styles_texts::resetLabel), font(), resetTravel_->value(),
                     resetTravel());
    paintLcdCountKey(p, layout.key, keyTravel_->value(), keyTravel());
    if (key_->showsFocusRing()) paintKeyFocus(p, layout.key.translated(0, keyTravel()), look.accent);
    if (reset_->showsFocusRing()) paintKeyFocus(p, small.translated(0, resetTravel()), look.accent);
}

}  // namespace norvex
