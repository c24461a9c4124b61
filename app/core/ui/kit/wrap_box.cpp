/*
 * Lays out child widgets in wrapping rows. One function works out every item's rectangle for a
 * given width, and both the height query and the real placement use it, so the two agree.
 * Rectangles stay in a left-to-right frame until they are applied.
 */
#include "core/ui/kit/wrap_box.h"

#include "core/ui/kit/kit_context.h"

#include <QEvent>

#include <algorithm>

namespace norvex {

WrapBox::WrapBox(int spacing, int runSpacing, QWidget* parent)
    : QWidget(parent), spacing_(spacing), runSpacing_(runSpacing) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WrapBox::add(QWidget* item) {
    item->setParent(this);
    items_.append(item);
    updateGeometry();
}

QList<QRect> WrapBox::placesAt(int width) const {
    QList<QRect> places;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (const QWidget* item : items_) {
        const QSize size = item->sizeHint().expandedTo(item->minimumSize()).boundedTo(item->maximumSize());
        // The x > 0 test keeps an item wider than the whole width from leaving an empty row before
        // it. At width 100 and spacing 8, items 40, 50 and 30 wide start at 0, 48 and, since 106 +
        // 30 passes 100, at 0 on the next row.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight + runSpacing_;
            rowHeight = 0;
        }
        places.append(QRect(QPoint(x, y), size));
        x += size.width() + spacing_;
        rowHeight = std::max(rowHeight, size.height());
    }
    return places;
}

int WrapBox::heightForWidth(int width) const {
    int bottom = 0;
    for (const QRect& place : placesAt(width)) bottom = std::max(bottom, place.bottom() + 1);
    return bottom;
}

QSize WrapBox::sizeHint() const {
    // One row of everything, capped at a sheet's width.
    int width = 0;
    for (const QWidget* item : items_) width += item->sizeHint().width() + (width > 0 ? spacing_ : 0);
    width = std::min(width, 560);
    return {width, heightForWidth(width)};
}

QSize WrapBox::minimumSizeHint() const {
    QSize widest;
    for (const QWidget* item : items_) widest = widest.expandedTo(item->sizeHint());
    return widest;
}

void WrapBox::resizeEvent(QResizeEvent*) {
    const QList<QRect> places = placesAt(width());
    const bool rtl = isRtl(this);
    for (qsizetype i = 0; i < items_.size(); ++i) {
        QRect place = places[i];
        // At width 100 a place covering 0 to 39 moves to 60.
        if (rtl) place.moveLeft(width() - place.right() - 1);
        items_[i]->setGeometry(place);
    }
}

bool WrapBox::event(QEvent* e) {
    if (e->type() == QEvent::LayoutDirectionChange || e->type() == QEvent::LayoutRequest) {
        updateGeometry();
        // Neither event has to change the widget's size, so no resize would follow to place the
        // items again.
        resizeEvent(nullptr);
    }
    return QWidget::event(e);
}

}  // namespace norvex
