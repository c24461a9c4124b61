#pragma once

// An on/off switch in the theme's switch values; the thumb slides over 150 ms (at once with
// reduced motion). Space and Enter toggle it; it reports itself as a checkable control.

#include <QAbstractButton>

class QVariantAnimation;

namespace norvex {

class KitSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit KitSwitch(const QString& label = {}, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {52, 32}; }
    double thumbPosition() const { return position_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    void animate();
    double position_ = 0;
    QVariantAnimation* animation_ = nullptr;
};

}  // namespace norvex
