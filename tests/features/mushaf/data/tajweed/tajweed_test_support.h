#pragma once

// The real drawings the tajweed tests run over: the build's bundled Hafs pages.

#include "core/archive/compressed_stream.h"
#include "core/util/strict_utf8.h"
#include "features/mushaf/data/pages/page_store.h"
#include "tools/page_builder/page_fixture.h"

#include <QDir>

namespace norvex::testing {

// The SVG text of a bundled page, decoded as the page store decodes it.
inline QString bundledPageDrawing(qint64 page) {
    const QString file = QDir(builtPagesDir()).filePath(PageStore::fileNameOf(page));
    return decodeUtf8Strict(decompressFile(file), file);
}

// The drawing without its verse-marker group: the text the verse contours are counted in.
inline QString contentLayerOf(const QString& svg) {
    const qsizetype markers = svg.indexOf(QLatin1String("<g id=\"ayah_markers\">"));
    const qsizetype content = svg.indexOf(QLatin1String("<g id=\"content\">"));
    if (markers < 0 || content < markers) return svg;
    return svg.left(markers) + svg.mid(content);
}

}  // namespace norvex::testing
