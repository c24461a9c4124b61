/*
 * Redraws a few Hafs pages as the pictures of two page packs and computes the database rows that
 * describe them. readHafs collects what the providers know about one page, an Affine places it in
 * the target picture, and that same Affine then drives both render and the rows, which is what
 * keeps boxes and ink aligned. The Shamarly rows gather in a ShamarlyRows across pages, while the
 * 1405 rows go partly into ayahinfo.db and partly into the content database. The source database
 * is left as it was: buildImageFixture copies it last and swaps the rows in the copy.
 */
#include "image_fixture.h"

#include "core/quran/verse_key.h"  // before the provider container

#include "core/assets/asset_bundle.h"
#include "core/db/content/content_database.h"
#include "core/db/glyph/glyph_tables.h"
#include "core/db/sql/row_ops.h"
#include "core/db/sql/sqlite_connection.h"
#include "core/errors/errors.h"
#include "core/theme/theme_registry.h"
#include "features/mushaf/data/frame_info.h"
#include "features/mushaf/data/image_pages/image_page_loaders.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/page_word_boxes.h"
#include "features/mushaf/data/pages/page_store.h"
#include "features/mushaf/data/pages/svg_page_geometry.h"
#include "features/mushaf/domain/verse_polygons.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/presentation/widgets/layout/strip_layout.h"
#include "features/mushaf/presentation/widgets/layout/vector_page_layout.h"
#include "features/mushaf/presentation/widgets/page/verse_records.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

using namespace norvex;

namespace {

// Turns an asynchronous answer into a plain value by running the calling thread's events until the
// future finishes, so answers that arrive through the event loop can get in. After 60 seconds
// without an answer it throws instead of hanging.
template <typename T>
T wait(QFuture<T> future) {
    QDeadlineTimer deadline(60000);
    while (!future.isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!future.isFinished()) throw StateError(QStringLiteral("a query did not answer"));
    // A failure stored in the future is thrown again here, so callers see a failed query as an
    // exception.
    return future.result();
}

// Hafs view-box units to picture pixels: a uniform scale and an offset.
struct Affine {
    // A point p lands on (ox + s * p.x, oy + s * p.y). The defaults leave points where they are.
    double s = 1, ox = 0, oy = 0;
    QPointF map(QPointF p) const { return {ox + s * p.x(), oy + s * p.y()}; }
    QRectF map(const QRectF& r) const { return QRectF(map(r.topLeft()), map(r.bottomRight())); }
    double y(double v) const { return oy + s * v; }
    // The rectangle `from` fitted into `into`, centred.
    static Affine fit(const QRectF& from, const QRectF& into) {
        // The smaller of the two ratios wins, so the whole of `from` fits and the other direction
        // keeps spare room. A 100 × 200 rectangle put into 300 × 400 gets min(3, 2) = 2 and
        // becomes 200 × 400, with 50 free on the left and right.
        const double s = std::min(into.width() / from.width(), into.height() / from.height());
        return {s, into.center().x() - s * from.center().x(), into.center().y() - s * from.center().y()};
    }
};

// A rectangle in whole picture pixels, as the database rows store it: left, top, right, bottom.
struct Box {
    qint64 x0, y0, x1, y1;
};
Box box(const QRectF& r) {
    // Edges round outwards, so the box never cuts into the shape: 10.2 to 30.1 becomes 10 to 31.
    return {qint64(std::floor(r.left())), qint64(std::floor(r.top())), qint64(std::ceil(r.right())),
            qint64(std::ceil(r.bottom()))};
}

// Everything one Hafs page contributes, in view-box units (345 × 550) and not yet scaled. The
// frame is absent when the provider has none for the page, so its users test it first.
struct HafsPage {
    int page = 0;
    QString svg;
    SvgPageGeometry geometry;
    PageLineBands bands;
    QList<VerseRecord> records;
    WordBoxes words;
    std::optional<FrameInfo> frame;
    // Pages 1 and 2 are the opening pages. Their lines come from the verse rectangles, not from
    // the 15-line grid, and the code branches on this throughout.
    bool opening() const { return page < 3; }
};

HafsPage readHafs(ProviderContainer& c, int page) {
    HafsPage h;
    h.page = page;
    h.svg = wait(c.read(pageStoreProvider)->svg(page));
    h.geometry = wait(c.read(svgPageGeometryProvider(page)));
    // The bands need the geometry's cuts, and the verse records on the next line need the bands,
    // so these steps keep their order.
    h.bands = PageLineBands{QRectF(0, 0, 345, 550), h.geometry.cuts, h.geometry.firstCentre, h.geometry.pitch};
    h.records = verseRecords(h.geometry.polygons, h.bands, h.opening());
    h.words = wait(c.read(pageWordBoxesProvider(page)));
    h.frame = wait(c.read(frameInfoProvider(page)));
    return h;
}

// Draws the page over `ground`, which may be transparent. The painter gets the translation before
// the scale, so a view-box point ends up exactly where Affine::map puts it; swapping the two calls
// would scale the offset as well and move the ink away from the recorded boxes.
QImage render(const HafsPage& h, QSize size, const Affine& a, const QColor& ground) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    QSvgRenderer renderer(h.svg.toUtf8());
    if (!renderer.isValid()) throw FormatError(QStringLiteral("page %1 did not draw").arg(h.page));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(a.ox, a.oy);
    p.scale(a.s, a.s);
    renderer.render(&p, QRectF(0, 0, 345, 550));
    return image;
}

