/*
 * Builds the strip of folded bookmarks and turns input on each item into a tap or an actions
 * callback. FoldedFawasil::set filters the marks, computes one placement per mark, reuses or
 * creates the item at that position, then sizes the strip and lays the items out. An item paints
 * from its stored placement and holds copies of the callbacks. Those callbacks may call set again
 * and delete the item, so each handler calls them as its last step.
 */
#include "features/mushaf/presentation/widgets/fasil/folded_fawasil.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_mark_host.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_touchable.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace norvex {

QSizeF foldedFasilItemSize(const FasilLook& look) {
    const bool e = look.elderly;
    // The wider of two widths wins: 48 * 0.62 = 29.76 loses to 24 + 8 = 32, and 56 * 0.62 = 34.72
    // loses to 34 + 8 = 42.
    return QSizeF(std::max((e ? 56 : 48) * 0.62, (e ? 34 : 24) + 8.0), e ? 56 : 48);
}

FasilPlacement foldedFasilPlacement(const FasilMark& mark, const FasilLook& look) {
    FasilPlacement pl;
    pl.mark = mark;
    // The mark's own look replaces the screen's, so style and sizes below are read from it.
    pl.look = FasilLook::forMark(look, mark);
    const FasilLook& L = pl.look;
    const bool e = L.elderly;
    if (L.style == FasilStyle::ribbon) {
        pl.kind = FasilPlacement::Case::ribbon;
        pl.piece = FasilRibbon{mark, L, e ? 52.0 : 40.0, (e ? 34 : 24) * 0.8, true, true};
        pl.box = pieceSize(pl.piece);
    } else {
        // Only the lower 55 % of the tab shows, cut at the strip's top edge.
        pl.kind = FasilPlacement::Case::peekingTab;
        pl.piece = FasilTab{mark, L, (e ? 34 : 24) + 6.0, true, false};
        const QSizeF tab = pieceSize(pl.piece);
        // The box is shorter than the piece: a tab 40 tall gets a box of 22, and clipTop marks the
        // rest as cut away.
        pl.box = QSizeF(tab.width(), tab.height() * 0.55);
        pl.clipTop = true;
    }
    const QSizeF item = foldedFasilItemSize(L);
    // Centred across the item and flush with its top: a box 24 wide in an item of 32 starts at x =
    // 4.
    pl.pieceRect = QRectF(QPointF((item.width() - pl.box.width()) / 2, 0), pl.box);
    return pl;
}

// The name, label and callbacks are still missing here; setPlacement and setActions must follow,
// as the strip does.
FoldedFasilItem::FoldedFasilItem(const FasilPlacement& placement, QWidget* parent)
    : QWidget(parent), placement_(placement) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleRole(this, QAccessible::Button);
    hold_.setSingleShot(true);
    hold_.setInterval(500);
    connect(&hold_, &QTimer::timeout, this, &FoldedFasilItem::openActions);
}

void FoldedFasilItem::setPlacement(const FasilPlacement& placement, const QString& label) {
    placement_ = placement;
    setObjectName(QStringLiteral("folded-%1").arg(placement.mark.id));
    // Announced only when the text differs, so a refresh with the same labels stays silent for a
    // screen reader.
    if (accessibleName() != label) {
        setAccessibleName(label);
        announceNameChange(this);
    }
    update();
}

void FoldedFasilItem::setActions(FasilMarkAction onTap, FasilMarkAction onActions) {
    onTap_ = std::move(onTap);
    onActions_ = std::move(onActions);
}

void FoldedFasilItem::activate() {
    // The callback may rebuild the strip and take this item along: it runs from copies.
    const FasilMark mark = placement_.mark;
    const FasilMarkAction tap = onTap_;
    if (tap) tap(mark);
}

void FoldedFasilItem::openActions() {
    // Cleared before the callback, so letting go after a long press does not count as a tap too.
    pressed_ = false;
    const FasilMark mark = placement_.mark;
    const FasilMarkAction actions = onActions_;
    if (actions) actions(mark);
}

void FoldedFasilItem::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        pressed_ = true;
        hold_.start();
    }
    e->accept();
}

void FoldedFasilItem::mouseReleaseEvent(QMouseEvent* e) {
    hold_.stop();
    // A tap needs a left press that began here, was not used up by the hold, and ends inside the
    // item.
    const bool tap = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    e->accept();
    if (tap) activate();
}

void FoldedFasilItem::contextMenuEvent(QContextMenuEvent* e) {
    // Without this a running hold could open the actions a second time.
    hold_.stop();
    e->accept();
    openActions();
}

void FoldedFasilItem::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            activate();
            return;
        case Qt::Key_Menu:
            openActions();
            return;
        default:
            QWidget::keyPressEvent(e);
    }
}

void FoldedFasilItem::paintEvent(QPaintEvent*) {
    {
        // The inner scope ends this painter, leaving the widget free for the focus ring to be
        // painted.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(placement_.pieceRect.topLeft());
        FasilMarkHost::paintPlaced(p, placement_, ThemeScope::of(this));
    }
    paintFasilFocusRing(this);
}

FoldedFawasil::FoldedFawasil(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("folded-fawasil"));
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void FoldedFawasil::set(const QList<FasilMark>& marks, const FasilLook& look, FasilMarkAction onTap,
                        FasilMarkAction onActions, std::function<QString(const FasilMark&)> label) {
    const QList<FasilMark> shown = shownFasilMarks(marks, look);
    // Items are kept in place by position, so a focused item keeps its focus across updates.
    while (items_.size() > shown.size()) delete items_.takeLast();
    double width = 0, height = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const FasilPlacement pl = foldedFasilPlacement(shown[i], look);
        if (i == items_.size()) items_.append(new FoldedFasilItem(pl, this));
        FoldedFasilItem* item = items_[i];
        item->setPlacement(pl, label ? label(shown[i]) : shown[i].name);
        item->setActions(onTap, onActions);
        // Measured with the mark's own look, so items of one strip may differ in size; the strip
        // takes the sum of widths and the largest height.
        const QSizeF size = foldedFasilItemSize(pl.look);
        item->resize(int(std::ceil(size.width())), int(std::ceil(size.height())));
        width += item->width();
        height = std::max(height, double(item->height()));
    }
    size_ = QSize(int(width), int(height));
    setFixedSize(size_);
    // Must come after size_ is set, since right-to-left positions are counted from its width.
    place();
    setVisible(!items_.isEmpty());
    updateGeometry();
}

QSize FoldedFawasil::sizeHint() const {
    return size_;
}

void FoldedFawasil::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LayoutDirectionChange) place();
}

void FoldedFawasil::place() {
    // From the start side: the first item stands on the right when right to left.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int x = 0;
    for (FoldedFasilItem* item : items_) {
        // With three items 32 wide the strip is 96: right to left they land at 64, 32 and 0, left
        // to right at 0, 32 and 64.
        item->move(rtl ? size_.width() - x - item->width() : x, 0);
        // A child added to a parent that is already visible stays hidden until it is shown.
        item->show();
        x += item->width();
    }
}

}  // namespace norvex
