#pragma once

// Where a pager stands, for the views that follow it (the page-turn effect of every item, the
// reading screen's turning flag): the fractional item index, none before the pager has a
// view with a size, and whether it is moving under a drag or an animation.

#include <QObject>

#include <optional>

namespace norvex {

class PagerPosition : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool hasPosition() const = 0;
    // The fractional item index; none while there is no position.
    virtual std::optional<double> page() const = 0;
    virtual bool isScrolling() const = 0;

Q_SIGNALS:
    // The position or the scrolling flag changed.
    void changed();
};

}  // namespace norvex