// The lines of an opening page: rows of its verse rectangles, top to bottom.
QList<QRectF> openingRows(const HafsPage& h) {
    QList<QRectF> rects;
    for (const VerseRecord& r : h.records) rects += r.rects;
    // The position in the sorted list serves as the line number in lineOf and in the line rows,
    // hence the sort by top edge.
    QList<QRectF> rows = rowsOf(rects);
    std::sort(rows.begin(), rows.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    return rows;
}

// Index of the row whose centre is closest to y. A tie keeps the earlier row, and an empty list
// gives 0.
int nearestRow(const QList<QRectF>& rows, double y) {
    int best = 0;
    for (int i = 1; i < rows.size(); ++i)
        if (std::abs(rows[i].center().y() - y) < std::abs(rows[best].center().y() - y)) best = i;
    return best;
}

// Zero-based line of a rectangle, judged by its vertical centre, so a tall shape that reaches into
// a neighbouring line still counts for one line. `rows` matters on opening pages alone.
int lineOf(const HafsPage& h, const QList<QRectF>& rows, const QRectF& r) {
    return h.opening() ? nearestRow(rows, r.center().y()) : h.bands.lineOf(r.center().y());
}

// The rows of all Shamarly pages, one list per table, held back until the content database has
// been copied and cleared.
struct ShamarlyRows {
    QList<ShamarlyPageRow> pages;
    QList<ShamarlyLineRow> lines;
    QList<ShamarlyVerseBoxRow> boxes;
    QList<ShamarlyMarkerRow> markers;
    QList<ShamarlyOverflowRow> overflows;
    QList<ShamarlyWordBoxRow> words;
    QList<ShamarlyCatchwordRow> catchwords;
};

// Appends the rows of one page. `a` must be the transform the picture was rendered with, and
// `page` is the Shamarly number, not the Hafs page it was drawn from.
void addShamarly(ShamarlyRows& out, int page, const HafsPage& h, const Affine& a, const QString& kind) {
    const QList<QRectF> rows = openingRows(h);
    if (h.opening()) {
        const double first = a.map(rows.first()).center().y();
        // The pitch is the distance between the first two row centres, with 80 as the stand-by for
        // a single row. Centres at 400 and 480 give a pitch of 80 and a stored first position of
        // 400 + 0.2 * 80 = 416. An opening page must have at least one row, since the first is
        // read directly.
        const double pitch = rows.size() > 1 ? a.map(rows[1]).center().y() - first : 80;
        out.pages.append({page, kind, rows.size(), first + 0.2 * pitch, pitch});
        for (int i = 0; i < rows.size(); ++i) {
            const QRectF r = a.map(rows[i]);
            out.lines.append(
                {page, i, QStringLiteral("text"), std::nullopt, qint64(r.top() - 6), qint64(r.bottom() + 6)});
        }
    } else {
        // The pitch is a distance, so it is scaled without the offset; the first centre is a
        // position and goes through a.y.
        const double pitch = a.s * h.geometry.pitch;
        out.pages.append({page, kind, 15, a.y(h.geometry.firstCentre) + 0.2 * pitch, pitch});
        QHash<qint64, qint64> bannerSurah;
        if (h.frame)
            for (const SurahBanner& b : h.frame->banners) bannerSurah.insert(b.line, b.surah);
        for (int i = 0; i < 15; ++i) {
            QString lineKind = QStringLiteral("text");
            std::optional<qint64> surah;
            // A banner takes precedence over a basmala on the same line. Header lines alone carry
            // a surah number; the others store null.
            if (bannerSurah.contains(i)) {
                lineKind = QStringLiteral("header");
                surah = bannerSurah.value(i);
            } else if (h.frame && h.frame->basmalaLines.contains(i)) {
                lineKind = QStringLiteral("basmala");
            }
            out.lines.append({page, i, lineKind, surah, qint64(std::lround(a.y(h.bands.bandTop(i)))),
                              qint64(std::lround(a.y(h.bands.bandBottom(i))))});
        }
        for (const LineOverflowShape& o : h.geometry.overflows) {
            // An overflow shape is stored as the bounding box of its path, taken before scaling
            // and rounded outwards after it.
            const Box b = box(a.map(versePath(o.path).boundingRect()));
            out.overflows.append({page, o.line, b.x0, b.y0, b.x1, b.y1});
        }
    }
    for (const VerseRecord& r : h.records) {
        // Parts count from 1 within a record: a verse running over three rectangles gets parts 1,
        // 2 and 3.
        qint64 part = 0;
        for (const QRectF& rect : r.rects) {
            const Box b = box(a.map(rect));
            out.boxes.append({r.key.surah, r.key.ayah, ++part, page, lineOf(h, rows, rect), b.x0, b.y0, b.x1, b.y1});
        }
        if (r.marker) {
            const double radius = markerRadius(h.opening());
            // The record holds the marker's centre, so the square around it is built from the
            // radius, which differs between opening and other pages.
            const QRectF m(*r.marker - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
            const Box b = box(a.map(m));
            out.markers.append({r.key.surah, r.key.ayah, page, lineOf(h, rows, m), b.x0, b.y0, b.x1, b.y1});
        }
    }
    // Keys and rectangles share the index i. A word with several rectangles yields one row for
    // each.
    for (qsizetype i = 0; i < h.words.keys().size(); ++i) {
        const WordKey& key = h.words.keys()[i];
        for (const QRectF& rect : h.words.rectsAt(i)) {
            const Box b = box(a.map(rect));
            // Level 2: bounds the repository takes as a word's own (drawn, not estimated).
            out.words.append({key.surah, key.ayah, key.word, page, lineOf(h, rows, rect), b.x0, b.y0, b.x1, b.y1, 2});
        }
    }
}

// Our own illumination inside an ornate page's frame, around its text: double rules and corner
// stars in brown and gold on the paper.
void illuminate(QImage& image, const QRectF& inner) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor brown(0x5A, 0x3D, 0x1E), gold(0xB8, 0x8A, 0x3A);
    // Two rules: a gold one 6 wide at inset 12 and a brown one 3 wide at inset 26.
    for (const double inset : {12.0, 26.0}) {
        p.setPen(QPen(inset < 20 ? gold : brown, inset < 20 ? 6.0 : 3.0));
        p.drawRoundedRect(inner.adjusted(inset, inset, -inset, -inset), 18, 18);
    }
    const QRectF stars = inner.adjusted(44, 44, -44, -44);
    for (const QPointF& c : {stars.topLeft(), stars.topRight(), stars.bottomLeft(), stars.bottomRight()}) {
        QPainterPath star;
        // Sixteen vertices 22.5° apart, alternating between radius 34 and 14, make eight points.
        for (int i = 0; i < 16; ++i) {
            const double angle = M_PI * i / 8;
            const double r = i % 2 ? 14 : 34;
            const QPointF at = c + QPointF(r * std::cos(angle), r * std::sin(angle));
            i == 0 ? star.moveTo(at) : star.lineTo(at);
        }
        star.closeSubpath();
        p.fillPath(star, gold);
        p.strokePath(star, QPen(brown, 2.5));
    }
}

// A plain ornamental box over a banner line (our own; banner lines carry no ink in the pages).
void drawBanner(QImage& image, const HafsPage& h, const Affine& a) {
    if (!h.frame) return;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (const SurahBanner& b : h.frame->banners) {
        // The box is laid out in view-box units, 4 units inside the band above and below, and then
        // mapped, so it scales with the page. Half its height as corner radius rounds the ends
        // fully.
        const QRectF band = a.map(
            QRectF(QPointF(25, h.bands.bandTop(int(b.line)) + 4), QPointF(320, h.bands.bandBottom(int(b.line)) - 4)));
        p.setPen(QPen(Qt::black, 4));
        p.drawRoundedRect(band, band.height() / 2, band.height() / 2);
        p.setPen(QPen(Qt::black, 2));
        p.drawEllipse(band.center(), band.width() * 0.18, band.height() * 0.32);
    }
}

void ensure(bool ok, const QString& what) {
    if (!ok) throw StateError(what);
}

// Comes after a pack folder's files are written, so a first run that fails earlier leaves the
// folder unmarked. The content is a fixed text, which keeps repeated runs identical.
void markInstalled(const QString& folder) {
    QFile marker(QDir(folder).filePath(QStringLiteral(".installed")));
    ensure(marker.open(QIODevice::WriteOnly), QStringLiteral("cannot write ") + marker.fileName());
    marker.write("2026-01-01T00:00:00.000");
}

int findHeaderPage(ProviderContainer& c) {
    for (int page = 100; page < 300; ++page) {
        const std::optional<FrameInfo> frame = wait(c.read(frameInfoProvider(page)));
        if (!frame) continue;
        for (const SurahBanner& b : frame->banners)
            if (b.line >= 3 && b.line <= 10) return page;
    }
    throw StateError(QStringLiteral("no page with a mid-page surah header"));
}

}  // namespace

