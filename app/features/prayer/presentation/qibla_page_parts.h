#pragma once

// The pieces of the qibla page below its map: the row of the two figures, centred and wrapping
// to two lines when they do not fit side by side, and the desktop's note.

#include <QWidget>

namespace norvex {

class KitLabel;

class QiblaFiguresRow : public QWidget {
    Q_OBJECT
public:
    QiblaFiguresRow(const QString& degrees, const QString& distance, QWidget* parent = nullptr);
    KitLabel* degrees() const { return degrees_; }
    KitLabel* distance() const { return distance_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent*) override;
    bool event(QEvent* e) override;

private:
    bool fitsOnOneLine(int width) const;
    void place();

    KitLabel* degrees_;
    KitLabel* distance_;
};

// A rounded panel in the control colour at 10 % with a map icon and the text.
class QiblaDesktopNote : public QWidget {
    Q_OBJECT
public:
    QiblaDesktopNote(const QString& text, QWidget* parent = nullptr);
    KitLabel* label() const { return label_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    KitLabel* label_;
};

}  // namespace norvex
