/*
 * Supplies the pieces from which a bookmark row is put together: the swatch, the text block and
 * the card behind them. Stored style and cloth names become enum values here, and the swatch uses
 * that reading to settle its shape. Swatch and text let mouse events through, so hovering and
 * clicking belong to the row beneath them. The card painter asks that row for its hover and focus
 * state at each paint.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_row_parts.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/util/enum_names.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace norvex {

namespace {
template <typename E>
std::optional<E> ownValue(const std::optional<QString>& stored) {
    // A missing name and an unknown one both end as nullopt, so callers need a single fallback for
    // the two.
    if (!stored) return std::nullopt;
    return tryFromName<E>(*stored);
}
}  // namespace

std::optional<FasilStyle> fasilStyleOf(const BookmarkSetRow& row) {
    return ownValue<FasilStyle>(row.look);
}

std::optional<FasilMaterial> fasilMaterialOf(const BookmarkSetRow& row) {
    return ownValue<FasilMaterial>(row.material);
}

// Shape and colour are settled here once, so a changed row needs a new swatch. A row with its own
// tab style stays a tab under a global ribbon style; with neither set, it is a tint.
FasilRowSwatch::FasilRowSwatch(const BookmarkSetRow& row, std::optional<FasilStyle> globalStyle, QWidget* parent)
    : QWidget(parent),
      shape_(fasilStyleOf(row).value_or(globalStyle.value_or(FasilStyle::tint))),
      colour_(QColor::fromRgba(quint32(row.color))) {
    setFixedSize(36, 36);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleHidden(this);
}

void FasilRowSwatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    switch (shape_) {
        case FasilStyle::tint: {
            QColor fill = colour_;
            // Scaling the alpha, rather than setting it, keeps a translucent colour in proportion:
            // 1.0 becomes 0.55 and 0.5 becomes 0.275.
            fill.setAlphaF(fill.alphaF() * 0.55);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(QRectF(c.x() - 15, c.y() - 7, 30, 14), 4, 4);
            break;
        }
        case FasilStyle::ribbon:
            paintIcon(p, QRectF(c.x() - 15, c.y() - 15, 30, 30), QStringLiteral("bookmark"), colour_);
            break;
        case FasilStyle::tab: {
            const QRectF r(c.x() - 11, c.y() - 15, 22, 30);
            QPainterPath path;
            // The outline runs clockwise from the left edge. arcTo() measures angles
            // counter-clockwise from three o'clock, so each corner sweeps by -90. The top corners
            // have a radius of 11, half the width of 22, and so meet in a half circle; the bottom
            // ones have a radius of 3.
            path.moveTo(r.left(), r.top() + 11);
            path.arcTo(QRectF(r.left(), r.top(), 22, 22), 180, -90);
            path.arcTo(QRectF(r.right() - 22, r.top(), 22, 22), 90, -90);
            path.lineTo(r.right(), r.bottom() - 3);
            path.arcTo(QRectF(r.right() - 6, r.bottom() - 6, 6, 6), 0, -90);
            path.lineTo(r.left() + 3, r.bottom());
            path.arcTo(QRectF(r.left(), r.bottom() - 6, 6, 6), 270, -90);
            path.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(colour_);
            p.drawPath(path);
            break;
        }
    }
}

void paintFasilRowCard(QPainter& p, const QWidget* row, const QRectF& card, bool emphasised) {
    const UiLook look = lookOf(row);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(emphasised ? look.accent : look.border, emphasised ? 2 : 1));
    p.setBrush(row->underMouse() || emphasised ? mixColours(look.paper, look.accent, 0.05) : look.paper);
    p.drawRoundedRect(card, 12, 12);
    if (row->hasFocus()) {
        p.setPen(QPen(look.accent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(card.adjusted(3, 3, -3, -3), 10, 10);
    }
}

FasilRowText::FasilRowText(const QString& name, const QString& place, QWidget* parent)
    : QWidget(parent), name_(name), place_(place) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleHidden(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void FasilRowText::setPlace(const QString& place) {
    place_ = place;
    update();
}

namespace {
// Measuring and painting both take their fonts from here, which keeps sizeHint() in step with what
// is drawn.
QFont rowFont(const QWidget* w, double size, int weight) {
    const Theme& t = ThemeScope::of(w);
    QFont f = t.font(t.text.bodyLarge.withSize(size).withWeight(weight));
    f.setPixelSize(int(size));
    return f;
}
}  // namespace

QSize FasilRowText::sizeHint() const {
    const double h = QFontMetricsF(rowFont(this, 16, 600)).height() +
                     (place_.isEmpty() ? 0 : 2 + QFontMetricsF(rowFont(this, 13, 400)).height());
    return {200, int(std::ceil(h)) + 2};
}

void FasilRowText::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    QPainter p(this);
    const QFont nameFont = rowFont(this, 16, 600);
    const QFont placeFont = rowFont(this, 13, 400);
    const double nh = QFontMetricsF(nameFont).height();
    // The place line's height includes the gap of 2, so both lines are centred as one block. In a
    // height of 50, with a name of 20 and a place of 16, top is (50 - 20 - 18) / 2 = 6 and the
    // place line runs from 28 to 44.
    const double ph = place_.isEmpty() ? 0 : QFontMetricsF(placeFont).height() + 2;
    const double top = (height() - nh - ph) / 2;
    drawKitText(p, QRectF(0, top, width(), nh), name_, nameFont, look.ink, isRtl(this));
    if (!place_.isEmpty())
        drawKitText(p, QRectF(0, top + nh + 2, width(), ph - 2), place_, placeFont, look.muted, isRtl(this));
}

}  // namespace norvex
