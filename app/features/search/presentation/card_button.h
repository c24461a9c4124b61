#pragma once

// The pressable card of the search results (a found verse, a typed place, a recent search): one
// button over its laid-out content, on the look's paper with a corner radius of 12, raised while
// pointed at, ringed while focused, and pressed with Enter or Space as well as a click.

#include <QAbstractButton>

namespace norvex {

class CardButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CardButton(QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
};

// A one-pixel rule in the look's border colour, between the parts of a card or a sheet.
class HairLine : public QWidget {
    Q_OBJECT
public:
    explicit HairLine(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace norvex
