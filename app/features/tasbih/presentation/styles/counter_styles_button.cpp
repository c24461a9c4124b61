/*
 * Draws a large round button in a progress ring and reports its clicks to the owner's callback. An
 * invisible key widget takes the input, its press and release drive an animated travel value, and
 * each change of that value repaints the view. Painting layers the ring, a shadow, a cached
 * picture of the face shifted down by the travel, and the focus ring.
 */
#include "features/tasbih/presentation/styles/counter_styles_button.h"

#include "core/ui/kit/kit_context.h"
#include "features/tasbih/presentation/styles/counter_styles_keys.h"
#include "features/tasbih/presentation/styles/counter_styles_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace norvex {

PressButtonView::PressButtonView(PressButtonInputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
    button_ = new CounterKey(true, this);
    button_->setObjectName(QStringLiteral("tasbih-press-button"));
    travel_ = new KeyTravel(this);
    connect(button_, &QAbstractButton::pressed, this, &PressButtonView::moved);
    connect(button_, &QAbstractButton::released, this, &PressButtonView::moved);
    connect(button_, &QAbstractButton::clicked, this, [this] {
        // The callback is looked up at each click, so one replaced through setInputs() takes
        // effect without reconnecting.
        if (inputs_.onCount) inputs_.onCount(false);
    });
    connect(travel_, &KeyTravel::changed, this, qOverload<>(&QWidget::update));
    connect(button_, &CounterKey::focusChanged, this, qOverload<>(&QWidget::update));
    button_->setAccessibleName(AppLocalizations::of(*this).pick(counter_styles_texts::count));
    placeButton();
}

void PressButtonView::setInputs(PressButtonInputs inputs) {
    const bool relayout = inputs.large != inputs_.large;
    // Compared before inputs_ is overwritten below. Both rings get the same empty look, so only
    // the progress can tell them apart; new callbacks alone cause no repaint.
    const bool repaint =
        relayout || pressButtonRing(inputs.progress, {}).shouldRepaint(pressButtonRing(inputs_.progress, {}));
    inputs_ = std::move(inputs);
    if (relayout) placeButton();
    if (repaint) update();
}

bool PressButtonView::pressed() const {
    return button_->isDown();
}

double PressButtonView::travel() const {
    // In pixels: a travel value of 0.5 gives 6. Without animation the face stays in place,
    // although the value itself still jumps between 0 and 1.
    return inputs_.animate ? kTravel * travel_->value() : 0;
}

void PressButtonView::moved() {
    if (pressed()) {
        travel_->moveTo(1, 60, QEasingCurve::OutCubic, inputs_.animate);
        return;
    }
    // The way back is longer than the press and swings past 0, so the travel value is briefly
    // negative and the face rises above its rest place.
    QEasingCurve back(QEasingCurve::OutElastic);
    back.setAmplitude(1);
    back.setPeriod(0.4);
    travel_->moveTo(0, 220, back, inputs_.animate);
}

void PressButtonView::placeButton() {
    const PressButtonLayout layout = layoutNow();
    // A size too small for a layout hides the key, so it can't be clicked where nothing is
    // painted.
    button_->setVisible(!layout.empty());
    if (!layout.empty()) button_->setGeometry(layout.button.toAlignedRect());
}

void PressButtonView::resizeEvent(QResizeEvent*) {
    placeButton();
}

void PressButtonView::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LanguageChange) {
        // The painted label needs no handling of its own: it is part of the face's key, so the
        // repaint draws the face anew.
        button_->setAccessibleName(AppLocalizations::of(*this).pick(counter_styles_texts::count));
        update();
    }
    QWidget::changeEvent(e);
}

void PressButtonView::paintEvent(QPaintEvent*) {
    const PressButtonLayout layout = layoutNow();
    if (layout.empty()) return;
    const UiLook look = lookOf(this);
    QPainter p(this);
    p.save();
    p.translate(layout.square.topLeft());
    pressButtonRing(inputs_.progress, look).paint(p, layout.square.size());
    p.restore();
    const QString label = AppLocalizations::of(*this).pick(counter_styles_texts::count);
    // The elastic return overshoots above the rest place; the shadow stops at "up".
    paintPressButtonShadow(p, layout.button, look, std::max(travel_->value(), 0.0), travel());
    const double ratio = devicePixelRatioF();
    // Holds what the face is drawn from. The travel is left out on purpose, so a moving button
    // reuses the same picture in each animation step.
    const QString key = QStringLiteral("%1@%2:%3:%4:%5:%6:%7")
                            .arg(layout.button.width())
                            .arg(inputs_.large)
                            .arg(ratio)
                            .arg(look.control.rgba())
                            .arg(look.onControl.rgba())
                            .arg(label)
                            .arg(font().toString());
    if (key != faceKey_) {
        // One spare pixel on each side leaves room for smoothed edges: a width of 200.5 gives a
        // side of 203.
        const double side = std::ceil(layout.button.width()) + 2;
        face_ = QPixmap((QSizeF(side, side) * ratio).toSize());
        face_.setDevicePixelRatio(ratio);
        face_.fill(Qt::transparent);
        QPainter facePainter(&face_);
        paintPressButtonFace(facePainter, QRectF(1, 1, layout.button.width(), layout.button.height()), look, label,
                             font(), inputs_.large);
        faceKey_ = key;
    }
    // Takes back the one-pixel margin inside the picture, so the face lands exactly on the
    // layout's button, lowered by the travel.
    p.drawPixmap(layout.button.topLeft() + QPointF(-1, travel() - 1), face_);
    if (button_->showsFocusRing()) paintKeyFocus(p, layout.button.translated(0, travel()), look.accent);
}

}  // namespace norvex
