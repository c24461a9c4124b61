/*
 * Keeps the exact fractional rectangle beside the whole-pixel geometry that encloses it, and lets
 * mouse events through to the page.
 */
#include "features/mushaf/presentation/widgets/page/follow_mark.h"

namespace norvex {

FollowMark::FollowMark(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("follow-mark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void FollowMark::place(const QRectF& rect) {
    area_ = rect;
    setGeometry(rect.toAlignedRect());
}

}  // namespace norvex
