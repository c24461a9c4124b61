/*
 * Draws two counter looks with QPainter: a seven-segment display in a case with two round keys,
 * and one large round button. The layout functions turn a size into rectangles, and the paint
 * functions take such rectangles back, so geometry and drawing stay separate. Nothing is kept
 * between calls, and each function that changes the painter's state saves it first and restores it
 * at the end. Order matters where shapes overlap: a shadow comes before its shape, the case before
 * its digits, and the button's shadow before its face. A space that is too small gives an empty
 * layout, which the case and digit drawings skip.
 */
#include "features/tasbih/presentation/styles/counter_styles_painters.h"

#include "core/ui/contrast.h"
#include "core/ui/painters/arch_painters.h"
#include "core/ui/painters/soft_shadow.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace seven_segment {

// A character below '0' gives a negative number, so a blank (32 - 48 = -16) falls outside the
// range and gets mask 0. The range check also keeps the array index valid.
int maskOf(QChar c) {
    const int digit = c.unicode() - u'0';
    return digit >= 0 && digit <= 9 ? kDigitMasks[std::size_t(digit)] : 0;
}

namespace {
// `value` modulo `modulus`, never negative, padded on the left with blanks to `width`.
QString paddedModulo(qint64 value, qint64 modulus, int width) {
    // In C++ the remainder takes the sign of the dividend, hence the second step: -3 % 100 is -3,
    // plus 100 is 97, and 97 stays 97.
    const qint64 rest = ((value % modulus) + modulus) % modulus;
    // The padding never cuts, so `modulus` must have no remainder longer than `width` digits. The
    // callers' pairs (10000 with 4, 100 with 2) give strings of exactly `width` characters, which
    // the painter's indexing relies on.
    return QString::number(rest).rightJustified(width, QLatin1Char(' '));
}
}  // namespace

QString bigDigits(qint64 count) {
    // The count wraps without leading zeros: 10007 shows as "   7" and 10000 as "   0".
    return paddedModulo(count, 10000, 4);
}

QString smallDigits(qint64 rounds) {
    return paddedModulo(rounds, 100, 2);
}

// The height alone sets the digit size; the width only decides where the row starts. In an area
// 300 by 100 a digit is 46.8 by 90 with gaps of about 10.3, the row is about 218 wide and it
// starts near x = 76.
std::array<QRectF, 4> bigDigitBoxes(QSizeF size) {
    const double w = size.width();
    const double h = size.height();
    const double dh = 0.9 * h;
    const double dw = 0.52 * dh;
    const double gap = 0.22 * dw;
    // Right-aligned, 2 % of the width from the right edge.
    const double x0 = w - (4 * dw + 3 * gap) - 0.02 * w;
    std::array<QRectF, 4> boxes;
    for (int i = 0; i < 4; ++i) boxes[std::size_t(i)] = QRectF(x0 + i * (dw + gap), (h - dh) / 2, dw, dh);
    return boxes;
}

std::array<QRectF, 2> smallDigitBoxes(QSizeF size) {
    const double sh = 0.3 * size.height();
    const double sw = 0.52 * sh;
    // The second digit starts 1.25 digit widths in, which leaves a gap of a quarter digit.
    return {QRectF(0, 0, sw, sh), QRectF(1.25 * sw, 0, sw, sh)};
}

std::array<QRectF, 7> segmentRects(const QRectF& box) {
    const double l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
    // Segment thickness, taken from the box width; the other offsets below are multiples of it.
    const double th = 0.17 * (r - l);
    const double h2 = (b - t) / 2;
    // Length of an upright segment. In a box 100 by 200 the thickness is 17 and the length 84.7:
    // the upper pair runs from 10.2 to 94.9 and the lower from 105.1 to 189.8, so both halves
    // mirror each other around the middle at 100.
    const double v = h2 - 0.9 * th;
    const auto span = [](double x0, double x1, double y0, double y1) { return QRectF(x0, y0, x1 - x0, y1 - y0); };
    const double upper = t + 0.6 * th;
    const double lower = t + h2 + 0.3 * th;
    return {span(l + 0.6 * th, r - 0.6 * th, t, t + th),                          // a
            span(r - th, r, upper, upper + v),                                    // b
            span(r - th, r, lower, lower + v),                                    // c
            span(l + 0.6 * th, r - 0.6 * th, b - th, b),                          // d
            span(l, l + th, lower, lower + v),                                    // e
            span(l, l + th, upper, upper + v),                                    // f
            span(l + 0.6 * th, r - 0.6 * th, t + h2 - th / 2, t + h2 + th / 2)};  // g
}

