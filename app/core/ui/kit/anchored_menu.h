#pragma once

// A menu anchored to a button: a panel of items in the theme's menu values, opened in the
// window's overlay layer just below the anchor and aligned with its start edge (the right edge
// in right to left), moved up or in when the window is too small. Up and Down (and Tab) move
// between items, Enter or Space chooses, Escape or a click outside closes it. The result is the
// index of the item chosen, an invalid QVariant when it was closed without a choice.

#include "core/ui/kit/modal_route.h"

#include <QAbstractButton>
#include <QPointer>

namespace norvex {

struct MenuItemSpec {
    QString label{};
    QString icon{};  // optional kit icon name
    bool enabled = true;
    bool checked = false;  // shows a check mark (the current choice of a drop-down)
};

class MenuItemButton : public QAbstractButton {
    Q_OBJECT
public:
    MenuItemButton(const MenuItemSpec& spec, QWidget* parent);
    QSize sizeHint() const override;
    bool isCurrent() const { return spec_.checked; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override { update(); }

private:
    MenuItemSpec spec_;
};

class AnchoredMenu : public ModalRoute {
    Q_OBJECT
public:
    AnchoredMenu(QWidget* anchor, const QList<MenuItemSpec>& items, const QString& key = {});

    QList<MenuItemButton*> items() const { return items_; }
    // The item that gets the focus when the menu opens: the current one, else the first enabled.
    MenuItemButton* initialItem() const;

protected:
    QRect panelGeometry(QSize size) const override;
    QColor barrierColour() const override { return Qt::transparent; }
    void keyPressEvent(QKeyEvent* e) override;

private:
    void moveFocus(int step);
    QPointer<QWidget> anchor_;
    QList<MenuItemButton*> items_;
};

QFuture<QVariant> showAnchoredMenu(QWidget* anchor, const QList<MenuItemSpec>& items, AnchoredMenu** opened = nullptr,
                                   const QString& key = {});

}  // namespace norvex
