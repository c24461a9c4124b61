#pragma once

// From an SVG text and its key to a picture ready to draw: the drawing is compiled by
// SvgCompiler (taking a compile made ahead under the key) and loaded from the compiled bytes.

#include "features/mushaf/data/pages/svg_picture_codec.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

namespace norvex {

// The byte source the picture loader reads: an SVG text and its key. It has no equality of its
// own, so two loads are never taken for one picture.
class CompiledSvg {
public:
    CompiledSvg(QString svgText, QString key) : svgText_(std::move(svgText)), key_(std::move(key)) {}

    const QString& svgText() const { return svgText_; }
    const QString& key() const { return key_; }
    // "CompiledSvg(" + key + ")".
    QString toString() const;

    // The compiled bytes, as SvgCompiler gives them: the loader reads that same buffer.
    QFuture<QByteArray> bytes() const;

private:
    QString svgText_;
    QString key_;
};

// The loaded picture of the text and the size of its view box.
QFuture<LoadedSvgPicture> loadCompiledSvg(const QString& svgText, const QString& key);

}  // namespace norvex
