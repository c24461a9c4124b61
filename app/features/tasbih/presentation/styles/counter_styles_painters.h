#pragma once

// The drawings of the two plain counter looks: the green seven-segment display of the hand-held
// counter with its body and keys, and the big round count button with its progress ring. Each
// drawing is a plain function of its size and inputs; the views own the gestures and the key
// travel. A width or height that is not positive draws nothing.

#include "core/ui/painters/ring_painter.h"
#include "core/ui/ui_look.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>

namespace norvex {

namespace seven_segment {
// Bit 0 is the top segment a, then b (upper right), c, d (bottom), e, f (upper left), g (middle).
inline constexpr std::array<int, 10> kDigitMasks{63, 6, 91, 79, 102, 109, 125, 7, 127, 111};
inline constexpr QRgb kLit = 0xFF1E2619;
inline constexpr QRgb kUnlit = 0x1A1E2619;

// The segments lit for one character of the display: a digit's mask, none for a blank.
int maskOf(QChar c);
// The four big characters: the count modulo 10000, padded on the left with blanks ("   7").
QString bigDigits(qint64 count);
// The two small characters in the corner: the rounds modulo 100, padded the same way (" 5").
QString smallDigits(qint64 rounds);
// Where each big digit and each small digit stands in an area of `size`, left to right.
std::array<QRectF, 4> bigDigitBoxes(QSizeF size);
std::array<QRectF, 2> smallDigitBoxes(QSizeF size);
// The seven segments of one digit in `box`, in bit order.
std::array<QRectF, 7> segmentRects(const QRectF& box);
// One character of the display in `box`: its lit segments and, faintly, the others.
void paintDigit(QPainter& painter, const QRectF& box, QChar c);
}  // namespace seven_segment

// The display's digits: the count of the round right-aligned in four big digits, the rounds in
// two small ones in the top left corner. Every position shows its unlit segments faintly.
struct SevenSegmentPainter {
    qint64 count = 0;
    qint64 rounds = 0;

    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const SevenSegmentPainter& old) const { return count != old.count || rounds != old.rounds; }
};

// Where the hand-held counter's parts stand in a space of `size`; all empty when the space
// leaves the body no width or height.
struct LcdCounterLayout {
    QRectF body;
    double radius = 0;  // the body's corners
    QRectF display;     // the face with its border
    QRectF digits;      // inside the face's margins: the seven-segment area
    QRectF resetSlot;   // the "R" key's place in the key row, `resetSize` square
    double resetSize = 0;
    QRectF key;  // the count key's circle at rest
    bool empty() const { return body.isEmpty(); }
};
LcdCounterLayout lcdCounterLayout(QSizeF size);

// The "R" key's circle: at least 44 across, centred on its slot.
QRectF smallKeyCircle(const QRectF& slot, double size);

// The counter's body and face with its digits, and the two apart: the body with its shadow and
// the empty face, which stay as they are while the count moves, and the digits on the face.
void paintLcdBody(QPainter& painter, const LcdCounterLayout& layout, bool dark, qint64 count, qint64 rounds);
void paintLcdCase(QPainter& painter, const LcdCounterLayout& layout, bool dark);
void paintLcdDigits(QPainter& painter, const LcdCounterLayout& layout, qint64 count, qint64 rounds);
// The count key with its rim and shadow; `pressed` runs from 0 (up) to 1 (pressed) while the key
// travels, and `travel` is how far down it has moved.
void paintLcdCountKey(QPainter& painter, const QRectF& circle, double pressed, double travel);
// The "R" key in the same way; its label is set bold in `font`'s family.
void paintLcdSmallKey(QPainter& painter, const QRectF& circle, const QString& label, const QFont& font, double pressed,
                      double travel);

// The ring around a round key that the keyboard has reached.
void paintKeyFocus(QPainter& painter, const QRectF& circle, const QColor& colour);

// Where the count button and its ring stand in a space of `size`; empty when the button would
// have no diameter.
struct PressButtonLayout {
    QRectF square;  // the ring's area
    QRectF button;  // the button's circle at rest
    bool empty() const { return button.isEmpty(); }
};
PressButtonLayout pressButtonLayout(QSizeF size, bool large);

// The ring around the count button: the track, then the round's progress from the top, the oval
// 5 pixels inside the area.
Ring pressButtonRing(double progress, const UiLook& look);
// The button's face, shadow and label (bold in `font`'s family); `pressed` and `travel` as for
// the count key.
void paintPressButton(QPainter& painter, const QRectF& circle, const UiLook& look, const QString& label,
                      const QFont& font, bool large, double pressed, double travel);
// The two apart: the shadow, which changes as the button travels, and the face with its label,
// which only moves.
void paintPressButtonShadow(QPainter& painter, const QRectF& circle, const UiLook& look, double pressed, double travel);
void paintPressButtonFace(QPainter& painter, const QRectF& circle, const UiLook& look, const QString& label,
                          const QFont& font, bool large);

}  // namespace norvex
