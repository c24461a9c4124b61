#pragma once

// Where the follow mark of the recited word or verse sits on a page: an invisible child over
// the follow rectangle, which the reading screen finds (by its object name "follow-mark") to
// keep the recited place in view.

#include <QWidget>

namespace norvex {

class FollowMark : public QWidget {
    Q_OBJECT
public:
    explicit FollowMark(QWidget* parent);
    // The rectangle in the parent's coordinates.
    void place(const QRectF& rect);
    const QRectF& area() const { return area_; }

private:
    QRectF area_;
};

}  // namespace norvex
