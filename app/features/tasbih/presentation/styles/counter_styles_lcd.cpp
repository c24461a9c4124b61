/*
 * Paints a counter with a six-place display and two keys, and passes presses on to the owner's
 * callbacks. Two invisible key widgets take the input and drive two travel values, whose changes
 * repaint the view. The body and the digits are kept as pictures, so an animation step mostly
 * copies pixmaps and draws only the keys afresh. The count shown changes only when the owner sends
 * new inputs.
 */
#include "features/tasbih/presentation/styles/counter_styles_lcd.h"

#include "core/ui/kit/kit_context.h"
#include "features/tasbih/presentation/styles/counter_styles_keys.h"
#include "features/tasbih/presentation/styles/counter_styles_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace norvex {

LcdCounterView::LcdCounterView(LcdCounterInputs inputs, QWidget* parent, Clock* clock)
    : QWidget(parent), inputs_(std::move(inputs)) {
    key_ = new CounterKey(true, this);
    key_->setObjectName(QStringLiteral("tasbih-lcd-key"));
    reset_ = new CounterKey(false, this);
    reset_->setObjectName(QStringLiteral("tasbih-lcd-reset-key"));
    keyTravel_ = new KeyTravel(this);
    resetTravel_ = new KeyTravel(this);
    // The gesture object decides when a reset is due, so the reset key's clicked signal is not
    // connected here; doing so would reset twice on a tap. The object is a child of the key and is
    // deleted with it.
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
    // Compared before inputs_ is replaced. The layout depends on the widget's size alone, so new
    // inputs never move the keys, and a repaint is needed only when the digits differ.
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
    // In pixels: halfway down, a value of 0.5 gives 2. Without animation the key doesn't shift,
    // but the painter still receives the value, which is then 0 or 1.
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
    // Down is quick and slows at the end; up takes three times as long and starts slowly.
    resetTravel_->moveTo(down ? 1 : 0, down ? 50 : 150, down ? QEasingCurve::OutCubic : QEasingCurve::InCubic,
                         inputs_.animate);
}

void LcdCounterView::retext() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    key_->setAccessibleName(l10n.pick(counter_styles_texts::count));
    reset_->setAccessibleName(l10n.pick(counter_styles_texts::resetRound));
    // Only names and the tooltip change with the language. The painted "R" key label is a fixed
    // text, so no repaint is requested.
    reset_->setToolTip(l10n.pick(counter_styles_texts::resetHint));
}

void LcdCounterView::placeKeys() {
    const LcdCounterLayout layout = layoutNow();
    key_->setVisible(!layout.empty());
    reset_->setVisible(!layout.empty());
    if (layout.empty()) return;
    key_->setGeometry(layout.key.toAlignedRect());
    // Uses the same circle as paintEvent(), so the area that takes presses follows the drawn key.
    // The two must change together.
    reset_->setGeometry(smallKeyCircle(layout.resetSlot, layout.resetSize).toAlignedRect());
}

void LcdCounterView::resizeEvent(QResizeEvent*) {
    placeKeys();
}

void LcdCounterView::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LanguageChange) retext();
    QWidget::changeEvent(e);
}

void LcdCounterView::paintDigits(QPainter& p, const LcdCounterLayout& layout, double ratio) {
    const QString big = seven_segment::bigDigits(inputs_.count);
    const QString small = seven_segment::smallDigits(inputs_.rounds);
    const auto bigBoxes = seven_segment::bigDigitBoxes(layout.digits.size());
    const auto smallBoxes = seven_segment::smallDigitBoxes(layout.digits.size());
    // Places 0 to 3 are the count's four digits and places 4 and 5 the two digits of the rounds,
    // so place 5 reads small[1]. The strings must be at least that long.
    for (int place = 0; place < 6; ++place) {
        const QRectF box = (place < 4 ? bigBoxes[std::size_t(place)] : smallBoxes[std::size_t(place - 4)])
                               .translated(layout.digits.topLeft());
        const QChar c = place < 4 ? big[place] : small[place - 4];
        // A place's picture starts on the whole pixel left of and above its box, so the segments
        // land where drawing them directly would put them.
        const QPoint origin(int(std::floor(box.left())), int(std::floor(box.top())));
        // One number for place and character: a 7 at place 2 is 39, and a non-digit there is 42.
        // Values 0 to 10 fit below 16, so places never overlap. The place belongs in the number
        // because each box has its own fraction of a pixel.
        const int id = place * 16 + (c.isDigit() ? c.digitValue() : 10);
        auto found = digits_.find(id);
        if (found == digits_.end()) {
            // The two extra pixels cover the fraction left over by the origin: a box at 10.4 and
            // 30.2 wide starts at 0.4, ends at 30.6 and gets a picture 33 wide.
            QPixmap picture((QSizeF(std::ceil(box.width()) + 2, std::ceil(box.height()) + 2) * ratio).toSize());
            picture.setDevicePixelRatio(ratio);
            picture.fill(Qt::transparent);
            QPainter digit(&picture);
            // Moving the box by the origin keeps only its fraction, 0.4 in that case.
            seven_segment::paintDigit(digit, box.translated(-origin), c);
            digit.end();
            found = digits_.insert(id, picture);
        }
        p.drawPixmap(origin, *found);
    }
}

void LcdCounterView::paintEvent(QPaintEvent*) {
    const LcdCounterLayout layout = layoutNow();
    if (layout.empty()) return;
    const UiLook look = lookOf(this);
    QPainter p(this);
    // Digits, keys and labels stand left to right in every language.
    p.setLayoutDirection(Qt::LeftToRight);
    const double ratio = devicePixelRatioF();
    // Size, density and the dark flag are what the body is drawn from; count and travel are absent
    // because they are painted on top.
    const QString key = QStringLiteral("%1x%2@%3:%4").arg(width()).arg(height()).arg(ratio).arg(look.dark);
    if (key != caseKey_) {
        case_ = QPixmap((QSizeF(size()) * ratio).toSize());
        case_.setDevicePixelRatio(ratio);
        case_.fill(Qt::transparent);
        QPainter casePainter(&case_);
        paintLcdCase(casePainter, layout, look.dark);
        caseKey_ = key;
        // The digit pictures were cut for the old boxes and density, and their numbers don't
        // include either, so they must go before paintDigits() looks them up.
        digits_.clear();
    }
    p.drawPixmap(0, 0, case_);
    paintDigits(p, layout, ratio);
    const QRectF small = smallKeyCircle(layout.resetSlot, layout.resetSize);
    paintLcdSmallKey(p, small, QString::fromUtf16(counter_styles_texts::resetLabel), font(), resetTravel_->value(),
                     resetTravel());
    paintLcdCountKey(p, layout.key, keyTravel_->value(), keyTravel());
    // Each focus ring is lowered by its key's travel, so it stays around the key while that moves,
    // and comes last so that neither key covers it.
    if (key_->showsFocusRing()) paintKeyFocus(p, layout.key.translated(0, keyTravel()), look.accent);
    if (reset_->showsFocusRing()) paintKeyFocus(p, small.translated(0, resetTravel()), look.accent);
}

}  // namespace norvex
