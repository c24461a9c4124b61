#pragma once

// The touch target of a bookmark on the page: an invisible box at least 48 (56 in the elderly
// layout) square, or only as wide as the mark when compact, announced as a button named after
// the mark. A long press, a right click, or Enter/Space/the menu key on it hands the mark on.

#include "features/mushaf/presentation/widgets/fasil/fasil_mark.h"

#include <QTimer>
#include <QWidget>

#include <functional>

namespace norvex {

// The keyboard focus ring of a bookmark's touch target, drawn over `widget` while it has focus.
void paintFasilFocusRing(QWidget* widget);

class FasilTouchable : public QWidget {
    Q_OBJECT
public:
    FasilTouchable(const FasilMark& mark, std::function<void(const FasilMark&)> onLongPress, QWidget* parent);

    void setMark(const FasilMark& mark);
    const FasilMark& mark() const { return mark_; }
    void setOnLongPress(std::function<void(const FasilMark&)> onLongPress) { onLongPress_ = std::move(onLongPress); }

public Q_SLOTS:
    void activate();  // the screen reader's press action

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    FasilMark mark_;
    std::function<void(const FasilMark&)> onLongPress_;
    QTimer hold_;
};

}  // namespace norvex
