#pragma once

// The two cuts of a vector page's drawing text and its view box. A page drawing holds its
// verse-end markers in a group opened by `<g id="ayah_markers"` followed by the text in the
// group opened by `<g id="content"`; both cuts keep what comes before the markers group. Pure
// functions over the text, also used to prepare pages ahead of showing them.

#include <QRectF>
#include <QString>

namespace norvex {

// The drawing without its markers group: the text before the markers group, then from the
// content group to the end; the whole text unchanged unless both groups are there with the
// markers group first.
QString svgWithoutMarkers(const QString& svg);

// The drawing of the markers alone: the text before the content group closed by "</svg>"; the
// whole text without a content group.
QString svgFrameOnly(const QString& svg);

// The root's viewBox (x y w h) as a rectangle; (0, 0, 345, 550) without a readable one.
QRectF svgViewBox(const QString& svg);

}  // namespace norvex
