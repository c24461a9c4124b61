/*
 * Turns world points into screen pixels by moving them into the camera's axes and dividing by
 * their depth.
 */
#include "features/tasbih/presentation/styles/misbaha_camera.h"

#include <algorithm>

namespace norvex {

MisbahaCamera::MisbahaCamera(QSizeF size)
    : extent_(std::min(size.height(), size.width() * 1.2078651685393258)),
      center_(size.width() / 2, size.height() / 2),
      focal_(extent_ / 2 / std::tan(0.2879793265790644)) {}

MisbahaCamera::Projection MisbahaCamera::project(double x, double y, double z) const {
    const double yc = y - 2.3;
    const double zc = z - 3.1;
    // Must stay above zero, as the scale divides by it; the point looked at, (0, 0, 0.5), has
    // depth kDist, about 3.47.
    const double depth = -(yc * kSinE + zc * kCosE);
    const double scale = focal_ / depth;
    return {center_ + QPointF(x * scale, -(yc * kCosE - zc * kSinE) * scale), scale, depth};
}

Vec3 MisbahaCamera::toCamera(const Vec3& d) {
    return {d.x, d.y * kCosE - d.z * kSinE, d.y * kSinE + d.z * kCosE};
}

}  // namespace norvex
