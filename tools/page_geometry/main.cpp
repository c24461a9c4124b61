// norvex_page_geometry <content.db> <page> <out.png> [pages-dir] [scale]
//                      [--box WxH [--fill lines|stretch|full]]
//
// Draws one madina1441 page's geometry from the mushaf providers: verse rectangles (blue) and
// outlines (thin), word boxes (green), line cuts (grey), banner lines (orange) and basmala lines
// (violet), quarter marks (red dots at their verse) and verse markers (black crosses), over the
// page drawing "<pages-dir>/NNN.svg.xz" when it exists.
//
// With --box, the page drawing (pages-dir needed) is drawn instead as the reader lays it out in
// a box of W by H pixels: through VectorPageLayout with the fill (none when not given), line by
// line in strips, with every line region outlined (even lines blue, odd lines red); one line
// "layout: strips=<0|1> scale=<s> pads=<top>,<bottom> regions=<n>" is printed.

#include "core/quran/verse_key.h"  // before the provider container

#include "core/archive/compressed_stream.h"
#include "core/db/content/content_database.h"
#include "features/mushaf/data/frame_info.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/page_word_boxes.h"
#include "features/mushaf/data/pages/svg_page_geometry.h"
#include "features/mushaf/data/pages/svg_picture_codec.h"
#include "features/mushaf/domain/verse_polygons.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/presentation/widgets/layout/vector_page_layout.h"
#include "support/await_future.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <cstdio>

using namespace norvex;

