#pragma once

// The home page's hook for a system back action: on a platform with one, two presses in a short
// while could leave the program. This desktop has none, so the wrapper shows its child
// unchanged; a timer it may hold is stopped when it goes, so it never calls into a page that is
// gone.

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace norvex {

class BackTwiceToExit : public QWidget {
    Q_OBJECT
public:
    explicit BackTwiceToExit(QWidget* parent = nullptr) : QWidget(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    ~BackTwiceToExit() override {
        if (timer_) timer_->stop();
    }

    // The page shown; the previous one is deleted. The wrapper itself stays, with its state.
    void setChild(QWidget* child) {
        if (child_) {
            child_->hide();
            child_->deleteLater();
        }
        child_ = child;
        if (child) layout()->addWidget(child);
    }
    QWidget* child() const { return child_; }
    QTimer* timer() const { return timer_; }

private:
    QPointer<QWidget> child_;
    QPointer<QTimer> timer_;  // never started on the desktop
};

}  // namespace norvex