void paintDigit(QPainter& painter, const QRectF& box, QChar c) {
    const int mask = maskOf(c);
    const std::array<QRectF, 7> segments = segmentRects(box);
    // Half the segment thickness used by segmentRects, so the ends of a segment come out as half
    // circles. The two factors of 0.17 must change together.
    const double radius = 0.17 * box.width() / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int bit = 0; bit < 7; ++bit) {
        // Bit n of the mask belongs to rectangle n. The digit 1 has mask 6, binary 110, which
        // lights bits 1 and 2, the two right-hand segments.
        const bool lit = (mask >> bit) & 1;
        painter.setBrush(QColor::fromRgba(lit ? kLit : kUnlit));
        painter.drawRoundedRect(segments[std::size_t(bit)], radius, radius);
    }
    painter.restore();
}

}  // namespace seven_segment

namespace {

// A side that is not a number is refused as well, since comparing it with 0 gives false.
bool drawable(QSizeF size) {
    return size.width() > 0 && size.height() > 0;
}

QColor argb(QRgb value) {
    return QColor::fromRgba(value);
}

// The clamp keeps a key position outside 0..1 from mixing beyond either end colour.
QColor between(QRgb up, QRgb down, double t) {
    return mixColours(argb(up), argb(down), std::clamp(t, 0.0, 1.0));
}

// A shadow of `path` as the toolkit draws a box shadow: the shape moved and blurred.
void paintShadow(QPainter& painter, const QPainterPath& path, const DropShadow& shadow) {
    // The offset is spent on moving the path, so the blur only needs the colour and its strength.
    fillBlurredPath(painter, path.translated(shadow.offset), shadow.colour, shadow.sigma());
}

// The shadow between its up and pressed forms.
DropShadow shadowBetween(const DropShadow& up, const DropShadow& down, double t) {
    // Colour, offset and blur all move by the same fraction. For the count key at 0.5, an offset
    // of 5 and a blur of 8 on the way to 1 and 2 give 3 and 5.
    const double s = std::clamp(t, 0.0, 1.0);
    return {mixColours(up.colour, down.colour, s), up.offset + (down.offset - up.offset) * s,
            up.blurRadius + (down.blurRadius - up.blurRadius) * s};
}

QPainterPath circlePath(const QRectF& circle) {
    QPainterPath path;
    path.addEllipse(circle);
    return path;
}

// A radial gradient in the alignment units of `box`: centre (-1..1 each way) and a radius that
// is a fraction of the box's shorter side.
QRadialGradient alignedGradient(const QRectF& box, QPointF centre, double radius) {
    // Centre 0 is the middle of the box and 1 its right or bottom edge. In a box 100 square at the
    // origin, (-0.35, -0.45) lands at (32.5, 27.5), up and left of the middle.
    const QPointF at(box.center().x() + centre.x() * box.width() / 2, box.center().y() + centre.y() * box.height() / 2);
    return QRadialGradient(at, radius * std::min(box.width(), box.height()));
}

}  // namespace

