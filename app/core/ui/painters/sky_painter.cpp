#include "core/ui/painters/sky_painter.h"

#include "core/ui/contrast.h"
#include "core/ui/painters/ornament_paths.h"

#include <random>

namespace norvex {

void SkyPainter::paint(QPainter& painter, QSizeF size) const {
    // mt19937's sequence is fixed by the standard; the distributions of the standard library are
    // not, so the uniform numbers are made here to keep the sky the same on every platform.
    std::mt19937 generator(seed);
    const auto uniform = [&generator] { return double(generator()) / 4294967296.0; };
    QPainterPath faint;
    QPainterPath bright;
    for (int i = 0; i < starCount; ++i) {
        const double u1 = uniform();
        const double u2 = uniform();
        const double u3 = uniform();
        const QPointF centre(u1 * size.width(), u2 * size.height());
        if (u3 > 0.9)
            bright.addPath(starPath(centre, 3.2, 8, 0.35));
        else
            faint.addPath(starPath(centre, 1.4, 8, 0.35));
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(faint, withOpacity(colour, 0.25));
    painter.fillPath(bright, withOpacity(colour, 0.55));
    painter.restore();
}

}  // namespace norvex
