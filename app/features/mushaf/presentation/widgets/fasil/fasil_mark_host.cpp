/*
 * Keeps one painting widget per placed mark, and a touch widget where the placement asks for one,
 * in step with a list of placements. FasilMarkWidgets::sync creates, updates, stacks and deletes
 * them by mark id. Each host draws its piece directly while its entrance runs, and afterwards from
 * an image kept until something it depends on changes. Both ways go through paintPiece, which sets
 * up position, tilt and entrance, and then paintPlaced, which turns and clips the piece.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_mark_host.h"

#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/theme_generation.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_entrance.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_touchable.h"

#include <QPainter>
#include <QSet>
#include <QtMath>

namespace norvex {

FasilMarkHost::FasilMarkHost(const FasilPlacement& placement, Clock& clock, QWidget* parent)
    : QWidget(parent), entrance_(new FasilEntrance(placement.mark, placement.look, clock, this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    connect(entrance_, &FasilEntrance::changed, this, qOverload<>(&QWidget::update));
    // Runs after entrance_ exists; this call also gives the widget its first geometry and object
    // name.
    setPlacement(placement);
}

void FasilMarkHost::setPlacement(const FasilPlacement& placement) {
    placement_ = placement;
    setObjectName(QStringLiteral("fasil-%1").arg(placement.mark.id));
    // toAlignedRect rounds outwards to whole pixels, so the widget may start slightly left of or
    // above the exact rect; paintPiece makes up for that difference.
    setGeometry(placement.paintedRect().adjusted(-kFasilBleed, -kFasilBleed, kFasilBleed, kFasilBleed).toAlignedRect());
    settled_ = QImage();
    update();
}

void FasilMarkHost::paintPlaced(QPainter& p, const FasilPlacement& pl, const Theme& theme) {
    const QSizeF box = pl.box;
    // A quarter turn clockwise puts the box's top edge on the right; three put it on the left.
    if (pl.quarterTurns == 1) {
        // A point (x, y) lands on (height - y, x). In a box 20 wide and 60 high the corner (0, 0)
        // goes to (60, 0) and (20, 60) to (0, 20), so the turned box still starts at the origin.
        p.translate(box.height(), 0);
        p.rotate(90);
    } else if (pl.quarterTurns == 3) {
        p.translate(0, box.width());
        p.rotate(-90);
    }
    if (pl.clipTop) p.setClipRect(belowTopClip(box), Qt::IntersectClip);
    const QSizeF piece = pieceSize(pl.piece);
    // The piece is centred across the box and stands on its bottom edge: a piece 30 wide in a box
    // 40 wide starts at 5.
    p.translate((box.width() - piece.width()) / 2, box.height() - piece.height());
    std::visit([&](const auto& view) { view.paint(p, theme); }, pl.piece);
}

void FasilMarkHost::paintPiece(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    // The piece's place inside the widget (rounding of the geometry included).
    p.translate(placement_.pieceRect.topLeft() - QPointF(pos()));
    const QSizeF placed = placement_.turnedBox();
    if (placement_.tilt != 0) {
        // The tilt turns about the middle of the top edge, so that point stays put while the rest
        // swings.
        p.translate(placed.width() / 2, 0);
        p.rotate(qRadiansToDegrees(placement_.tilt));
        p.translate(-placed.width() / 2, 0);
    }
    if (entrance_->progress() < 1) {
        const EntranceFrame frame = entrance_->frame(placed);
        // The clip is set before the entrance transform, so it stays still while the piece moves
        // behind it. The transform is combined with the position and tilt already set, not put in
        // their place.
        p.setClipRect(belowTopClip(placed));
        p.setTransform(frame.transform, true);
        p.setOpacity(frame.opacity);
    }
    paintPlaced(p, placement_, ThemeScope::of(this));
}

void FasilMarkHost::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // An entrance changes every frame: painted as it goes, never kept.
    if (entrance_->progress() < 1) {
        settled_ = QImage();
        paintPiece(p);
        return;
    }
    const qreal ratio = p.device()->devicePixelRatioF();
    // The image is sized in device pixels: a widget of 50 by 80 at ratio 1.5 needs 75 by 120.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (settled_.isNull() || settled_.size() != pixels || settled_.devicePixelRatio() != ratio ||
        settledTheme_ != ThemeScope::generation()) {
        settled_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        settled_.setDevicePixelRatio(ratio);
        settled_.fill(Qt::transparent);
        QPainter into(&settled_);
        paintPiece(into);
        settledTheme_ = ThemeScope::generation();
    }
    p.drawImage(0, 0, settled_);
}

void FasilMarkWidgets::sync(QWidget* layer, const QList<FasilPlacement>& placements, Clock& clock,
                            const std::function<void(const FasilMark&)>& onMark) {
    QSet<qint64> present;
    for (const FasilPlacement& pl : placements) {
        const qint64 id = pl.mark.id;
        present.insert(id);
        // A new id gets a null entry here, and a host deleted elsewhere also reads as null, so
        // both cases build a fresh one.
        QPointer<FasilMarkHost>& host = hosts_[id];
        if (host)
            host->setPlacement(pl);
        else
            host = new FasilMarkHost(pl, clock, layer);
        host->show();
        host->raise();
    }
    // A second pass, so that every touchable is raised after the last host.
    for (const FasilPlacement& pl : placements) {
        const qint64 id = pl.mark.id;
        QPointer<FasilTouchable>& touch = touchables_[id];
        if (!pl.touchRect) {
            delete touch.data();
            // The reference `touch` is dead after this removal, hence the continue.
            touchables_.remove(id);
            continue;
        }
        if (touch) {
            touch->setMark(pl.mark);
            touch->setOnLongPress(onMark);
        } else {
            touch = new FasilTouchable(pl.mark, onMark, layer);
        }
        touch->setGeometry(pl.touchRect->toAlignedRect());
        touch->show();
        touch->raise();
    }
    const auto dropAbsent = [&present](auto& widgets) {
        for (auto it = widgets.begin(); it != widgets.end();) {
            if (present.contains(it.key())) {
                ++it;
                continue;
            }
            delete it.value().data();
            it = widgets.erase(it);
        }
    };
    dropAbsent(hosts_);
    dropAbsent(touchables_);
}

}  // namespace norvex
