/*
 * Loads one page of either image edition by starting the picture decode and the table queries
 * together, collecting the results in a shared Parts struct and handing them to a pure builder
 * once they are in. The builders turn rows into boxes, markers and page geometry, and append to
 * `boxes` and `boxLines` in step. The ink table is read through a single future that every 1405
 * load shares. Errors raised while a load is being set up come back as a failed future, so callers
 * handle one kind of failure.
 */
#include "features/mushaf/data/image_pages/image_page_loaders.h"

#include "core/assets/asset_bundle.h"
#include "core/async/future_utils.h"
#include "core/async/shared_future.h"
#include "core/errors/errors.h"
#include "core/json/json.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/page_word_boxes.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>

#include <algorithm>
#include <memory>

namespace norvex {

namespace {

// Three is a minimum width, not a limit: 7 gives "007", 604 stays "604", and 1000 would give
// "1000".
QString threeDigits(int page) {
    return QStringLiteral("%1").arg(page, 3, 10, QLatin1Char('0'));
}

// Groups overflow rows by line in order of first appearance, each line's rectangles in row order.
template <typename Row>
QList<LineOverflowRects> groupedOverflows(const QList<Row>& rows) {
    QList<LineOverflowRects> out;
    for (const Row& row : rows) {
        // The rows hold two corners, so the two-point constructor is needed; the four-number one
        // would take x1 and y1 as width and height. Corners (10, 20) and (110, 50) give a
        // rectangle 100 wide and 30 high.
        const QRectF rect(QPointF(row.x0, row.y0), QPointF(row.x1, row.y1));
        auto it = std::find_if(out.begin(), out.end(), [&](const LineOverflowRects& l) { return l.line == row.line; });
        if (it == out.end())
            out.append({row.line, {rect}});
        else
            it->rects.append(rect);
    }
    return out;
}

// Inserts or overwrites. A verse already listed keeps its place and takes the new rectangle, so
// the list holds a verse once; `markerOf` returns the first match and would otherwise give a stale
// one.
void putMarker(QList<std::pair<VerseKey, QRectF>>& markers, VerseKey key, const QRectF& rect) {
    for (auto& entry : markers)
        if (entry.first == key) {
            entry.second = rect;
            return;
        }
    markers.append({key, rect});
}

// Checks the shape only, not the range: "12" and "-3" pass, while an empty text, "+5" and a lone
// "-" fail. A number too large for an int passes here and is caught by the caller's toInt.
bool isDecimalInteger(const QString& text) {
    if (text.isEmpty()) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('-') && i == 0 && text.size() > 1) continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return true;
}

// The context of the loaders' followers: it lives as long as the program, and each follower is
// deleted once it has run.
QObject* loadContext() {
    return QCoreApplication::instance();
}

}  // namespace

QString shamarlyPictureName(int page) {
    return threeDigits(page) + QStringLiteral(".png");
}

QString oldPictureName(int page) {
    return QStringLiteral("p") + threeDigits(page) + QStringLiteral(".png");
}

QFuture<QImage> decodePagePicture(const QString& path) {
    // The path is captured by value because the worker may run after the caller's string is gone.
    return runAsync(nullptr, [path] {
        QImageReader reader(path);
        // Must come before read(), which checks the limit as it allocates. At 4 bytes a pixel, a
        // 4000 x 6000 scan needs about 91.6 MB and fits in 96; a 5000 x 6000 scan needs about 114
        // MB and is refused.
        reader.setAllocationLimit(kPagePictureAllocationMb);
        QImage image = reader.read();
        // QImageReader reports failure with a null image, not an exception; the throw is what
        // makes the future fail.
        if (image.isNull())
            throw FormatError(QStringLiteral("page picture %1 did not decode: %2").arg(path, reader.errorString()));
        return image;
    });
}

