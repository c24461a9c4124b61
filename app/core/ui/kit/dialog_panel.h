#pragma once

// The surface of the kit's dialogs: the theme's dialog fill, edge and corner radius; it takes the
// clicks that land on it, so they do not reach the barrier behind.

#include <QWidget>

namespace norvex {

class DialogPanel : public QWidget {
public:
    explicit DialogPanel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override {}
};

}  // namespace norvex