namespace {

// Page units, the coordinates that cuts, boxes and outlines are drawn in.
constexpr double kPageWidth = 345;
constexpr double kPageHeight = 550;
constexpr double kGridOrigin = 8.3;
constexpr double kGridPitch = 35.75;

// Turns a provider's future into a plain value, so the tool can run straight through; every wait
// here shares the one limit.
template <typename T>
T wait(QFuture<T> future) {
    return testing::awaitFuture(std::move(future), 30000);
}

QRectF lineBand(qint64 line) {
    return QRectF(0, kGridOrigin + line * kGridPitch, kPageWidth, kGridPitch);
}

// The number is padded to three digits, so page 42 is "042.svg.xz".
QString drawingFile(const QString& pagesDir, qint64 page) {
    return QDir(pagesDir).filePath(QStringLiteral("%1.svg.xz").arg(page, 3, 10, QLatin1Char('0')));
}

// The page as the reader lays it out in a box, every line region outlined.
int drawInBox(ProviderContainer& container, qint64 page, const QString& out, const QString& pagesDir, QSize box,
              std::optional<PageFill> fill) {
    const QString file = drawingFile(pagesDir, page);
    // The drawing is the whole subject here, so a missing file is an error; the overlay in main
    // goes on without one.
    if (!QFileInfo::exists(file)) throw NorvexError(QStringLiteral("no page drawing ") + file);
    const LoadedSvgPicture drawing = loadSvgPicture(compileSvgPicture(QString::fromUtf8(decompressFile(file))));
    const SvgPageGeometry geometry = wait(container.read(svgPageGeometryProvider(page)));
    const QRectF viewBox(QPointF(0, 0), drawing.size);
    // The clips are worked out from the same view box and geometry that the layout receives. The
    // page < 3 argument is true for the two opening pages.
    const VectorPageLayout layout(QSizeF(box), geometry, viewBox, lineClips(viewBox, geometry), fill, page < 3, false);

    QImage image(box, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A negative line stands for no single line: the drawing then gets no limiting rectangle, and
    // lineClips is not indexed.
    layout.paint(p, [&](QPainter& canvas, bool, int line) {
        // A line draws only the fills that meet its region.
        drawing.draw(canvas, line < 0 ? std::nullopt : std::optional(layout.lineClips()[line].boundingRect()));
    });
    const QList<QPainterPath>& regions = layout.lineClips();
    for (int i = 0; i < int(regions.size()); ++i) {
        // Outlines go through the layout as well, so each is drawn in the same place as its line.
        layout.drawInLine(p, i, false, [&](QPainter& canvas) {
            QPen pen(i % 2 ? QColor(220, 30, 30, 200) : QColor(20, 90, 240, 200), 1.2);
            // A cosmetic pen keeps its 1.2 pixels whatever scale the layout has set on the
            // painter.
            pen.setCosmetic(true);
            canvas.setPen(pen);
            canvas.setBrush(Qt::NoBrush);
            canvas.drawPath(regions[i]);
        });
    }
    // Painting has to end before the image is saved.
    p.end();
    if (!image.save(out)) throw NorvexError(QStringLiteral("cannot write ") + out);
    // The pads apply in strips only.
    const bool strips = layout.strips();
    std::printf("layout: strips=%d scale=%g pads=%g,%g regions=%lld\n", strips ? 1 : 0, layout.scale(),
                strips ? layout.padTop() : 0.0, strips ? layout.padBottom() : 0.0, qint64(regions.size()));
    return 0;
}

}  // namespace

// Options are picked out wherever they stand and the rest is kept in order. With the program name
// at args[0], the database is args[1], the page args[2], the output args[3], the drawings
// directory args[4] and the scale args[5]. Exit codes are 0 for success, 1 for a failure and 2 for
// wrong usage.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QStringList args;
    std::optional<QSize> box;
    std::optional<PageFill> fill;
    bool usage = false;
    const QStringList given = app.arguments();
    for (qsizetype i = 0; i < given.size(); ++i) {
        if (given[i] == QLatin1String("--box") && i + 1 < given.size()) {
            const QStringList wh = given[++i].split(QLatin1Char('x'));
            bool okW = false, okH = false;
            if (wh.size() == 2) box = QSize(wh[0].toInt(&okW), wh[1].toInt(&okH));
            // When the text does not split into two parts, okW is still false and the test stops
            // before box is dereferenced. "412x915" passes; "412" and "0x915" lead to the usage
            // text.
            usage = usage || !okW || !okH || box->isEmpty();
        } else if (given[i] == QLatin1String("--fill") && i + 1 < given.size()) {
            fill = tryFromName<PageFill>(given[++i]);
            usage = usage || !fill;
        } else {
            args.append(given[i]);
        }
    }
    // A fill means nothing without a box, and a box needs the drawings directory, hence five
    // arguments instead of four.
    if (usage || args.size() < 4 || (fill && !box) || (box && args.size() < 5)) {
        std::fprintf(stderr,
                     "usage: norvex_page_geometry <content.db> <page> <out.png> [pages-dir] [scale]\n"
                     "       norvex_page_geometry <content.db> <page> <out.png> <pages-dir> --box WxH "
                     "[--fill lines|stretch|full]\n");
        return 2;
    }
    const qint64 page = args[2].toLongLong();
    // The default of 3 gives an image of 1035 by 1650 pixels.
    const double scale = args.size() > 5 ? args[5].toDouble() : 3.0;
    try {
        // Declared before the container, so the directory is removed after the container is gone.
        QTemporaryDir packRoot;  // no packs: the bundled Hafs pages
        ProviderContainer container({overrideValue(contentDatabaseProvider, ContentDatabase::forFile(args[1])),
                                     overrideValue(editionProvider, MushafEdition::madina1441),
                                     overrideValue(packRootProvider, packRoot.path())});
        if (box) return drawInBox(container, page, args[3], args[4], *box, fill);
        const MushafRepository& repo = container.read(mushafRepositoryProvider);
        const QList<AyahPolygonRow> polygons = wait(repo.ayahPolygons(page));
        const QList<double> cuts = wait(repo.lineCuts(QStringLiteral("madina1441"), page));
        const WordBoxes words = wait(container.read(pageWordBoxesProvider(page)));
        const std::optional<FrameInfo> frame = wait(container.read(frameInfoProvider(page)));

        QImage image(QSize(int(kPageWidth * scale), int(kPageHeight * scale)), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // From here on everything is drawn in page units.
        p.scale(scale, scale);
        if (args.size() > 4) {
            const QString drawing = drawingFile(args[4], page);
            // The drawing goes in first so that the marks lie over it; without a file they stand
            // on plain white.
            if (QFileInfo::exists(drawing)) {
                QSvgRenderer svg(decompressFile(drawing));
                svg.render(&p, QRectF(0, 0, kPageWidth, kPageHeight));
            }
        }
        // One image pixel in page units, a third of a unit at scale 3, which keeps lines equally
        // thin at any scale.
        const double hair = 1.0 / scale;
        if (frame) {
            // The fills are translucent, so the drawing underneath stays visible.
            for (const SurahBanner& b : frame->banners) p.fillRect(lineBand(b.line), QColor(255, 160, 0, 60));
            for (qint64 line : frame->basmalaLines) p.fillRect(lineBand(line), QColor(150, 80, 220, 50));
        }
        p.setPen(QPen(QColor(150, 150, 150), hair));
        for (double y : cuts) p.drawLine(QPointF(0, y), QPointF(kPageWidth, y));
        p.setPen(QPen(QColor(0, 150, 0), hair));
        for (qsizetype i = 0; i < words.size(); ++i)
            for (const QRectF& r : words.rectsAt(i)) p.drawRect(r);
        for (const AyahPolygonRow& row : polygons) {
            p.setPen(QPen(QColor(0, 90, 255), hair * 2));
            for (const QRectF& r : polygonRects(row.path)) p.drawRect(r);
            p.setPen(QPen(QColor(0, 0, 120, 120), hair));
            p.drawPath(versePath(row.path));
            // The cross needs both coordinates. Its arms are the two diagonals: around (100, 200)
            // they run from (97, 197) to (103, 203) and from (97, 203) to (103, 197).
            if (row.markerX && row.markerY) {
                p.setPen(QPen(Qt::black, hair * 2));
                const QPointF m(*row.markerX, *row.markerY);
                p.drawLine(m - QPointF(3, 3), m + QPointF(3, 3));
                p.drawLine(m - QPointF(3, -3), m + QPointF(3, -3));
            }
            if (frame) {
                for (const QuarterMark& q : frame->quarterMarks) {
                    // A quarter mark is placed through its verse's outline, so one whose verse has
                    // no row on this page is not drawn.
                    if (q.surah != row.surah || q.ayah != row.number) continue;
                    const QList<QRectF> rects = polygonRects(row.path);
                    if (rects.isEmpty()) continue;
                    p.setBrush(Qt::red);
                    p.setPen(Qt::NoPen);
                    // The dot sits on the right edge of the verse's first rectangle, the side
                    // where right-to-left text begins.
                    p.drawEllipse(QPointF(rects.first().right(), rects.first().center().y()), 3, 3);
                    // Without this the rectangles and paths of the following verses would be
                    // filled red. The pen needs no such reset, as each verse sets its own.
                    p.setBrush(Qt::NoBrush);
                }
            }
        }
        p.end();
        if (!image.save(args[3])) throw NorvexError(QStringLiteral("cannot write ") + args[3]);
        // The temporary byte array behind the catchword lives until the end of this full
        // expression, so its pointer is valid during the call.
        std::printf(
            "page %lld: %lld outlines, %lld word boxes, %lld cuts, %lld banners, %lld quarter marks, catchword %s\n",
            page, qint64(polygons.size()), qint64(words.size()), qint64(cuts.size()),
            frame ? qint64(frame->banners.size()) : 0, frame ? qint64(frame->quarterMarks.size()) : 0,
            frame && frame->catchword ? frame->catchword->toUtf8().constData() : "-");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "norvex_page_geometry: %s\n", e.what());
        return 1;
    }
}
