/*
 * Paints verse-end markers in layers: paper over the printed marker, then the ornament, a disc and
 * the verse number. Theme art takes precedence over a rosette image, and a look with neither can
 * still lay a tint disc through paintGround. Sizes are multiples of the marker radius, so a marker
 * scales as a whole. The painting methods save and restore the painter around their own changes.
 */
#include "features/mushaf/presentation/widgets/page/marker_look.h"

#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/fonts/font_families.h"
#include "core/ui/painters/colour_matrix.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

QColor markerWithAlpha(QColor colour, double alpha) {
    colour.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return colour;
}

// A verse number in the rosette's face, laid out right to left from x = 0.
void drawNumber(QPainter& painter, QPointF centre, qint64 number, double radius, const QColor& colour) {
    const double f = markerNumberFactor(number);
    const double size = radius * f;
    // Written as a negation so that a NaN size is turned away along with zero and negative ones.
    if (!(size > 0)) return;
    QFont font;
    font.setFamilies(resolveFontFamilies({QString(fontfamily::mushafText)}));
    // The painter works in page units, where a marker is a few units wide: a point size keeps
    // the fraction that a pixel size would round away.
    font.setPointSizeF(size * 72.0 / painter.device()->logicalDpiY());
    font.setWeight(QFont::Bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    QTextLayout layout(arabicIndicDigits(number), font, painter.device());
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    double width = 0;
    double ascent = 0;
    if (line.isValid()) {
        // The line is first laid out very wide to measure the number, then narrowed to that width;
        // right-to-left text would otherwise sit at the far edge of the wide line.
        line.setLineWidth(1e6);
        width = line.naturalTextWidth();
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
        ascent = line.ascent();
    }
    layout.endLayout();
    painter.setPen(colour);
    // The baseline lies a quarter of the size below the centre: a two-digit number at radius 10
    // has it 2.575 lower. Drawing starts from the line's top, hence the ascent taken off.
    const double baseline = centre.y() + size * 0.2575;
    layout.draw(&painter, QPointF(centre.x() - width / 2, baseline - ascent));
}

}  // namespace

double markerNumberFactor(qint64 number) {
    if (number <= 9) return 1.15;
    if (number > 99) return 0.78;
    return 1.0;
}

QRectF artMarkerRect(QPointF centre, QSizeF pictureSize, double radius) {
    if (!(pictureSize.width() > 0) || !(pictureSize.height() > 0)) return {};
    // The tighter side decides. At radius 10 a 100 by 200 picture may scale by 0.208 or 0.131, and
    // 0.131 draws it 13.1 by 26.2.
    const double k = std::min(2.08 * radius / pictureSize.width(), 2.62 * radius / pictureSize.height());
    const QSizeF size(pictureSize.width() * k, pictureSize.height() * k);
    return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

void MarkerLook::paintGround(QPainter& painter, QPointF centre, double radius) const {
    if (!hasGround()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(markerWithAlpha(*tint, 0.45));
    painter.drawEllipse(centre, 0.95 * radius, 0.95 * radius);
    painter.restore();
}

void MarkerLook::coverPrinted(QPainter& painter, QPointF centre, std::optional<QRectF> printed, double radius) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(paper);
    painter.drawEllipse(centre, 1.12 * radius, 1.12 * radius);
    if (printed) {
        const double grow = 0.04 * std::min(printed->width(), printed->height());
        // The ellipse overshoots the printed rectangle to reach into its corners, and the clip
        // stops it from covering nearby text. For a 20 by 30 marker the half axes are 11.2 and
        // 16.8, clipped at 10.8 and 15.8 from the centre.
        painter.setClipRect(printed->adjusted(-grow, -grow, grow, grow), Qt::IntersectClip);
        const QPointF c = printed->center();
        painter.drawEllipse(c, 0.56 * printed->width(), 0.56 * printed->height());
    }
    painter.restore();
}

void MarkerLook::paint(QPainter& painter, QPointF centre, qint64 number, std::optional<QColor> colour, double radius,
                       std::optional<QRectF> printed) const {
    if (art) {
        coverPrinted(painter, centre, printed, radius);
        const std::optional<QColor> fill = colour ? colour : tint;
        drawArtMarker(painter, *art, artMarkerRect(centre, art->picture.size, radius), ink, number, fill);
        return;
    }
    // With neither art nor image nothing is painted, not even the paper cover, so a printed marker
    // stays visible.
    if (image.isNull()) return;
    coverPrinted(painter, centre, printed, radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double side = 2.7 * radius;
    const QRectF square(centre.x() - side / 2, centre.y() - side / 2, side, side);
    const QImage drawn = artTint ? colourFiltered(image, artTintFilter(*artTint)) : image;
    painter.drawImage(square, drawn);
    const std::optional<QColor> disc = colour ? colour : tint;
    painter.setBrush(disc ? *disc : paper);
    painter.setPen(QPen(artTint ? artTint->first : QColor(0xFF1C2F45u), 0.1 * radius));
    painter.drawEllipse(centre, 0.86 * radius, 0.86 * radius);
    // White reads on a bookmark or tint disc; on a plain paper disc the number takes the ink
    // colour.
    drawNumber(painter, centre, number, radius, disc ? QColor(Qt::white) : ink);
    painter.restore();
}

}  // namespace norvex
