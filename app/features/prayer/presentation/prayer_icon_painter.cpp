/*
 * Draws one prayer's picture from filled circles and round-ended lines in design units. Both axes
 * are scaled by width / 64, so a box that is not square keeps round shapes but is not filled or
 * fitted in height. Painter state is saved on entry and restored on exit, so the caller gets its
 * own pen, brush, clip and transform back.
 */
#include "features/prayer/presentation/prayer_icon_painter.h"

#include <QPainter>
#include <QtMath>

namespace norvex {

namespace {

QColor whiteAt(double alpha) {
    QColor c(Qt::white);
    c.setAlphaF(float(alpha));
    return c;
}

// Both shapes set pen and brush themselves, so they can be called in any order without one's state
// leaking into the next.
struct Strokes {
    QPainter& p;
    void disc(double x, double y, double r, const QColor& colour) const {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QPointF(x, y), r, r);
    }
    void line(double x1, double y1, double x2, double y2, const QColor& colour, double width) const {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    // Eight rays around a sun centred at (32, cy).
    void rays(double cy, double r, const QColor& colour) const {
        // The rays stand 45 degrees apart, begin 4 units outside the disc and are 6 long: with r =
        // 13 they run from 17 to 23 units off the centre.
        for (int k = 0; k < 8; ++k) {
            const double a = qDegreesToRadians(45.0 * k);
            const double c = std::cos(a);
            const double s = std::sin(a);
            line(32 + (r + 4) * c, cy + (r + 4) * s, 32 + (r + 10) * c, cy + (r + 10) * s, colour, 3);
        }
    }
};

}  // namespace

void PrayerIconPainter::paint(QPainter& painter, const QSizeF& size) const {
    // Written as negated comparisons so that a NaN size is turned away along with zero and
    // negative ones.
    if (!(size.width() > 0) || !(size.height() > 0)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = size.width() / 64.0;
    painter.scale(scale, scale);
    const Strokes s{painter};
    switch (kind) {
        case PrayerKind::fajr: {
            const QColor sun(0xFFFFC18F);
            painter.save();
            // Cuts off the sun's lower half and the rays that point down. The clip must be gone
            // before the horizon is drawn, since that line lies at 42, below the clip's edge at
            // 41.
            painter.setClipRect(QRectF(0, 0, 64, 41));
            s.disc(32, 42, 13, sun);
            s.rays(42, 13, sun);
            painter.restore();
            s.line(4, 42, 60, 42, Qt::white, 2.5);
            s.disc(52, 11, 1.8, Qt::white);
            s.disc(12, 16, 1.3, whiteAt(0.8));
            break;
        }
        case PrayerKind::dhuhr: {
            const QColor sun(0xFFFFD57A);
            s.disc(32, 32, 13, sun);
            s.rays(32, 13, sun);
            break;
        }
        case PrayerKind::asr: {
            const QColor sun(0xFFFFCF6E);
            s.disc(32, 28, 12, sun);
            s.rays(28, 12, sun);
            s.line(6, 56, 58, 56, whiteAt(0.75), 2.5);
            break;
        }
        case PrayerKind::maghrib:
            painter.save();
            // The disc's top is at 46 - 17 = 29, so the clip leaves a cap 15 units high. The line
            // at 45, 2.5 thick, then covers the cut edge at 44.
            painter.setClipRect(QRectF(0, 0, 64, 44));
            s.disc(32, 46, 17, QColor(0xFFFFAD62));
            painter.restore();
            s.line(4, 45, 60, 45, Qt::white, 2.5);
            s.line(14, 52, 50, 52, whiteAt(0.6), 2);
            s.line(22, 58, 42, 58, whiteAt(0.4), 2);
            break;
        default: {
            s.disc(32, 32, 19, QColor(0xFFF6EDD2));
            const QColor crater(0xFFE3D6B0);
            s.disc(25, 27, 3.4, crater);
            s.disc(38, 38, 2.6, crater);
            s.disc(36, 24, 1.6, crater);
            s.disc(8, 10, 1.5, Qt::white);
            s.disc(58, 16, 1.2, Qt::white);
            break;
        }
    }
    painter.restore();
}

}  // namespace norvex
