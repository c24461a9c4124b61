#pragma once

// The hand-held digital counter (the `lcd` look): a body with a green seven-segment display, a
// big round key that counts and a small "R" key that starts the round again. It never changes
// the counter: the count key calls the screen's count action, the "R" key its reset action.

#include "core/async/clock.h"
#include "features/tasbih/presentation/styles/counter_styles_painters.h"

#include <QHash>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

namespace norvex {

class CounterKey;
class KeyTravel;
class LongPressReset;

struct LcdCounterInputs {
    qint64 count = 0;   // the current round's count
    qint64 rounds = 0;  // rounds completed
    std::function<void(bool announce)> onCount = {};
    std::function<void()> onReset = {};
    bool animate = true;
};

class LcdCounterView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kKeyTravel = 4;
    static constexpr double kSmallKeyTravel = 3;

    // `clock` times the long press on "R" (the system clock when none).
    explicit LcdCounterView(LcdCounterInputs inputs, QWidget* parent = nullptr, Clock* clock = nullptr);

    void setInputs(LcdCounterInputs inputs);
    const LcdCounterInputs& inputs() const { return inputs_; }

    LcdCounterLayout layoutNow() const { return lcdCounterLayout(size()); }
    // The keys (named "tasbih-lcd-key" and "tasbih-lcd-reset-key").
    CounterKey* countKey() const { return key_; }
    CounterKey* resetKey() const { return reset_; }
    bool keyPressed() const;
    bool resetPressed() const;
    // How far each key has travelled down now, in pixels.
    double keyTravel() const;
    double resetTravel() const;

    QSize sizeHint() const override { return {332, 391}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    void placeKeys();
    void paintDigits(QPainter& p, const LcdCounterLayout& layout, double ratio);
    void retext();
    void keyMoved();
    void resetMoved();

    LcdCounterInputs inputs_;
    // The body and the empty face, drawn again only for another size, look or screen density.
    QPixmap case_;
    QString caseKey_;
    // Each place of the display with each character it has shown, kept with the body.
    QHash<int, QPixmap> digits_;
    CounterKey* key_;
    CounterKey* reset_;
    KeyTravel* keyTravel_;
    KeyTravel* resetTravel_;
    LongPressReset* resetGesture_;
};

}  // namespace norvex
