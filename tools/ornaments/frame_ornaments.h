#pragma once

// The six ornaments of the illuminated page frame (our own design): a corner piece, the
// horizontal and vertical edge bands (each repeats along its length without a seam), the
// cartouche and margin rosettes, and a repeatable mosaic tile of geometric illumination. Gold
// and lapis on transparency, outlined in a dark brown, so the art tint's duotone turns them
// into a look's dark and light colours by their luminance.

#include <QImage>
#include <QList>
#include <QString>

#include <utility>

// (file name, picture) of each ornament, in the frame's order.
QList<std::pair<QString, QImage>> frameOrnaments();
