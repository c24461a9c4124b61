#pragma once

// The widget that shows one placed bookmark above the page: its ribbon or tab turned and
// clipped as placed, with its entrance. It is its own repaint area, reaches kFasilBleed beyond
// the piece so glows and shadows show, and lets every touch through to what lies below.

#include "features/mushaf/presentation/widgets/fasil/fasil_layout.h"

#include <QWidget>

namespace norvex {

class Clock;
class FasilEntrance;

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
    FasilPlacement placement_;
    FasilEntrance* entrance_;
};

}  // namespace norvex
