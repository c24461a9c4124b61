/*
 * Draws bookmark names and the sepia look of whole pieces. Both the fade and the sepia need an
 * off-screen image at the device's pixel ratio, since they work on finished pixels; a line that
 * fits or is scaled down goes straight to the painter. The helper that draws the line serves all
 * three text cases.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_label.h"

#include "core/ui/contrast.h"
#include "core/ui/painters/colour_matrix.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace norvex {

QColor fasilLabelColour(const QColor& cloth) {
    return relativeLuminance(cloth) > 0.55 ? QColor::fromRgba(0xFF4A3418) : QColor(Qt::white);
}

namespace {

void drawLine(QPainter& p, const QRectF& box, const FasilLabelLine& line) {
    p.setFont(line.font);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    if (line.shadow.alpha() > 0) {
        // The shadow goes first so that the text covers it; an invisible shadow costs no second
        // pass.
        p.setPen(line.shadow);
        p.drawText(box.translated(line.shadowOffset), flags, line.text);
    }
    p.setPen(line.colour);
    p.drawText(box, flags, line.text);
}

}  // namespace

void paintFasilLabel(QPainter& p, const QRectF& box, const FasilLabelLine& line) {
    if (line.text.isEmpty() || box.width() <= 0 || box.height() <= 0) return;
    const double advance = QFontMetricsF(line.font).horizontalAdvance(line.text);
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    if (advance <= box.width()) {
        drawLine(p, box, line);
    } else if (line.scaleDown) {
        const double s = box.width() / advance;
        p.translate(box.center());
        p.scale(s, s);
        // The box is enlarged by the factor the painter shrinks it. For a 60 x 20 box and an
        // advance of 80, s = 0.75 and the 80 x 26.7 rectangle comes out as 60 x 20 again.
        const QRectF wide(-advance / 2, -box.height() / (2 * s), advance, box.height() / s);
        drawLine(p, wide, line);
    } else {
        // Laid out from the line's start side; the far end fades over its last 12 pixels.
        const bool rtl = line.text.isRightToLeft();
        const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
        // A tiny box could round to zero pixels, and an empty image cannot be painted on.
        QImage layer((box.size() * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(ratio);
        layer.fill(Qt::transparent);
        {
            QPainter lp(&layer);
            lp.setRenderHint(QPainter::TextAntialiasing);
            // Right-to-left text starts at the right edge: with a width of 60 and an advance of 80
            // the rectangle begins at -20, so the cut falls on the left, at the line's end.
            const QRectF local(rtl ? box.width() - advance : 0, 0, advance, box.height());
            drawLine(lp, local, line);
            // Keeps the text drawn so far, multiplied by the alpha of the gradient; before its
            // first stop the gradient stays opaque, so only the end fades.
            lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            // In a box narrower than 24 the fade takes half the width, leaving the other half
            // solid.
            const double fade = std::min(12.0, box.width() / 2);
            QLinearGradient edge(rtl ? QPointF(fade, 0) : QPointF(box.width() - fade, 0),
                                 rtl ? QPointF(0, 0) : QPointF(box.width(), 0));
            edge.setColorAt(0, Qt::black);
            edge.setColorAt(1, Qt::transparent);
            lp.fillRect(QRectF(QPointF(0, 0), box.size()), edge);
        }
        p.drawImage(box.topLeft(), layer);
    }
    p.restore();
}

void applyFasilSepia(QImage& image) {
    // The sepia of the bookmark labels at 0.6 of their opacity.
    static const ColourMatrix sepia{
        {0.69, 0.29, 0.03, 0, 0, 0.09, 0.89, 0.03, 0, 0, 0.09, 0.29, 0.63, 0, 0, 0, 0, 0, 0.6, 0}};
    image = applyColourMatrix(image, sepia);
}

void paintThroughSepia(QPainter& painter, QSizeF size, double bleed, const std::function<void(QPainter&)>& paint) {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // A 40 x 100 piece with a bleed of 6 needs 52 x 112, which at a ratio of 2 makes an image of
    // 104 x 224 pixels.
    const QSizeF area = size + QSizeF(2 * bleed, 2 * bleed);
    QImage image((area * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner painter must be gone before the image is filtered, hence the block.
        QPainter p(&image);
        p.scale(ratio, ratio);
        p.translate(bleed, bleed);
        paint(p);
    }
    applyFasilSepia(image);
    // Set on the filtered image, which has replaced the one painted above. Until here the ratio
    // was applied by scaling the painter; now it brings the image back to logical size.
    image.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(-bleed, -bleed), image);
}

}  // namespace norvex