// Draws from the painter's origin, so a caller with an area elsewhere moves the painter first, as
// paintLcdDigits does.
void SevenSegmentPainter::paint(QPainter& painter, QSizeF size) const {
    if (!drawable(size)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QString big = seven_segment::bigDigits(count);
    const auto bigBoxes = seven_segment::bigDigitBoxes(size);
    for (int i = 0; i < 4; ++i) seven_segment::paintDigit(painter, bigBoxes[std::size_t(i)], big[i]);
    const QString small = seven_segment::smallDigits(rounds);
    const auto smallBoxes = seven_segment::smallDigitBoxes(size);
    for (int i = 0; i < 2; ++i) seven_segment::paintDigit(painter, smallBoxes[std::size_t(i)], small[i]);
    painter.restore();
}

// Everything follows from the body's width and height and the count key's diameter. A space of 400
// by 500 gives a body 300 by 375, a count key 150 across and an "R" slot of 48.
LcdCounterLayout lcdCounterLayout(QSizeF size) {
    const double c = std::min(size.width() - 32, 300.0);
    const double d = std::min(1.25 * c, size.height() - 16);
    // Written as a negated test so that a size that is not a number also ends in the empty layout.
    if (!(c > 0) || !(d > 0)) return {};
    // The key takes the smaller of two limits, so it shrinks with the height too when the space is
    // low and wide.
    const double k = std::min(0.5 * c, 0.42 * d);
    LcdCounterLayout out;
    out.body = QRectF((size.width() - c) / 2, (size.height() - d) / 2, c, d);
    out.radius = 0.3 * c;
    out.display = QRectF(out.body.center().x() - 0.35 * c, out.body.top() + 0.1 * d, 0.7 * c, 0.22 * d);
    // These margins are fixed pixels. A face no more than 24 wide or 16 high leaves no positive
    // area, and SevenSegmentPainter::paint then draws nothing.
    out.digits = out.display.adjusted(12, 8, -12, -8);
    // The row: the "R" key, a gap, the count key, and a trailing space that balances the "R" key.
    const double rowWidth = 0.32 * k + 0.15 * k + k + 0.15 * k + 0.32 * k;
    const double rowLeft = out.body.center().x() - rowWidth / 2;
    const double rowBottom = out.body.bottom() - 0.12 * d;
    const double rowMiddle = rowBottom - k / 2;
    out.resetSize = 0.32 * k;
    out.resetSlot = QRectF(rowLeft, rowMiddle - out.resetSize / 2, out.resetSize, out.resetSize);
    // 0.47 is the "R" key plus the gap (0.32 + 0.15). The key's middle then lies 0.97 key widths
    // into a row of 1.94, exactly on the body's centre line.
    out.key = QRectF(rowLeft + 0.47 * k, rowBottom - k, k, k);
    return out;
}

QRectF smallKeyCircle(const QRectF& slot, double size) {
    // The circle may be larger than its slot: a slot of 32 gets a circle of 44, which reaches 6
    // pixels beyond it on each side while the row keeps its spacing.
    const double diameter = std::max(size, 44.0);
    return QRectF(slot.center().x() - diameter / 2, slot.center().y() - diameter / 2, diameter, diameter);
}

void paintLcdCase(QPainter& painter, const LcdCounterLayout& layout, bool dark) {
    if (layout.empty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.addRoundedRect(layout.body, layout.radius, layout.radius);
    // Painted before the body, which then covers the part of the shadow that lies beneath it.
    paintShadow(painter, body, {argb(0x55000000), QPointF(0, 12), 24});
    QLinearGradient fill(layout.body.topLeft(), layout.body.bottomLeft());
    fill.setColorAt(0, argb(dark ? 0xFF3A3F45 : 0xFF59606A));
    fill.setColorAt(1, argb(dark ? 0xFF1F2327 : 0xFF2E3338));
    painter.fillPath(body, fill);
    // The face: its 3-pixel border drawn inside its box.
    painter.setPen(QPen(argb(0xFF1B1E21), 3));
    painter.setBrush(argb(0xFFA9B796));
    // A pen is centred on its outline, so half its width comes off each side and off the corner
    // radius. The border's outer edge then follows the face's box with corners of 10.
    painter.drawRoundedRect(layout.display.adjusted(1.5, 1.5, -1.5, -1.5), 10 - 1.5, 10 - 1.5);
    painter.restore();
}

// Must run after paintLcdCase for the same layout, because the face is opaque and would cover the
// digits.
void paintLcdDigits(QPainter& painter, const LcdCounterLayout& layout, qint64 count, qint64 rounds) {
    if (layout.empty()) return;
    painter.save();
    painter.translate(layout.digits.topLeft());
    SevenSegmentPainter{count, rounds}.paint(painter, layout.digits.size());
    painter.restore();
}

void paintLcdBody(QPainter& painter, const LcdCounterLayout& layout, bool dark, qint64 count, qint64 rounds) {
    paintLcdCase(painter, layout, dark);
    paintLcdDigits(painter, layout, count, rounds);
}

void paintLcdCountKey(QPainter& painter, const QRectF& circle, double pressed, double travel) {
    if (!drawable(circle.size())) return;
    // Shadow and face both use the moved circle, so the shadow's offset counts from where the key
    // is now, not from its place at rest.
    const QRectF at = circle.translated(0, travel);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = circlePath(at);
    paintShadow(painter, path,
                shadowBetween({argb(0x66000000), QPointF(0, 5), 8}, {argb(0x66000000), QPointF(0, 1), 2}, pressed));
    // The gradient's radius is half the key, measured from a point off centre. Parts farther away
    // than that keep the last colour, as the gradient's default spread pads it outward.
    QRadialGradient face = alignedGradient(at, QPointF(-0.35, -0.45), 0.5);
    face.setColorAt(0, between(0xFFF4F6F7, 0xFFCDD2D6, pressed));
    face.setColorAt(1, between(0xFF9AA0A6, 0xFF7B8188, pressed));
    painter.setPen(QPen(argb(0xFF1B1E21), 3));
    painter.setBrush(face);
    // Inset by half the 3-pixel rim, so that the rim stays inside the circle and meets the
    // shadow's shape.
    painter.drawEllipse(at.adjusted(1.5, 1.5, -1.5, -1.5));
    painter.restore();
}

void paintLcdSmallKey(QPainter& painter, const QRectF& circle, const QString& label, const QFont& font, double pressed,
                      double travel) {
    if (!drawable(circle.size())) return;
    const QRectF at = circle.translated(0, travel);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintShadow(painter, circlePath(at),
                shadowBetween({argb(0x66000000), QPointF(0, 2), 4}, {argb(0x66000000), QPointF(0, 1), 2}, pressed));
    painter.setPen(QPen(between(0xFF6B7178, 0xFF4E545A, pressed), 1.5));
    painter.setBrush(between(0xFF1B1E21, 0xFF14171A, pressed));
    painter.drawEllipse(at.adjusted(0.75, 0.75, -0.75, -0.75));
    QFont bold = font;
    // The label is 38 % of the key's width but at least 13 pixels: a key of 44 gives 16.72,
    // rounded to 17. The lower limit takes over below a width of about 34.
    bold.setPixelSize(int(std::lround(std::max(0.38 * at.width(), 13.0))));
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(between(0xFFD5D9DC, 0xFFA6ABB0, pressed));
    painter.drawText(at, Qt::AlignCenter, label);
    painter.restore();
}

void paintKeyFocus(QPainter& painter, const QRectF& circle, const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 2));
    painter.setBrush(Qt::NoBrush);
    // The 2-pixel line runs 4 pixels outside the key, so it covers 3 to 5 pixels from the edge and
    // leaves a gap of 3.
    painter.drawEllipse(circle.adjusted(-4, -4, 4, 4));
    painter.restore();
}

