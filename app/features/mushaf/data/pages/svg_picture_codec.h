#pragma once

// The compiled form of an SVG drawing and its loader. Compiling renders the drawing once with
// QSvgRenderer into a recording paint engine of ours that keeps every filled path, mapped by
// the transform in force, with its solid colour and its bounds: the fill list. A page drawn
// from that list can draw one line's paths alone (a clip skips nothing of a recorded QPicture,
// so fifteen clipped strips would replay the whole page fifteen times). A drawing that needs
// anything else (strokes, gradients or patterns, clips, text, images, opacity, other blend
// modes) is recorded into a QPicture instead and is always drawn whole. Text is found in the
// document itself: QPainter hands it to a paint engine of ours as filled paths.
//
// The bytes are a short header with the view box size, then either the fill list or
// QPicture::data(). Both forms draw the view box with its top-left corner at (0, 0), in
// view-box units.
//
// A drawing holding an <image> element, or a reference (href, url()) that is not a fragment
// of the same document ("#..."), is refused before Qt Svg could read the file it names:
// drawings of downloaded packs come from outside.
//
// Both routines are plain functions over values and run on any thread.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPicture>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

namespace norvex {

// One filled path of a drawing, in view-box units.
struct SvgFill {
    QPainterPath path;  // carries its fill rule
    QColor colour;      // solid, possibly translucent
    QRectF bounds;      // of `path`
};

// A compiled drawing made ready to draw.
struct LoadedSvgPicture {
    enum class Form { fills, picture };

    Form form = Form::fills;
    QList<SvgFill> fills;  // the fill form: every fill in drawing order
    QPicture picture;      // the picture form
    QSizeF size;           // the view box size

    // Draws the drawing in view-box units. With a region (view-box units), the fill form draws
    // only the fills whose bounds meet it; the picture form ignores the region and draws whole.
    void draw(QPainter& painter, const std::optional<QRectF>& region = std::nullopt) const;
};

// The compiled bytes of an SVG text. A text that QSvgRenderer rejects, or that holds an image
// or an outside reference, fails with FormatError "could not compile an SVG".
QByteArray compileSvgPicture(const QString& svgText);

// The drawing of compiled bytes. Bytes that are not a compiled drawing fail with FormatError.
LoadedSvgPicture loadSvgPicture(const QByteArray& compiled);

}  // namespace norvex
