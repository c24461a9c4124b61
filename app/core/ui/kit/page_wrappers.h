#pragma once

// Wrappers the root view puts around every page. On the desktop neither adds anything of its
// own yet: the application menu of other desktops and the metered-network banner have no
// counterpart here, so both show their child unchanged.

#include <QWidget>

namespace norvex {

// Shows `child` filling itself.
class PassThroughWrapper : public QWidget {
    Q_OBJECT
public:
    PassThroughWrapper(QWidget* child, QWidget* parent = nullptr);
    QWidget* child() const { return child_; }

private:
    QWidget* child_;
};

class MacMenu : public PassThroughWrapper {
    Q_OBJECT
public:
    using PassThroughWrapper::PassThroughWrapper;
};

class CellularDownloadsBanner : public PassThroughWrapper {
    Q_OBJECT
public:
    using PassThroughWrapper::PassThroughWrapper;
};

// Hides the on-screen keyboard — on the desktop: takes the focus from a text field — when the
// user starts dragging its child (a tab view) sideways (`dismissKeyboard` of the navigation
// observers). Events go on to the child as before.
class DismissKeyboardOnSwipe : public PassThroughWrapper {
    Q_OBJECT
public:
    DismissKeyboardOnSwipe(QWidget* child, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointF pressAt_;
    bool pressed_ = false;
    bool fired_ = false;
};

}  // namespace norvex
