#pragma once

// The whole edition: every page typeset, drawn, compressed and measured, its rows added to the
// content database. Results are kept in a cache outside the work tree under the SHA-256 of
// the inputs (the verses, the font) and of the builder's own source, so an unchanged build
// (a fresh clone included) copies them instead of setting the pages again.

#include "page_builder/page_geometry.h"

#include <QString>
#include <QStringList>

namespace norvex::page_builder {

struct PackOptions {
    QString baseDatabase;  // the content database without geometry (read only)
    QString database;      // written: a copy of the base with the geometry rows
    QString fontFile;
    QString pagesDir;   // receives 001.svg.xz .. 604.svg.xz
    QString sourceDir;  // the builder's source, hashed into the cache key
    QString cacheDir;   // empty: no cache
    int threads = 2;
};

struct PackResult {
    bool fromCache = false;
    QString key;
    QStringList report;
    qint64 packBytes = 0;
    qint64 svgBytes = 0;
};

// The rows of every page.
struct PackGeometry {
    QList<PageGeometry> pages;
};

// The cache folder: $NORVEX_PAGE_CACHE, else $XDG_CACHE_HOME/norvex/pages, else
// ~/.cache/norvex/pages.
QString defaultCacheDir();

// The font's SHA-256 and version, for the record.
struct FontRecord {
    QString sha256;
    QString version;
};

// Fails with a NorvexError naming what went wrong; leaves no half-written cache entry.
PackResult buildPack(const PackOptions& options);

// The `source` row that credits the layout.
SourceRow layoutSourceRow(qint64 id, const FontRecord& font, const QString& retrievedAt);

// The geometry in its cached form and back.
QByteArray geometryJson(const PackGeometry& geometry);
PackGeometry geometryFromJson(const QByteArray& json);

}  // namespace norvex::page_builder
