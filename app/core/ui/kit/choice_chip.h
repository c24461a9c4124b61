#pragma once

// A choice chip in the theme's chip values: a rounded label that is selected or not, with a
// check mark when selected. Chips of one parent may be exclusive (one choice) or independent.

#include <QAbstractButton>

namespace norvex {

class ChoiceChip : public QAbstractButton {
    Q_OBJECT
public:
    explicit ChoiceChip(const QString& label, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace norvex
