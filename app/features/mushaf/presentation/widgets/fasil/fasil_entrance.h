#pragma once

// The entrance of a bookmark that has just been placed: a ribbon drops in from above the page
// edge with a dying swing, a tab slides down and fades in. Decided once, when the entrance is
// made; nothing shows above the mark's top edge while it plays.

#include "features/mushaf/presentation/widgets/fasil/fasil_look.h"

#include <QObject>
#include <QRectF>
#include <QTransform>

class QVariantAnimation;

namespace norvex {

class Clock;
struct FasilMark;

// What lies above a box's top edge is cut away; the sides and the bottom may overhang.
inline QRectF belowTopClip(QSizeF size) {
    return QRectF(QPointF(-200, 0), QPointF(size.width() + 200, size.height() + 200));
}

// The cubic Bezier easings of the entrance.
double easeOut(double t);      // (0.0, 0.0, 0.58, 1.0)
double easeOutBack(double t);  // (0.175, 0.885, 0.32, 1.275): overshoots a little

struct EntranceFrame {
    QTransform transform;  // in the mark's own coordinates
    double opacity = 1;
};

// The entrance at time t (0..1) for a mark of `size`; the identity at t = 1.
EntranceFrame fasilEntranceFrame(FasilStyle style, double t, QSizeF size);

class FasilEntrance : public QObject {
    Q_OBJECT
public:
    // `look` is already the mark's own (FasilLook::forMark). The entrance plays only when the
    // look animates and the mark takes the just-placed signal as of `clock`'s time.
    FasilEntrance(const FasilMark& mark, const FasilLook& look, Clock& clock, QObject* parent = nullptr);

    bool hasEntrance() const { return animation_ != nullptr; }  // decided when made
    int durationMs() const;
    double progress() const;  // 1 when not playing or done
    EntranceFrame frame(QSizeF size) const { return fasilEntranceFrame(style_, progress(), size); }
    QVariantAnimation* animation() const { return animation_; }  // for tests

Q_SIGNALS:
    void changed();

private:
    FasilStyle style_;
    QVariantAnimation* animation_ = nullptr;
};

}  // namespace norvex
