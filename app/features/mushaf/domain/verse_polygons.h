#pragma once

// Readers of the outline text of one verse on a vector page (the `path` column of
// `ayah_polygon`, the polygons of a riwaya document, the overflow outlines of line regions).
// The text is either a point list ("10,20 30,20 30,40") or path commands
// ("M 10 20 L 30 20 Q 1 2 3 4 C 1 2 3 4 5 6 Z"); coordinates are page units. Pure functions,
// safe on any thread.

#include "core/errors/errors.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

namespace norvex {

// A number of the outline text that does not parse. `source()` is the token or part that
// failed; the message is "Invalid double: " followed by it.
class InvalidDoubleError : public FormatError {
public:
    explicit InvalidDoubleError(const QString& source)
        : FormatError(QStringLiteral("Invalid double: ") + source), source_(source) {}
    const QString& source() const { return source_; }

private:
    QString source_;
};

// A decimal number as outline and tajweed texts write it (surrounding white space allowed):
// optional sign, digits with an optional decimal point, optional exponent; nothing else ("inf",
// "nan", hex) and nothing beyond the range of a double. Throws InvalidDoubleError.
double parseDecimal(const QString& text);

// The corners of one closed polygon when the text is a point list, nothing otherwise (no ",",
// starting with "M", or a token that is not exactly two parts). Throws InvalidDoubleError on a
// part that is not a number.
std::optional<QList<QPointF>> parsePoints(const QString& text);

// The rectangles used to highlight and hit-test a verse: one for a point list (its bounds); for
// commands one per closed subpath, each the box of its "M" and "L" points only (curve points
// are skipped). Sorted by top, then by right edge descending (the reading order of a line).
// Throws InvalidDoubleError, or FormatError when the text ends inside an "M" or "L".
QList<QRectF> polygonRects(const QString& text);

// The drawable outline: one closed polygon for a point list, else the commands drawn as given.
// Non-zero winding, so touching or overlapping pieces of a verse never punch holes in a mask.
// Throws InvalidDoubleError, or FormatError when the text ends inside a command.
QPainterPath versePath(const QString& text);

}  // namespace norvex
