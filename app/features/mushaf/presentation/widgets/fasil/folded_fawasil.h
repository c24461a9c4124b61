#pragma once

// The folded strip: one small folded ribbon or the lower part of a folded tab per bookmark that
// is not on the shown pages, side by side from the start side. Each item is one button named by
// the screen's label function; a click jumps to the bookmark, a long press (a hold, a right
// click or the menu key) opens its actions. Tints never appear: a strip of only tints is empty,
// takes no room and no touches.

#include "features/mushaf/presentation/widgets/fasil/fasil_layout.h"

#include <QTimer>
#include <QWidget>

#include <functional>

namespace norvex {

using FasilMarkAction = std::function<void(const FasilMark&)>;

// The size of one folded item: 32 x 48, or 42 x 56 in the elderly layout.
QSizeF foldedFasilItemSize(const FasilLook& look);
// The folded piece of a mark under its own look, placed in its item box.
FasilPlacement foldedFasilPlacement(const FasilMark& mark, const FasilLook& look);

class FoldedFasilItem : public QWidget {
    Q_OBJECT
public:
    FoldedFasilItem(const FasilPlacement& placement, QWidget* parent);

    void setPlacement(const FasilPlacement& placement, const QString& label);
    const FasilMark& mark() const { return placement_.mark; }
    void setActions(FasilMarkAction onTap, FasilMarkAction onActions);

public Q_SLOTS:
    void activate();  // the screen reader's press action: the tap

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void openActions();

    FasilPlacement placement_;
    FasilMarkAction onTap_;
    FasilMarkAction onActions_;
    QTimer hold_;
    bool pressed_ = false;
};

class FoldedFawasil : public QWidget {
    Q_OBJECT
public:
    explicit FoldedFawasil(QWidget* parent = nullptr);

    // The marks to show (tints are left out), the screen's look, the callbacks and the
    // accessible label of an item.
    void set(const QList<FasilMark>& marks, const FasilLook& look, FasilMarkAction onTap, FasilMarkAction onActions,
             std::function<QString(const FasilMark&)> label);

    const QList<FoldedFasilItem*>& items() const { return items_; }
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* e) override;

private:
    void place();

    QList<FoldedFasilItem*> items_;
    QSize size_;
};

}  // namespace norvex
