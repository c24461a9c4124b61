#pragma once

// A horizontal slider in the theme's slider values: the active track from the start side to
// the thumb. The arrow keys, Page Up/Down, Home and End move it (mirrored right to left).

#include <QAbstractSlider>

namespace norvex {

class KitSlider : public QAbstractSlider {
    Q_OBJECT
public:
    explicit KitSlider(const QString& label = {}, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {200, 40}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int valueAt(double x) const;
    QRectF track() const;
};

}  // namespace norvex
