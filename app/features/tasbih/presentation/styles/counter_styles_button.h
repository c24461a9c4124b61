#pragma once

// The big-button counter (the `button` look): one large round button labelled "Count" inside a
// ring that fills as the round advances. A tap calls the screen's count action; the view keeps
// only whether the button is held.

#include "features/tasbih/presentation/styles/counter_styles_painters.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

namespace norvex {

class CounterKey;
class KeyTravel;

struct PressButtonInputs {
    std::function<void(bool announce)> onCount = {};
    double progress = 0;  // 0..1 of the round
    bool large = false;   // the elderly look
    bool animate = true;
};

class PressButtonView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kTravel = 12;

    explicit PressButtonView(PressButtonInputs inputs, QWidget* parent = nullptr);

    void setInputs(PressButtonInputs inputs);
    const PressButtonInputs& inputs() const { return inputs_; }

    PressButtonLayout layoutNow() const { return pressButtonLayout(size(), inputs_.large); }
    // The button (named "tasbih-press-button").
    CounterKey* button() const { return button_; }
    bool pressed() const;
    double travel() const;

    QSize sizeHint() const override { return {312, 312}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    void placeButton();
    void moved();

    PressButtonInputs inputs_;
    // The face at rest, drawn again only for another size, look, language or screen density.
    QPixmap face_;
    QString faceKey_;
    CounterKey* button_;
    KeyTravel* travel_;
};

}  // namespace norvex
