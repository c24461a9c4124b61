#pragma once

// A handle at either end of a verse selection: a 44 × 44 touch target centring a 26 × 26 disc
// in the mode's control colour, ringed in its on-control colour, with a soft shadow. Every move
// of a drag reports the pointer's global position. Labelled for assistive technology.

#include <QPoint>
#include <QWidget>

#include <functional>

namespace norvex {

class SelectionHandle : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 44;
    static constexpr int kDisc = 26;

    SelectionHandle(std::function<void(QPoint global)> onDrag, const QString& label, QWidget* parent);

    void setOnDrag(std::function<void(QPoint global)> onDrag) { onDrag_ = std::move(onDrag); }
    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::function<void(QPoint global)> onDrag_;
    bool dragging_ = false;
};

}  // namespace norvex