ImagePageData shamarlyPageData(int page, QImage picture, const std::optional<ShamarlyPageRow>& pageRow,
                               const QList<ShamarlyOverflowRow>& overflows,
                               const QList<ShamarlyVerseBoxRow>& verseBoxes, const QList<ShamarlyLineRow>& lines,
                               const QList<ShamarlyHeaderRow>& headers, const QList<ShamarlyMarkerRow>& markers) {
    // Comes first because the row is dereferenced below. Empty lists, by contrast, are accepted
    // and simply give a page without boxes or markers.
    if (!pageRow) throw StateError(QStringLiteral("No Shamarly page ") + QString::number(page));
    ImagePageData data;
    data.picture = std::move(picture);
    data.geometry = shamarlyGeometry(*pageRow, lines, headers, groupedOverflows(overflows));
    for (const ShamarlyVerseBoxRow& row : verseBoxes) {
        // Each row appends once to both lists, so index i of `boxLines` describes box i. A row
        // that is skipped must be skipped in both.
        data.boxes.append({VerseKey{row.surah, row.ayah}, QRectF(QPointF(row.x0, row.y0), QPointF(row.x1, row.y1))});
        data.boxLines.append(int(row.line));
    }
    for (const ShamarlyMarkerRow& row : markers)
        putMarker(data.markers, VerseKey{row.surah, row.ayah},
                  QRectF(QPointF(row.x0, row.y0), QPointF(row.x1, row.y1)));
    // Only the exact kind "text" counts as plain; any other value marks the page as decorated.
    data.plain = pageRow->kind == u"text";
    return data;
}

// The end marker of a verse is not given as such: it is the box of the verse's glyph with the
// greatest position. Positions 1, 3, 2 put the marker on the first glyph, move it to the second
// and leave it there.
ImagePageData oldPageData(int page, QImage picture, QList<GlyphRow> glyphs, const QList<double>& cuts,
                          const QList<OldOverflowRow>& overflows, const QHash<int, QRectF>& ink) {
    // Sorting by id makes the box order independent of the query's order. It also settles ties:
    // only a strictly greater position moves a marker, so among equal positions the lowest id
    // keeps it.
    std::sort(glyphs.begin(), glyphs.end(), [](const GlyphRow& a, const GlyphRow& b) { return a.glyphId < b.glyphId; });
    ImagePageData data;
    data.picture = std::move(picture);
    const bool opening = page < 3;
    // The contains test keeps a page without an ink entry apart from a real rectangle; value()
    // alone would give an empty QRectF for both a missing and an empty entry.
    data.geometry = oldPageGeometry(cuts, opening, groupedOverflows(overflows),
                                    ink.contains(page) ? std::optional(ink.value(page)) : std::nullopt);
    QList<std::pair<VerseKey, qint64>> highest;  // verse -> greatest position seen
    for (const GlyphRow& g : glyphs) {
        const VerseKey key{g.suraNumber, g.ayahNumber};
        const QRectF box(QPointF(g.minX, g.minY), QPointF(g.maxX, g.maxY));
        data.boxes.append({key, box});
        data.boxLines.append(int(g.lineNumber));
        auto it = std::find_if(highest.begin(), highest.end(), [&](const auto& e) { return e.first == key; });
        if (it == highest.end()) {
            highest.append({key, g.position});
            data.markers.append({key, box});
        } else if (g.position > it->second) {
            // The position must move together with the rectangle, or a later glyph with a lower
            // position could take the marker back.
            it->second = g.position;
            putMarker(data.markers, key, box);
        }
    }
    data.plain = true;
    return data;
}

QHash<int, QRectF> parseOldPageInk(const QByteArray& json) {
    QHash<int, QRectF> table;
    try {
        const Json doc = parseJson(json, QStringLiteral("old_page_ink.json"));
        if (!doc.is_object()) return {};
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const QString key = QString::fromStdString(it.key());
            // Discards the entries already collected too: a valid "1" followed by a key "x" still
            // gives the empty table.
            if (!isDecimalInteger(key)) return {};
            bool ok = false;
            const int page = key.toInt(&ok);
            if (!ok) return {};
            const Json& value = it.value();
            if (!value.is_array() || value.size() != 4) continue;
            // Tested first because get<double>() throws on a string, and the catch below would
            // then drop the whole table for one bad entry.
            if (!std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); })) continue;
            table.insert(page, QRectF(QPointF(value[0].get<double>(), value[1].get<double>()),
                                      QPointF(value[2].get<double>(), value[3].get<double>())));
        }
    } catch (const std::exception&) {
        return {};
    }
    return table;
}

