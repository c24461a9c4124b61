#pragma once

// The fixed perspective camera of the three-dimensional bead chain: it stands at (0, 2.3, 3.1)
// and looks down at about 41.5 degrees toward (0, 0, 0.5), which lands in the middle of the
// drawing; the view's height (or 430/356 of its width, when narrower) spans 33 degrees.

#include <QPointF>
#include <QSizeF>

#include <cmath>

namespace norvex {

struct Vec3 {
    double x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};

class MisbahaCamera {
public:
    static inline const double kDist = std::sqrt(2.3 * 2.3 + 2.6 * 2.6);
    static inline const double kSinE = 2.3 / kDist;
    static inline const double kCosE = 2.6 / kDist;

    struct Projection {
        QPointF point;     // screen point, pixels
        double scale = 0;  // pixels per world unit there
        double depth = 0;
    };

    explicit MisbahaCamera(QSizeF size);

    double extent() const { return extent_; }
    QPointF center() const { return center_; }
    double focal() const { return focal_; }

    Projection project(double x, double y, double z) const;
    Projection project(const Vec3& p) const { return project(p.x, p.y, p.z); }
    // A world direction in camera axes (right, up, toward the viewer).
    static Vec3 toCamera(const Vec3& d);

private:
    double extent_;
    QPointF center_;
    double focal_;
};

}  // namespace norvex
