#pragma once

// What the kit's text fields share around their editor: the outlined box with its label on the
// edge (or resting inside while the field is empty and unfocused), an optional leading icon, and
// the line under the box with the helper or error text and the character counter.

#include <QRectF>
#include <QString>

class QPainter;
class QWidget;
class QFont;

namespace norvex {

struct Theme;

inline constexpr int kFieldPadding = 12;   // text and label from the box's sides
inline constexpr int kFieldIconSize = 24;  // the leading icon
inline constexpr int kFieldIconGap = 8;    // from the leading icon to the text

struct FieldFrame {
    QString label{};
    QString helper{};
    QString error{};    // shown in place of the helper, in the error colour
    QString counter{};  // "n/limit", or empty
    QString leadingIcon{};
    bool focused = false;
    bool empty = true;
    int boxHeight = 56;
    int reservedLines = 0;  // kept free under the box even without a helper or error
    // Where the resting label sits: centred in the box (one line) or on its first line (many).
    bool labelOnFirstLine = false;

    bool labelFloats() const { return !empty || focused; }
    // The text's start inset from the box's side (wider with a leading icon).
    int startInset() const {
        return leadingIcon.isEmpty() ? kFieldPadding : kFieldPadding + kFieldIconSize + kFieldIconGap;
    }
};

// Half the floating label stands above the box.
int fieldLabelLift(const QWidget* field);
// The height of the line under the box at `width` (0 when there is nothing to show).
int fieldSupportHeight(const QWidget* field, const FieldFrame& frame, int width);
// The narrowest width at which `label` shows whole, floating over the box's edge.
int fieldWholeLabelWidth(const QWidget* field, const QString& label);
// Whether `label` is cut short on the edge of a field `width` wide.
bool fieldLabelIsCut(const QWidget* field, const QString& label, int width);
// "n/limit" in the field's digits; empty when there is no limit.
QString fieldCounterText(const QWidget* field, qsizetype length, int limit);
// Lines `text` takes at `width` in `font` (0 for no text).
int fieldLineCount(const QString& text, const QFont& font, double width);

// Paints the frame over the whole of `field` (a disabled field at 38 % opacity).
void paintFieldFrame(QPainter& p, const QWidget* field, const FieldFrame& frame);

}  // namespace norvex