// Callers share this one future, so they follow it through FutureGather; a QFuture holds one
// continuation, and a `.then` from one caller would displace another's.
QFuture<QHash<int, QRectF>> oldPageInkTable() {
    // One read per process; the failed read's empty table stays too.
    static const QFuture<QHash<int, QRectF>> table = runAsync(nullptr, [] {
        try {
            return parseOldPageInk(
                AssetBundle::forApplication().load(QStringLiteral("assets/config/old_page_ink.json")));
        } catch (const std::exception&) {
            // Swallowing the error keeps a missing ink file from failing page loads: oldPageData
            // then finds no entry and passes no ink to the geometry.
            return QHash<int, QRectF>();
        }
    });
    return table;
}

QFuture<ImagePageData> loadShamarlyPage(ProviderContainer& container, int page) {
    try {
        const MushafRepository& repo = container.read(mushafRepositoryProvider);
        const QString file =
            QDir(container.read(pageInstallerProvider).directory()).filePath(shamarlyPictureName(page));
        struct Parts {
            QImage picture;
            std::optional<ShamarlyPageRow> page;
            QList<ShamarlyOverflowRow> overflows;
            QList<ShamarlyVerseBoxRow> boxes;
            QList<ShamarlyLineRow> lines;
            QList<ShamarlyHeaderRow> headers;
            QList<ShamarlyMarkerRow> markers;
        };
        // Each callback holds a reference to the struct, so it outlives this function's return.
        // Each writes a field of its own, so the order in which results arrive does not matter.
        auto parts = std::make_shared<Parts>();
        FutureGather gather(loadContext());
        gather.add(decodePagePicture(file), [parts](const QImage& v) { parts->picture = v; });
        gather.add(repo.shamarlyPage(page), [parts](const std::optional<ShamarlyPageRow>& v) { parts->page = v; });
        gather.add(repo.shamarlyLineOverflows(page),
                   [parts](const QList<ShamarlyOverflowRow>& v) { parts->overflows = v; });
        gather.add(repo.shamarlyVerseBoxes(page), [parts](const QList<ShamarlyVerseBoxRow>& v) { parts->boxes = v; });
        gather.add(repo.shamarlyLines(page), [parts](const QList<ShamarlyLineRow>& v) { parts->lines = v; });
        gather.add(repo.shamarlyHeaders(page), [parts](const QList<ShamarlyHeaderRow>& v) { parts->headers = v; });
        gather.add(repo.shamarlyMarkers(page), [parts](const QList<ShamarlyMarkerRow>& v) { parts->markers = v; });
        return gather.finish([parts, page] {
            return shamarlyPageData(page, parts->picture, parts->page, parts->overflows, parts->boxes, parts->lines,
                                    parts->headers, parts->markers);
        });
    } catch (...) {
        return failedFuture<ImagePageData>(std::current_exception());
    }
}

QFuture<ImagePageData> loadOldPage(ProviderContainer& container, int page) {
    try {
        const MushafRepository& repo = container.read(mushafRepositoryProvider);
        const QString file = QDir(container.read(pageInstallerProvider).directory()).filePath(oldPictureName(page));
        const std::shared_ptr<AyahInfoDatabase> glyphDb = container.read(ayahInfoDatabaseProvider);
        struct Parts {
            QImage picture;
            QList<GlyphRow> glyphs;
            QList<double> cuts;
            QList<OldOverflowRow> overflows;
            QHash<int, QRectF> ink;
        };
        auto parts = std::make_shared<Parts>();
        FutureGather gather(loadContext());
        gather.add(oldPageInkTable(), [parts](const QHash<int, QRectF>& v) { parts->ink = v; });
        gather.add(decodePagePicture(file), [parts](const QImage& v) { parts->picture = v; });
        // Without a glyph database the load goes on: `glyphs` stays empty and the page gets its
        // picture and geometry but no boxes or markers.
        if (glyphDb) gather.add(glyphDb->page(page), [parts](const QList<GlyphRow>& v) { parts->glyphs = v; });
        gather.add(repo.lineCuts(QStringLiteral("madina1405"), page),
                   [parts](const QList<double>& v) { parts->cuts = v; });
        gather.add(repo.oldLineOverflows(page), [parts](const QList<OldOverflowRow>& v) { parts->overflows = v; });
        return gather.finish([parts, page] {
            return oldPageData(page, parts->picture, parts->glyphs, parts->cuts, parts->overflows, parts->ink);
        });
    } catch (...) {
        return failedFuture<ImagePageData>(std::current_exception());
    }
}

}  // namespace norvex
