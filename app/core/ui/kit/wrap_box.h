#pragma once

// A wrap of child widgets: each at its size hint, laid out in rows from the start side (the
// right in right to left), `spacing` apart within a row and `runSpacing` between rows, as many
// to a row as fit. Its height follows its width.

#include <QWidget>

namespace norvex {

class WrapBox : public QWidget {
    Q_OBJECT
public:
    WrapBox(int spacing, int runSpacing, QWidget* parent = nullptr);

    // Reparents `item` into the wrap, after the others.
    void add(QWidget* item);
    const QList<QWidget*>& items() const { return items_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent*) override;
    bool event(QEvent* e) override;

private:
    // The place of every item at `width`, in the left-to-right frame.
    QList<QRect> placesAt(int width) const;

    int spacing_;
    int runSpacing_;
    QList<QWidget*> items_;
};

}  // namespace norvex
