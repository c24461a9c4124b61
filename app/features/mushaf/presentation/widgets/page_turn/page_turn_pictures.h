#pragma once

// The still pictures of a turning page: the page rendered into an image at the device pixel
// ratio, and the integer halves of that picture copied pixel for pixel.

#include <QImage>
#include <QRectF>

class QPainter;
class QWidget;

namespace norvex {

// `page` rendered at `ratio`; none while it is not laid out (never resized) or has no area, or
// when rendering fails.
QImage renderPagePicture(QWidget* page, double ratio);

// The left or right half of `picture`, c = width / 2 (integer) pixels wide, copied unscaled:
// the middle column of an odd width belongs to neither half. None without a picture.
QImage halfOf(const QImage& picture, bool left);

// Whether every pixel of `picture` is opaque (a page that paints its whole ground).
bool isOpaquePicture(const QImage& picture);

// `picture` drawn over `target`. An opaque picture drawn unscaled at full opacity is copied
// instead of blended (composition Source): the same pixels, without reading what lies beneath,
// which is most of a turn frame's memory traffic. An unscaled picture is laid down in bands of
// rows with smoothing set aside (page_turn_bands.h), so no blend goes to Qt's worker threads.
void drawPicture(QPainter& painter, const QRectF& target, const QImage& picture, bool opaque);

}  // namespace norvex
