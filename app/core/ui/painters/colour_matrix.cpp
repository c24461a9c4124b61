/*
 * Builds two-colour tint matrices, runs images through them pixel by pixel, and remembers recent
 * results. The cached form calls the plain one only when no entry matches both the image's key and
 * the matrix.
 */
#include "core/ui/painters/colour_matrix.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace norvex {

ColourMatrix duotoneMatrix(const QColor& first, const QColor& second) {
    ColourMatrix c;
    const double f[] = {first.redF(), first.greenF(), first.blueF()};
    const double s[] = {second.redF(), second.greenF(), second.blueF()};
    for (int row = 0; row < 3; ++row) {
        // Each channel is first + luminance * (second - first). For first 0.2 and second 0.8,
        // white gives 0.6 * 255 + 0.2 * 255 = 204, which is 0.8 * 255; the weights sum to 1.
        const double d = s[row] - f[row];
        c.m[row * 5 + 0] = d * 0.2126;
        c.m[row * 5 + 1] = d * 0.7152;
        c.m[row * 5 + 2] = d * 0.0722;
        c.m[row * 5 + 3] = 0;
        c.m[row * 5 + 4] = f[row] * 255;
    }
    c.m[15] = 0, c.m[16] = 0, c.m[17] = 0, c.m[18] = 1, c.m[19] = 0;
    return c;
}

QImage applyColourMatrix(const QImage& image, const ColourMatrix& matrix) {
    // Premultiplied channels already carry alpha, so the offset column would be wrong for
    // translucent pixels; hence straight ARGB here and premultiplied only on return.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const auto& m = matrix.m;
    const auto channel = [](double v) { return int(std::clamp(std::lround(v), 0L, 255L)); };
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            const double in[] = {double(qRed(p)), double(qGreen(p)), double(qBlue(p)), double(qAlpha(p))};
            int v[4];
            for (int row = 0; row < 4; ++row) {
                const double* r = &m[row * 5];
                v[row] = channel(r[0] * in[0] + r[1] * in[1] + r[2] * in[2] + r[3] * in[3] + r[4]);
            }
            line[x] = qRgba(v[0], v[1], v[2], v[3]);
        }
    }
    out.setDevicePixelRatio(image.devicePixelRatio());
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage colourFiltered(const QImage& image, const ColourMatrix& matrix) {
    struct Entry {
        qint64 key;
        ColourMatrix matrix;
        QImage image;
    };
    // Ordered from least to most recently used: a hit moves to the end, so trimming from the front
    // drops the entry unused the longest.
    static QList<Entry> cache;
    for (qsizetype i = 0; i < cache.size(); ++i) {
        if (cache[i].key == image.cacheKey() && cache[i].matrix == matrix) {
            cache.move(i, cache.size() - 1);
            return cache.last().image;
        }
    }
    QImage filtered = applyColourMatrix(image, matrix);
    cache.append({image.cacheKey(), matrix, filtered});
    while (cache.size() > 16) cache.removeFirst();
    return filtered;
}

}  // namespace norvex
