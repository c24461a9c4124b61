#pragma once

// Shows and hides a child (a bar, a banner, a floating player) by fading and sliding it. While
// it animates out the child stays drawn but takes no pointer input and no focus; when the
// animation ends it is removed. With reduced motion it shows and hides at once.

#include <QPointF>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;
class QGraphicsOpacityEffect;

namespace norvex {

class Reveal : public QWidget {
    Q_OBJECT
public:
    // `offset`: where the slide starts, as a fraction of the child's width and height.
    Reveal(QWidget* child, bool shown, QPointF offset, QWidget* parent = nullptr, int durationMs = 200);

    bool shown() const { return shown_; }
    void setShown(bool shown);
    // A new child while shown shows at once; none keeps drawing the last child.
    void setChild(QWidget* child);
    QWidget* lastChild() const { return lastChild_; }

    // The controller, 0 (hidden) .. 1 (shown), and the eased value drawn.
    double controller() const { return t_; }
    double curved() const;
    // True when the child is drawn (shown, or animating out).
    bool drawsChild() const { return lastChild_ && t_ > 0; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void apply();
    void animateTo(double target);

    QPointer<QWidget> lastChild_;
    QPointF offset_;
    int duration_;
    bool shown_;
    double t_;
    QVariantAnimation* animation_ = nullptr;
    QGraphicsOpacityEffect* effect_ = nullptr;
};

}  // namespace norvex
