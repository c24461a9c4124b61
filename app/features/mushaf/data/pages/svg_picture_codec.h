#pragma once

// The compiled form of an SVG drawing and its loader. Compiling renders the drawing with
// QSvgRenderer into a QPicture (a recorded drawing that replays without parsing SVG again);
// the bytes are a short header with the view box size followed by QPicture::data(). The
// picture draws the view box with its top-left corner at (0, 0), in view-box units.
//
// Both routines are plain functions over values and run on any thread.

#include <QByteArray>
#include <QPicture>
#include <QSizeF>
#include <QString>

namespace norvex {

// A compiled drawing made ready to draw: the picture and the size of its view box.
struct LoadedSvgPicture {
    QPicture picture;
    QSizeF size;
};

// The compiled bytes of an SVG text. A text that QSvgRenderer rejects fails with FormatError
// "could not compile an SVG".
QByteArray compileSvgPicture(const QString& svgText);

// The picture of compiled bytes. Bytes that are not a compiled picture fail with FormatError.
LoadedSvgPicture loadSvgPicture(const QByteArray& compiled);

}  // namespace norvex
