/*
 * Turns the outline text of a verse into highlight rectangles or a drawable path. polygonRects and
 * versePath both try parsePoints first, and only when it returns nothing do they split the text
 * into tokens and walk it as commands. Numbers go through parseDecimal, which throws on a bad one,
 * and readNumbers guards the end of the token list. A command is recognised only as an upper-case
 * letter standing alone, so "M10" is skipped as an unknown token.
 */
#include "features/mushaf/domain/verse_polygons.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace norvex {
namespace {

QStringList polygonTokensOf(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return {};
    return trimmed.split(blanks, Qt::SkipEmptyParts);
}

// ASCII digits only; QChar::isDigit would also accept digits of other scripts, such as
// Arabic-Indic ones.
bool isPolygonDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A decimal number as the data writes it: optional sign, digits with an optional decimal point
// (at least one digit on either side), optional exponent. Words such as "inf" or "nan", hex and
// group separators are not numbers here, so a damaged outline never turns into an endless or
// undefined coordinate.
bool isDecimal(const QString& s) {
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) ++i;
    qsizetype digits = 0;
    while (i < n && isPolygonDigit(s[i])) ++i, ++digits;
    if (i < n && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isPolygonDigit(s[i])) ++i, ++digits;
    }
    // The count covers both sides of the point, so "5." and ".5" pass while "." and "+" fail.
    if (digits == 0) return false;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) ++i;
        qsizetype expDigits = 0;
        while (i < n && isPolygonDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    // Anything left over makes the text invalid: "0x10" stops at the "x" and "1,000" at the comma.
    return i == n;
}

// The numbers of one command: `count` tokens after the letter at `at`.
void readNumbers(const QStringList& tokens, qsizetype at, int count, double* out) {
    // The last number sits at index at + count. For "M 10" that is 0 + 2 with only 2 tokens, so it
    // throws instead of reading past the end.
    if (at + count >= tokens.size()) {
        throw FormatError(QStringLiteral("path data ends inside a command: ") + tokens[at]);
    }
    for (int k = 0; k < count; ++k) out[k] = parseDecimal(tokens[at + 1 + k]);
}

// Both lists must hold at least one value, since the iterators are dereferenced unchecked; the
// callers see to that.
QRectF boundsOf(const QList<double>& xs, const QList<double>& ys) {
    const auto [minX, maxX] = std::minmax_element(xs.begin(), xs.end());
    const auto [minY, maxY] = std::minmax_element(ys.begin(), ys.end());
    return QRectF(QPointF(*minX, *minY), QPointF(*maxX, *maxY));
}

}  // namespace

double parseDecimal(const QString& part) {
    const QString s = part.trimmed();
    if (!isDecimal(s)) throw InvalidDoubleError(part);
    bool ok = false;
    const double v = s.toDouble(&ok);
    // Catches what is well formed but too large, such as "1e999".
    if (!ok || !std::isfinite(v)) throw InvalidDoubleError(part);
    return v;
}

std::optional<QList<QPointF>> parsePoints(const QString& text) {
    const QString trimmed = text.trimmed();
    if (!trimmed.contains(QLatin1Char(',')) || trimmed.startsWith(QLatin1Char('M'))) return std::nullopt;
    QList<QPointF> points;
    for (const QString& token : polygonTokensOf(trimmed)) {
        const QStringList parts = token.split(QLatin1Char(','));
        // One such token rejects the whole list, but tokens are read in order: "30 a,b" returns
        // nothing, while "a,b 30" throws on "a" first.
        if (parts.size() != 2) return std::nullopt;
        const double x = parseDecimal(parts[0]);
        const double y = parseDecimal(parts[1]);
        points.append(QPointF(x, y));
    }
    if (points.isEmpty()) return std::nullopt;
    return points;
}

QList<QRectF> polygonRects(const QString& text) {
    QList<QRectF> result;
    if (const auto points = parsePoints(text)) {
        QList<double> xs, ys;
        for (const QPointF& p : *points) xs.append(p.x()), ys.append(p.y());
        result.append(boundsOf(xs, ys));
        return result;
    }
    const QStringList tokens = polygonTokensOf(text);
    QList<double> xs, ys;
    qsizetype i = 0;
    while (i < tokens.size()) {
        const QString& t = tokens[i];
        if (t == QLatin1String("M") || t == QLatin1String("L")) {
            double xy[2];
            readNumbers(tokens, i, 2, xy);
            xs.append(xy[0]);
            ys.append(xy[1]);
            // Steps over the letter and its two numbers.
            i += 3;
        } else if (t == QLatin1String("Z") && !xs.isEmpty()) {
            result.append(boundsOf(xs, ys));
            // Without clearing, the next subpath's box would also enclose the corners of this one.
            xs.clear();
            ys.clear();
            ++i;
        } else {
            // Curve letters and their numbers are walked one token at a time: a highlight box
            // is made of the corner points only.
            ++i;
        }
    }
    // A last subpath without "Z" still gets its box. An "M" alone does not start a new one: "M 0 0
    // L 10 5 M 20 0 L 30 5" gives a single box from x 0 to 30.
    if (!xs.isEmpty()) result.append(boundsOf(xs, ys));
    // Of two boxes with the same top, one ending at x 300 comes before one ending at 120, as a
    // line is read from right to left.
    std::stable_sort(result.begin(), result.end(), [](const QRectF& a, const QRectF& b) {
        if (a.top() != b.top()) return a.top() < b.top();
        return a.right() > b.right();
    });
    return result;
}

QPainterPath versePath(const QString& text) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    if (const auto points = parsePoints(text)) {
        path.moveTo(points->first());
        for (qsizetype k = 1; k < points->size(); ++k) path.lineTo(points->at(k));
        path.closeSubpath();
        return path;
    }
    const QStringList tokens = polygonTokensOf(text);
    qsizetype i = 0;
    // Room for the longest command, "C" with six numbers. Each branch then moves on by the letter
    // plus its numbers: 3, 5 or 7 tokens.
    double n[6];
    while (i < tokens.size()) {
        const QString& t = tokens[i];
        if (t == QLatin1String("M")) {
            readNumbers(tokens, i, 2, n);
            path.moveTo(n[0], n[1]);
            i += 3;
        } else if (t == QLatin1String("L")) {
            readNumbers(tokens, i, 2, n);
            path.lineTo(n[0], n[1]);
            i += 3;
        } else if (t == QLatin1String("Q")) {
            readNumbers(tokens, i, 4, n);
            path.quadTo(n[0], n[1], n[2], n[3]);
            i += 5;
        } else if (t == QLatin1String("C")) {
            readNumbers(tokens, i, 6, n);
            path.cubicTo(n[0], n[1], n[2], n[3], n[4], n[5]);
            i += 7;
        } else if (t == QLatin1String("Z")) {
            path.closeSubpath();
            ++i;
        } else {
            // An unknown token is passed over without being parsed, so it never throws.
            ++i;
        }
    }
    return path;
}

}  // namespace norvex
