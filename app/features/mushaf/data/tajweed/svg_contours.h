#pragma once

// Glyph outlines of a vector page drawing found by number, without a general SVG reader. The
// tajweed data names outlines as "the n-th sub-path of the verse text": a scanner of the `g` and
// `path` tags follows the group transforms, keeps the paths of the group with id "content" that
// are not verse polygons (class "ayahPolygon"), numbers their sub-paths in document order from 0
// and converts the wanted ones into root coordinates. Paths holding no wanted sub-path are only
// counted (by their "M" and "m" characters), never read. Pure functions, safe on any thread.

#include "core/errors/errors.h"

#include <QList>
#include <QMap>
#include <QPainterPath>
#include <QSet>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <utility>

namespace norvex {

// One sub-path: a command kind per drawing command and the points of the commands in order, as
// x, y pairs already mapped into the drawing's root coordinates (one point for move and line,
// control then end for a quadratic, two controls then end for a cubic, none for close).
struct ContourGeometry {
    enum Kind : quint8 { move = 0, line = 1, quadratic = 2, cubic = 3, close = 4 };

    QList<quint8> kinds;
    QList<double> coords;

    // The number of points a command of this kind holds.
    static constexpr int pointsOf(quint8 kind) {
        return kind == move || kind == line ? 1 : kind == quadratic ? 2 : kind == cubic ? 3 : 0;
    }

    // Calls visit(kind, points) for each command in order, `points` holding its x, y pairs; stops
    // at a command whose points are missing (a damaged value never reads past the list).
    template <typename Visit>
    void forEachCommand(Visit&& visit) const {
        const double* p = coords.constData();
        const double* const end = p + coords.size();
        for (const quint8 kind : kinds) {
            const int n = pointsOf(kind);
            if (end - p < 2 * n) return;
            visit(kind, p);
            p += 2 * n;
        }
    }

    bool operator==(const ContourGeometry&) const = default;
};

namespace svg_contours {

// The affine transform mapping (x, y) to (a·x + c·y + e, b·x + d·y + f).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    // The transform that applies `t` first, then this one.
    Matrix operator*(const Matrix& t) const {
        return {a * t.a + c * t.b, b * t.a + d * t.b,     a * t.c + c * t.d,
                b * t.c + d * t.d, a * t.e + c * t.f + e, b * t.e + d * t.f + f};
    }
    std::pair<double, double> map(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }

    bool operator==(const Matrix&) const = default;
};

}  // namespace svg_contours

// Path data that stops where a command still needs a number (a command letter or the end of
// the data follows). `data()` is the whole path data text.
class PathDataError : public FormatError {
public:
    explicit PathDataError(const QString& data)
        : FormatError(QStringLiteral("a number expected in path data")), data_(data) {}
    const QString& data() const { return data_; }

private:
    QString data_;
};

// The wanted contours that exist in the drawing, by number. Throws PathDataError,
// InvalidDoubleError (a number that cannot be read, in a read path or in a transform on the way)
// or FormatError (a transform function with too few numbers).
QMap<qint64, ContourGeometry> readContours(const QString& svg, const QSet<qint64>& wanted);

// A transform attribute's value as one matrix: "matrix" (six numbers), "translate" (one or two),
// "scale" (one or two) in order; any other function (rotations, skews) counts as the identity.
// None gives the identity. Throws InvalidDoubleError, or FormatError for too few numbers.
svg_contours::Matrix parseTransform(const std::optional<QStringView>& value);

// The sub-paths of one path's data that `wanted` accepts (by their index within the path, from
// 0), each with its points mapped by `matrix`. Numbers without a command at the start end the
// reading (no contours); an arc letter is skipped like any other unknown character.
using WantedSubPath = std::function<bool(qsizetype)>;
QList<std::pair<qsizetype, ContourGeometry>> readPathContours(QStringView data, const WantedSubPath& wanted,
                                                              const svg_contours::Matrix& matrix = {});

// The contour as a drawable path. Non-zero winding, the SVG default fill rule of the glyphs.
QPainterPath contourPath(const ContourGeometry& contour);

}  // namespace norvex
