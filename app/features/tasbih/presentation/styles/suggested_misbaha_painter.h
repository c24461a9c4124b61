#pragma once

// The light, flat drawing of the prayer-bead chain: a vertical string the user pulls beads down
// one at a time, plus the two drawing steps both drawings share: one shaded flat bead and the
// round-end glow.

#include "features/tasbih/presentation/styles/bead_look.h"

#include <QPainter>
#include <QPointF>
#include <QSizeF>

#include <functional>
#include <memory>
#include <vector>

namespace norvex {

class MisbahaGlow;
class MisbahaMotion;

// The bead that closes a round on the flat chain: darker and with less glow.
BeadLook terminalLook(const BeadLook& look);

// The layers a flat bead is drawn with, in order.
enum class FlatBeadLayer { shadow, body, innerGlow, highlight };
std::vector<FlatBeadLayer> flatBeadLayers(const BeadLook& look, bool shadow);

// One flat shaded bead; a bead of one look and radius is drawn once and kept as a sprite.
void drawBead(QPainter& painter, QPointF centre, const BeadLook& look, double radius, bool shadow = true);
// The round-end glow for a glow-clock value: it rises and falls once as the value goes 0 to 1.
void drawGlow(QPainter& painter, QPointF centre, double radius, double value);

// The flat chain's geometry for a drawing size; the view's drag scale is its gap.
struct FlatChainGeometry {
    explicit FlatChainGeometry(QSizeF size);
    double width, height;
    double beadRadius;  // r
    double pitch;       // 1.96 r
    double base;        // the lowest waiting bead
    double gapLength;   // the pull from above the gap to below it, never below 1
    double chainX(double y) const;
    double beadY(double t) const;
};

class SuggestedMisbahaPainter {
public:
    const MisbahaGlow* glow = nullptr;
    const MisbahaMotion* motion = nullptr;
    const BeadLook* look = nullptr;
    QColor color = {};  // the string
    std::shared_ptr<const std::function<bool(long long)>> terminalTest = {};

    struct PlacedBead {
        long long index;
        QPointF centre;
        double radius;
        bool terminal;
    };
    // The beads drawn at `size`, in drawing order (the lowest first).
    std::vector<PlacedBead> beadsFor(QSizeF size) const;

    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const SuggestedMisbahaPainter& old) const {
        return look != old.look || motion != old.motion || color != old.color || terminalTest != old.terminalTest;
    }
};

}  // namespace norvex