ImageFixtureSummary buildImageFixture(const QString& contentDb, const QString& outDir) {
    ensure(QFileInfo::exists(contentDb), QStringLiteral("no content database ") + contentDb);
    // An empty pack root keeps installed packs out of the readings. It is declared before the
    // container and therefore outlives it.
    QTemporaryDir emptyRoot;
    ProviderContainer c({overrideValue(themeRegistryProvider, loadThemeRegistrySync(AssetBundle::forApplication())),
                         overrideValue(contentDatabaseProvider, ContentDatabase::forFile(contentDb)),
                         overrideValue(editionProvider, MushafEdition::madina1441),
                         overrideValue(packRootProvider, emptyRoot.path())});
    ImageFixtureSummary summary;
    summary.headerSourcePage = findHeaderPage(c);

    const QString packs = QDir(outDir).filePath(QStringLiteral("packs"));
    const QString shamarlyDir = QDir(packs).filePath(pagePackSpecOf(MushafEdition::shamarly).id);
    const QString oldDir = QDir(packs).filePath(pagePackSpecOf(MushafEdition::madina1405).id);
    ensure(QDir().mkpath(shamarlyDir) && QDir().mkpath(oldDir), QStringLiteral("cannot create ") + packs);

    // Shamarly: 886 × 1377.
    const QSize shamarlySize(886, 1377);
    const QColor paper(0xF7, 0xF0, 0xDC);
    // Full height sets the scale: 1377 / 550 ≈ 2.504. The page is then about 863.8 wide, which
    // leaves about 11.1 pixels on either side.
    const Affine text{1377.0 / 550, (886 - 345 * 1377.0 / 550) / 2, 0};
    // The position in this list plus one is the Shamarly page number; the number in each pair is
    // the Hafs page to draw.
    const QList<std::pair<int, QString>> sources{{1, QStringLiteral("ornate")},
                                                 {50, QStringLiteral("text")},
                                                 {summary.headerSourcePage, QStringLiteral("text")}};
    ShamarlyRows rows;
    QList<HafsPage> read;
    QList<Affine> affines;
    for (int i = 0; i < sources.size(); ++i) {
        const int page = i + 1;
        const HafsPage h = readHafs(c, sources[i].first);
        const bool ornate = sources[i].second == u"ornate";
        const QRectF inner(95, 325, 696, 735);
        // The ornate page's text sits well inside its frame, the illumination between them.
        const Affine a =
            ornate ? Affine::fit(SvgPageGeometry::hafsOpeningFrame(), inner.adjusted(70, 70, -70, -70)) : text;
        QImage image = render(h, shamarlySize, a, ornate ? paper : QColor(Qt::transparent));
        // The decoration goes on top of the rendered page, because render fills the whole picture
        // with its ground first.
        if (ornate) illuminate(image, inner);
        drawBanner(image, h, a);
        ensure(image.save(QDir(shamarlyDir).filePath(shamarlyPictureName(page))),
               QStringLiteral("cannot write a page"));
        addShamarly(rows, page, h, a, sources[i].second);
        read.append(h);
        affines.append(a);
    }
    // The catchword of each page but the last: the next page's first word.
    for (int i = 0; i + 1 < read.size(); ++i) {
        const WordBoxes& next = read[i + 1].words;
        if (next.keys().isEmpty() || next.rectsAt(0).isEmpty()) continue;
        // The box is the word's place on the following page, under that page's own transform,
        // widened by 3 pixels and stored under page i + 1. A following page without words gives no
        // catchword.
        const Box b = box(affines[i + 1].map(next.rectsAt(0).first()).adjusted(-3, -3, 3, 3));
        rows.catchwords.append({i + 1, b.x0, b.y0, b.x1, b.y1, 1, QString()});
    }
    markInstalled(shamarlyDir);
    summary.shamarlyPages = int(sources.size());

    // 1405: 1024 wide, pages 1 to 3.
    const QSize oldSize(1024, 1640);
    // Height of one line: fifteen lines share 1594 pixels, about 106.27 each.
    const double p = 1594.0 / 15;
    QList<GlyphRow> glyphs;
    QList<LineCutRow> cuts;
    QList<OldOverflowRow> oldOverflows;
    QList<std::pair<VerseKey, int>> oldVersePages;
    qint64 glyphId = 0;
    for (int page = 1; page <= 3; ++page) {
        const HafsPage h = readHafs(c, page);
        // Scales the page so that its line pitch becomes p. The offset puts the first line's
        // centre at 8 + 0.5 * p ≈ 61.1, so the fifteen lines span 8 to 1602 of the 1640 pixels.
        const double s = p / h.geometry.pitch;
        const Affine a = h.opening() ? Affine::fit(SvgPageGeometry::hafsOpeningFrame(), QRectF(51, 6, 916, 808))
                                     : Affine{s, (1024 - 345 * s) / 2, 8 + 0.5 * p - s * h.geometry.firstCentre};
        ensure(render(h, oldSize, a, Qt::transparent).save(QDir(oldDir).filePath(oldPictureName(page))),
               QStringLiteral("cannot write a page"));
        const QList<QRectF> openRows = openingRows(h);
        // Highest word number of each verse on this page. It has to be complete before the markers
        // are written, which is why the words go first.
        QHash<VerseKey, qint64> lastWord;
        for (qsizetype i = 0; i < h.words.keys().size(); ++i) {
            const WordKey& key = h.words.keys()[i];
            lastWord[key.verse()] = std::max(lastWord.value(key.verse()), key.word);
            for (const QRectF& rect : h.words.rectsAt(i)) {
                const Box b = box(a.map(rect));
                // Glyph rows differ from the Shamarly rows: lines count from 1, and the columns
                // run x0, x1, y0, y1. The id keeps counting across the three pages.
                glyphs.append({++glyphId, page, lineOf(h, openRows, rect) + 1, key.surah, key.ayah, key.word, b.x0,
                               b.x1, b.y0, b.y1});
            }
        }
        for (const VerseRecord& r : h.records) {
            // Noted before the marker test, so a verse whose marker is not on this page still gets
            // its page.
            oldVersePages.append({r.key, page});
            if (!r.marker) continue;
            const double radius = markerRadius(h.opening());
            const QRectF m(*r.marker - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
            const Box b = box(a.map(m));
            // The marker is stored as one more word after the last: a verse with 7 words here has
            // its marker at 8.
            glyphs.append({++glyphId, page, lineOf(h, openRows, m) + 1, r.key.surah, r.key.ayah,
                           lastWord.value(r.key) + 1, b.x0, b.x1, b.y0, b.y1});
        }
        if (!h.opening()) {
            for (qsizetype gap = 0; gap < h.geometry.cuts.size(); ++gap)
                cuts.append({QStringLiteral("madina1405"), page, gap, a.y(h.geometry.cuts[gap])});
            for (const LineOverflowShape& o : h.geometry.overflows) {
                const Box b = box(a.map(versePath(o.path).boundingRect()));
                oldOverflows.append({page, o.line, b.x0, b.y0, b.x1, b.y1});
            }
        }
    }
    {
        const QString path = QDir(oldDir).filePath(QStringLiteral("ayahinfo.db"));
        // A file left by an earlier run would already hold the table, so the database starts anew.
        QFile::remove(path);
        auto glyphDb = sql::SqliteConnection::open(path);
        glyphDb->executeScript(sql::tableInfo<glyphsTableDecl>().createTableSql());
        sql::insertRows(*glyphDb, glyphs);
        glyphDb->setUserVersion(1);
    }
    markInstalled(oldDir);
    summary.oldPages = 3;

    // The content database copy with the rows of both packs.
    const QString copy = QDir(outDir).filePath(QStringLiteral("content.db"));
    // QFile::copy refuses to replace an existing file, so the earlier copy goes first.
    QFile::remove(copy);
    ensure(QFile::copy(contentDb, copy), QStringLiteral("cannot copy the content database"));
    // The copy inherits the source's permissions; a read-only source would otherwise make the
    // writes below fail.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    auto db = sql::SqliteConnection::open(copy);
    // Existing rows go before the new ones arrive, so the copy describes these pictures alone. In
    // line_cut the other editions keep their rows.
    db->executeScript(QStringLiteral(
        "DELETE FROM shamarly_page; DELETE FROM shamarly_line; DELETE FROM shamarly_verse_box; "
        "DELETE FROM shamarly_marker; DELETE FROM shamarly_line_overflow; DELETE FROM shamarly_word_box; "
        "DELETE FROM shamarly_catchword; DELETE FROM shamarly_header; DELETE FROM line_overflow_1405; "
        "DELETE FROM line_cut WHERE edition = 'madina1405';"));
    sql::insertRows(*db, rows.pages);
    sql::insertRows(*db, rows.lines);
    sql::insertRows(*db, rows.boxes);
    sql::insertRows(*db, rows.markers);
    sql::insertRows(*db, rows.overflows);
    sql::insertRows(*db, rows.words);
    sql::insertRows(*db, rows.catchwords);
    sql::insertRows(*db, cuts);
    sql::insertRows(*db, oldOverflows);
    // The verses' pages in both editions, so that word lookups by page find them.
    QStringList pages;
    // The number %1 stands twice in the statement and a single arg fills both, so start and end
    // page are equal.
    for (int i = 0; i < read.size(); ++i)
        for (const VerseRecord& r : read[i].records)
            pages << QStringLiteral(
                         "UPDATE ayah SET page_shamarly = %1, page_shamarly_end = %1 "
                         "WHERE surah = %2 AND number = %3;")
                         .arg(i + 1)
                         .arg(r.key.surah)
                         .arg(r.key.ayah);
    // Pages come in ascending order, so a verse recorded on two pages would keep the later one.
    for (const auto& [verse, page] : oldVersePages)
        pages << QStringLiteral("UPDATE ayah SET page_1405 = %1 WHERE surah = %2 AND number = %3;")
                     .arg(page)
                     .arg(verse.surah)
                     .arg(verse.ayah);
    db->executeScript(pages.join(QLatin1Char(' ')));
    return summary;
}
