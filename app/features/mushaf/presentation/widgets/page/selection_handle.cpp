/*
 * Paints the disc and turns a left-button drag into calls of the callback; the handle never moves
 * itself, so following the pointer is left to the callback.
 */
#include "features/mushaf/presentation/widgets/page/selection_handle.h"

#include "core/ui/painters/soft_shadow.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_swatch.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace norvex {

SelectionHandle::SelectionHandle(std::function<void(QPoint global)> onDrag, const QString& label, QWidget* parent)
    : QWidget(parent), onDrag_(std::move(onDrag)) {
    setFixedSize(kSize, kSize);
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::SizeAllCursor);
    setAccessibleName(label);
}

void SelectionHandle::paintEvent(QPaintEvent*) {
    const ModeTokens tokens = tajweedModeLookAt(this).tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Centres the disc: (44 - 26) / 2 leaves 9 on each side, which also gives the shadow and the
    // outer half of the ring room inside the widget.
    const QRectF disc((kSize - kDisc) / 2.0, (kSize - kDisc) / 2.0, kDisc, kDisc);
    QPainterPath path;
    path.addEllipse(disc);
    fillBlurredPath(p, path, QColor(0, 0, 0, 0x44), 4.0 / 2);
    p.fillPath(path, tokens.control);
    p.strokePath(path, QPen(tokens.onControl, 3));
}

void SelectionHandle::mousePressEvent(QMouseEvent* e) {
    // Pressing another button during a drag ends it.
    dragging_ = e->button() == Qt::LeftButton;
    e->accept();
}

void SelectionHandle::mouseMoveEvent(QMouseEvent* e) {
    // Global coordinates stay meaningful even if the callback moves this widget.
    if (dragging_ && onDrag_) onDrag_(e->globalPosition().toPoint());
    e->accept();
}

void SelectionHandle::mouseReleaseEvent(QMouseEvent* e) {
    dragging_ = false;
    e->accept();
}

}  // namespace norvex
