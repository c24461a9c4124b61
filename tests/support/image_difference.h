#pragma once

// Comparing two drawings of one size, pixel by pixel.

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace norvex::testing {

// The most any channel (alpha included) of two images of one size differs by.
inline int largestChannelDifference(const QImage& a, const QImage& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return most;
}

}  // namespace norvex::testing
