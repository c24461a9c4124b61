#pragma once

// The grid of the memorisation map, painted by this one widget: a rounded cell per page or surah
// in rows that wrap by the width (right to left in Arabic), each filled by its strength or verse
// state with its text and, from cell size 34, its mark. A fill that changes moves to the new
// colour over 200 ms on the given clock (at once under reduced motion). Every cell is one
// accessible button of its own. Taps open a cell; two fingers pinch the size, and the trackpad's
// zoom gesture and Ctrl+wheel feed the same limits.

#include "core/async/clock.h"
#include "features/hifz/domain/hifz_map_rules.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QWidget>

class QTouchEvent;

#include <memory>

namespace norvex {

struct MapCell {
    qint64 number = 0;
    QString label{};                     // the surah's name, or the page number
    QString numberLabel{};               // the surah's number in surah mode; empty for pages
    Strength strength = Strength::none;  // none in the Mastery view
    std::optional<VerseState> state{};   // set in the Mastery view
    QString spoken{};                    // "Page 3: Weak"
    bool operator==(const MapCell&) const = default;
};

class HifzMapGrid : public QWidget {
    Q_OBJECT
public:
    HifzMapGrid(Clock& clock, QWidget* parent = nullptr);

    void setCells(QList<MapCell> cells, bool surahs);
    void setCellSize(double size);
    double cellSize() const { return cellSize_; }
    const QList<MapCell>& cells() const { return cells_; }
    // The box of cell `index` (for taps in tests); empty outside the list.
    QRectF cellRect(int index) const;
    // The fill a cell shows now (mid-animation, the colour between).
    QColor shownFill(int index) const;
    bool animating() const { return progress_ < 1; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void opened(qint64 number);
    // A pinch, zoom gesture or Ctrl+wheel asked for this size (already within the limits).
    void sizeRequested(double size);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent*) override;
    bool event(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    struct Layout {
        int columns = 1;
        double cellWidth = 0;
    };
    Layout layoutFor(int width) const;
    QColor fillOf(const MapCell& cell) const;
    void placeAccessibleCells();
    void step();
    bool handleTouch(QTouchEvent* e);

    Clock& clock_;
    QList<MapCell> cells_;
    bool surahs_ = false;
    double cellSize_ = kMapCellDefault;
    QList<MapCell> previous_;  // what the cells showed when the fill animation began
    std::chrono::microseconds animationStart_{};
    double progress_ = 1;
    std::unique_ptr<Timer> timer_;
    QList<QWidget*> accessibleCells_;
    MapPinch pinch_;
    // The pixel size each cell text fits its box at, by text and box, for the font it was fitted
    // in: fitting lays a text out several times, and the cells repaint with every scroll.
    QHash<QString, int> fitted_;
    QString fittedFont_;
    // Each cell's rounded box, drawn once per fill colour at the cells' size: stroking a rounded
    // outline for every cell is most of a paint.
    struct CellFaces {
        QSizeF size;
        QRgb border = 0;
        qreal ratio = 1;
        QHash<QRgb, QImage> images;
    } faces_;
};

}  // namespace norvex
