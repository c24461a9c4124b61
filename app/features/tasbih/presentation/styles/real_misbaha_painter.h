#pragma once

// The three-dimensional prayer-bead chain: the oval loop of 33 beads and the metal joint bead on
// a floor, seen through `MisbahaCamera`, with the imam (a turned body, a ball and a metal cap)
// hanging outward from the joint, a tassel of 22 strands, soft cast shadows, contact shadows,
// the string, a faint halo and the round-end glow. Every bead and imam piece is shaded by the
// bead program in a small rectangle around it.

#include "features/tasbih/presentation/styles/bead_look.h"
#include "features/tasbih/presentation/styles/bead_shader.h"
#include "features/tasbih/presentation/styles/misbaha_camera.h"

#include <QColor>
#include <QPainter>
#include <QSizeF>

#include <memory>
#include <vector>

namespace norvex {

class MisbahaGlow;
class MisbahaMotion;

struct BeadUniformExtras {
    QPointF b{};  // the far end of a turned piece; (0, 0) for round pieces
    bool metal = false;
    Vec3 n1{}, n2{};  // directions to the neighbours, weighted by closeness
    double ratio = 1;
    int shape = 0;  // 0 round bead or ball, 1 imam body, 2 metal cap, 3 joint bead
};

// Writes the 38 values of one piece, in the program's order.
void setBeadUniforms(BeadProgramInstance& instance, const BeadLook& look, QPointF centre, const Vec3& axis,
                     const Vec3& light, double radius, double seed, const BeadUniformExtras& extras = {});

// Program instances kept from paint to paint: one per piece drawn, made the first time a paint
// needs that many and dropped when the program changes.
class BeadInstancePool {
public:
    void begin(BeadProgram* program);
    // None when there is no program.
    BeadProgramInstance* next();
    std::size_t size() const { return instances_.size(); }

private:
    BeadProgram* owner_ = nullptr;
    std::vector<std::unique_ptr<BeadProgramInstance>> instances_;
    std::size_t counter_ = 0;
};

// One strand of the tassel: its length (in bead radii), its turn from the imam's direction and
// its shade (-0.5..0.5).
struct TasselStrand {
    double length = 0, angle = 0, shade = 0;
};
// The 22 strands, the same on every run.
const std::vector<TasselStrand>& tasselStrands();

class RealMisbahaPainter {
public:
    const MisbahaGlow* glow = nullptr;
    const MisbahaMotion* motion = nullptr;
    const BeadLook* look = nullptr;
    QColor color = {};  // the halo
    std::shared_ptr<BeadProgram> program = {};
    bool pending = false;  // the program's availability is not known yet: draw nothing
    std::shared_ptr<BeadInstancePool> pool = std::make_shared<BeadInstancePool>();

    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const RealMisbahaPainter& old) const {
        return look != old.look || color != old.color || program != old.program || motion != old.motion ||
               pending != old.pending;
    }
};

}  // namespace norvex
