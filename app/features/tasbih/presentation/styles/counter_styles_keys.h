#pragma once

// The pieces both plain counter looks share: a key that takes the gestures and speaks to
// assistive technology while its view draws it, and the travel of a key between up (0) and
// pressed (1).

#include "core/async/clock.h"

#include <QAbstractButton>
#include <QEasingCurve>
#include <QObject>

#include <functional>
#include <memory>

class QVariantAnimation;

namespace norvex {

// A key drawn by its view: it paints nothing itself. A round key takes the presses inside its
// circle only; a square one over its whole box. It tells its view to repaint when its focus
// changes, so the view can draw the focus ring the keyboard's focus shows.
class CounterKey : public QAbstractButton {
    Q_OBJECT
public:
    CounterKey(bool round, QWidget* parent);
    // Focus given by the keyboard (not by a click or the window's first focus).
    bool showsFocusRing() const { return hasFocus() && keyboardFocus_; }

Q_SIGNALS:
    void focusChanged();

protected:
    void paintEvent(QPaintEvent*) override {}
    bool hitButton(const QPoint& pos) const override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool round_;
    bool keyboardFocus_ = false;
};

// How far a key is pressed, moved toward up or pressed over the given time and curve, or at once
// when the view does not animate.
class KeyTravel : public QObject {
    Q_OBJECT
public:
    explicit KeyTravel(QObject* parent);
    double value() const { return value_; }
    void moveTo(double target, int durationMs, QEasingCurve curve, bool animate);

Q_SIGNALS:
    void changed();

private:
    double value_ = 0;
    QVariantAnimation* animation_ = nullptr;
};

// The "R" key's gestures: a tap resets; holding it resets once, when the hold becomes a long
// press, and the release after that does not reset again. Pressing it shows it pressed until the
// release or the cancel.
class LongPressReset : public QObject {
    Q_OBJECT
public:
    // `onReset` is called at each reset.
    LongPressReset(CounterKey* key, Clock& clock, std::function<void()> onReset);
    bool held() const { return held_; }

Q_SIGNALS:
    void heldChanged();

private:
    void press();
    void release();
    void click();
    void longPress();

    CounterKey* key_;
    std::unique_ptr<Timer> timer_;
    std::function<void()> onReset_;
    bool held_ = false;
    bool longPressed_ = false;
};

}  // namespace norvex
