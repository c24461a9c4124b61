/*
 * Paints a small rounded box whose fill and outline come from the entry's own look or, failing
 * that, from the mode looked up at paint time, then lets the entry's callback draw inside it.
 */
#include "features/mushaf/presentation/widgets/tajweed/page_sample_box.h"

#include "features/mushaf/presentation/widgets/tajweed/tajweed_swatch.h"

#include <QPainter>

namespace norvex {

PageSampleBox::PageSampleBox(PageSampleLook look, QWidget* parent) : QWidget(parent), look_(std::move(look)) {
    setFixedSize(kSize);
    // A legend sample is explained by the text beside it; it takes no input.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QColor PageSampleBox::fill() const {
    return look_.fill.value_or(tajweedModeLookAt(this).tokens.paper);
}

Side PageSampleBox::outline() const {
    return look_.outline.value_or(Side{tajweedModeLookAt(this).tokens.border, kOutlineWidth});
}

void PageSampleBox::paintEvent(QPaintEvent*) {
    const Side edge = outline();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so half its width is held back to keep the line inside the
    // widget: at 0.8 the box spans 0.4 to 15.6 across. The content box loses another 0.4 a side
    // and starts where the line ends.
    const double inset = edge.width / 2;
    const QRectF box = QRectF(QPointF(0, 0), QSizeF(kSize)).adjusted(inset, inset, -inset, -inset);
    p.setPen(edge.width > 0 ? QPen(edge.colour, edge.width) : QPen(Qt::NoPen));
    p.setBrush(fill());
    p.drawRoundedRect(box, kRadius, kRadius);
    if (look_.content) {
        p.save();
        look_.content(p, box.adjusted(edge.width / 2, edge.width / 2, -edge.width / 2, -edge.width / 2));
        p.restore();
    }
}

}  // namespace norvex
