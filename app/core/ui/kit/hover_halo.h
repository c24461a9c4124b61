#pragma once

// A circular halo around an icon-sized control, shown while the pointer hovers over it, while it
// has keyboard focus (with a ring) and while it is pressed (denser, slightly smaller). The halo
// is drawn in the window's overlay above the screen, centred on the control, and fades in and
// out over 140 ms; Enter and Space activate the control.

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QVariantAnimation;

namespace norvex {

class HaloOverlay;

class HoverHalo : public QWidget {
    Q_OBJECT
public:
    // `child` (the control's picture) is reparented and takes no pointer input of its own.
    HoverHalo(QWidget* child, double radius, QWidget* parent = nullptr);
    ~HoverHalo() override;

    bool hovered() const { return hovered_; }
    bool pressed() const { return pressed_; }
    bool focused() const { return focused_; }
    // Whether the halo is in the overlay, and its opacity and scale as drawn.
    bool haloShown() const;
    double fade() const { return fade_; }
    double haloScale() const { return scale_; }
    double radius() const { return radius_; }
    void setLongPressEnabled(bool on) { longPress_ = on; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void tapped();
    void longPressed();

public Q_SLOTS:
    void activate() { Q_EMIT tapped(); }

protected:
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void moveEvent(QMoveEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class HaloOverlay;
    void flagsChanged();
    void place();

    QWidget* child_;
    double radius_;
    bool hovered_ = false, pressed_ = false, focused_ = false;
    bool longPress_ = false, longFired_ = false;
    double fade_ = 0, scale_ = 1;
    QVariantAnimation* fadeAnimation_ = nullptr;
    QVariantAnimation* scaleAnimation_ = nullptr;
    QPointer<HaloOverlay> overlay_;
    QTimer longTimer_;
};

}  // namespace norvex
