#pragma once

// The widget that shows one placed bookmark above the page: its ribbon or tab turned and
// clipped as placed, with its entrance. It is its own repaint area, reaches kFasilBleed beyond
// the piece so glows and shadows show, and lets every touch through to what lies below.

#include "features/mushaf/presentation/widgets/fasil/fasil_layout.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace norvex {

class Clock;
class FasilEntrance;
class FasilTouchable;

class FasilMarkHost : public QWidget {
    Q_OBJECT
public:
    // The entrance is decided here, once: a later placement of the same mark keeps it.
    FasilMarkHost(const FasilPlacement& placement, Clock& clock, QWidget* parent);

    void setPlacement(const FasilPlacement& placement);
    const FasilPlacement& placement() const { return placement_; }
    const FasilEntrance& entrance() const { return *entrance_; }

    // Paints the piece with its turn and clip, its top-left at the origin of `painter`.
    static void paintPlaced(QPainter& painter, const FasilPlacement& placement, const Theme& theme);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void paintPiece(QPainter& painter);

    FasilPlacement placement_;
    FasilEntrance* entrance_;
    // What the settled piece painted, reused until the placement, the theme, the size or the
    // pixel ratio changes: a page repaints its marks far more often than they change, and
    // the cloth's shadows and weave cost milliseconds each time.
    QImage settled_;
    quint64 settledTheme_ = 0;
};

// The widgets of a layer's placed marks, kept by mark id: one host per placement and, where the
// placement has a touch box, one touchable above the hosts. A mark that stays keeps its widgets
// (and so its entrance); a mark that goes takes them along.
class FasilMarkWidgets {
public:
    void sync(QWidget* layer, const QList<FasilPlacement>& placements, Clock& clock,
              const std::function<void(const FasilMark&)>& onMark);

private:
    QHash<qint64, QPointer<FasilMarkHost>> hosts_;
    QHash<qint64, QPointer<FasilTouchable>> touchables_;
};

}  // namespace norvex
