#pragma once

// A subtree dressed by the interface look: its one child (and everything below it) sees the
// theme around it re-dressed by `lookThemeData`, so that views coloured by the look and views
// coloured by the tokens agree. The theme follows the surrounding one when that changes.

#include <QWidget>

namespace norvex {

class LookTheme : public QWidget {
    Q_OBJECT
public:
    // `child` is reparented into the subtree and fills it.
    explicit LookTheme(QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }

private:
    QWidget* child_;
};

}  // namespace norvex
