#pragma once

// A modal entry of the window's overlay layer: a barrier over the whole window and a panel
// above it. Escape, and a tap on the barrier when dismissible, close it without a value; Tab
// cycles within it; the focus returns to where it was when it closes. The result is delivered
// once, as a future and as the `closed` signal.

#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QVariant>
#include <QWidget>

class QVariantAnimation;

namespace norvex {

class ModalRoute : public QWidget {
    Q_OBJECT
public:
    explicit ModalRoute(QWidget* context);
    ~ModalRoute() override;

    // Puts the route into the window's overlay layer and gives the focus to `initialFocus`
    // (the panel when none).
    void open(QWidget* initialFocus = nullptr);
    // Closes with `value` (an invalid QVariant for a dismissal). Later calls do nothing.
    void close(const QVariant& value = {});

    QFuture<QVariant> result() { return promise_.future(); }
    bool isClosed() const { return closed_; }

    void setDismissible(bool on) { dismissible_ = on; }
    // 0 while entering, 1 when shown (always 1 with reduced motion).
    double entrance() const { return entrance_; }

Q_SIGNALS:
    void closed(const QVariant& value);

protected:
    // Where the panel goes for the route's size; set by subclasses.
    virtual QRect panelGeometry(QSize size) const = 0;
    virtual QColor barrierColour() const = 0;
    QWidget* panel() const { return panel_; }
    void setPanel(QWidget* panel);
    virtual void entranceChanged() {}

    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent*) override;
    bool focusNextPrevChild(bool next) override;
    QColor withAlpha(QColor c) const;

private:
    QWidget* panel_ = nullptr;
    QPointer<QWidget> previousFocus_;
    QPromise<QVariant> promise_;
    QVariantAnimation* animation_ = nullptr;
    double entrance_ = 1;
    bool dismissible_ = true;
    bool closed_ = false;
};

}  // namespace norvex