PressButtonLayout pressButtonLayout(QSizeF size, bool large) {
    // The 40 pixels leave room for the ring. In a space of 300 by 400 the large button is cut to
    // 260, while the ordinary one keeps its 240.
    const double b = std::min(large ? 280.0 : 240.0, std::min(size.width(), size.height()) - 40);
    if (!(b > 0)) return {};
    // The ring's area reaches 16 pixels past the button on each side. When the space sets the
    // diameter, the area is still 8 pixels smaller than the shorter side.
    const double side = b + 32;
    const QPointF centre(size.width() / 2, size.height() / 2);
    return {QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side),
            QRectF(centre.x() - b / 2, centre.y() - b / 2, b, b)};
}

Ring pressButtonRing(double progress, const UiLook& look) {
    // With the area 16 pixels beyond the button, an inset of 5 puts the ring's oval 11 pixels
    // outside the button's edge.
    return Ring{.progress = progress, .thickness = 5, .colour = look.accent, .track = look.border, .inset = 5};
}

void paintPressButtonShadow(QPainter& painter, const QRectF& circle, const UiLook& look, double pressed,
                            double travel) {
    if (!drawable(circle.size())) return;
    // Made from the button's own colour, so the shadow keeps its tint when the look changes.
    const QColor shade = withOpacity(mixColours(look.control, Qt::black, 0.6), 0.35);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Takes the circle at rest and moves it here, unlike paintPressButtonFace, which expects a
    // circle that has already moved.
    paintShadow(painter, circlePath(circle.translated(0, travel)),
                shadowBetween({shade, QPointF(0, 14), 22}, {shade, QPointF(0, 3), 6}, pressed));
    painter.restore();
}

void paintPressButtonFace(QPainter& painter, const QRectF& circle, const UiLook& look, const QString& label,
                          const QFont& font, bool large) {
    if (!drawable(circle.size())) return;
    const QColor f = look.control;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient face = alignedGradient(circle, QPointF(-0.3, -0.4), 0.5);
    face.setColorAt(0, mixColours(f, Qt::white, 0.22));
    // The plain control colour sits at 0.6 of the radius, with a lighter middle and a darker rim
    // on either side of it.
    face.setColorAt(0.6, f);
    face.setColorAt(1, mixColours(f, Qt::black, 0.25));
    painter.fillPath(circlePath(circle), face);
    QFont bold = font;
    // The label has two fixed sizes and does not shrink when a small space reduces the diameter.
    bold.setPixelSize(large ? 34 : 28);
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(look.onControl);
    painter.drawText(circle, Qt::AlignCenter, label);
    painter.restore();
}

void paintPressButton(QPainter& painter, const QRectF& circle, const UiLook& look, const QString& label,
                      const QFont& font, bool large, double pressed, double travel) {
    paintPressButtonShadow(painter, circle, look, pressed, travel);
    // Only the face's circle is moved here; moving the shadow's as well would count the travel
    // twice.
    paintPressButtonFace(painter, circle.translated(0, travel), look, label, font, large);
}

}  // namespace norvex
