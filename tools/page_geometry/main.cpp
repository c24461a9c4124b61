// norvex_page_geometry <content.db> <page> <out.png> [pages-dir] [scale]
//
// Draws one madina1441 page's geometry from the mushaf providers: verse rectangles (blue) and
// outlines (thin), word boxes (green), line cuts (grey), banner lines (orange) and basmala lines
// (violet), quarter marks (red dots at their verse) and verse markers (black crosses), over the
// page drawing "<pages-dir>/NNN.svg.xz" when it exists.

#include "features/mushaf/domain/verse_key.h"  // before the provider container

#include "core/archive/compressed_stream.h"
#include "core/db/content/content_database.h"
#include "features/mushaf/data/frame_info.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/page_word_boxes.h"
#include "features/mushaf/domain/verse_polygons.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

using namespace norvex;

namespace {

constexpr double kPageWidth = 345;
constexpr double kPageHeight = 550;
constexpr double kGridOrigin = 8.3;
constexpr double kGridPitch = 35.75;

template <typename T>
T wait(QFuture<T> future) {
    QDeadlineTimer deadline(30000);
    while (!future.isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    future.waitForFinished();
    return future.result();
}

QRectF lineBand(qint64 line) {
    return QRectF(0, kGridOrigin + line * kGridPitch, kPageWidth, kGridPitch);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: norvex_page_geometry <content.db> <page> <out.png> [pages-dir] [scale]\n");
        return 2;
    }
    const qint64 page = args[2].toLongLong();
    const double scale = args.size() > 5 ? args[5].toDouble() : 3.0;
    try {
        ProviderContainer container({overrideValue(contentDatabaseProvider, ContentDatabase::forFile(args[1])),
                                     overrideValue(editionProvider, MushafEdition::madina1441)});
        const MushafRepository& repo = container.read(mushafRepositoryProvider);
        const QList<AyahPolygonRow> polygons = wait(repo.ayahPolygons(page));
        const QList<double> cuts = wait(repo.lineCuts(QStringLiteral("madina1441"), page));
        const WordBoxes words = wait(container.read(pageWordBoxesProvider(page)));
        const std::optional<FrameInfo> frame = wait(container.read(frameInfoProvider(page)));

        QImage image(QSize(int(kPageWidth * scale), int(kPageHeight * scale)), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        if (args.size() > 4) {
            const QString drawing =
                QDir(args[4]).filePath(QStringLiteral("%1.svg.xz").arg(page, 3, 10, QLatin1Char('0')));
            if (QFileInfo::exists(drawing)) {
                QSvgRenderer svg(decompressFile(drawing));
                svg.render(&p, QRectF(0, 0, kPageWidth, kPageHeight));
            }
        }
        const double hair = 1.0 / scale;
        if (frame) {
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
            if (row.markerX && row.markerY) {
                p.setPen(QPen(Qt::black, hair * 2));
                const QPointF m(*row.markerX, *row.markerY);
                p.drawLine(m - QPointF(3, 3), m + QPointF(3, 3));
                p.drawLine(m - QPointF(3, -3), m + QPointF(3, -3));
            }
            if (frame) {
                for (const QuarterMark& q : frame->quarterMarks) {
                    if (q.surah != row.surah || q.ayah != row.number) continue;
                    const QList<QRectF> rects = polygonRects(row.path);
                    if (rects.isEmpty()) continue;
                    p.setBrush(Qt::red);
                    p.setPen(Qt::NoPen);
                    p.drawEllipse(QPointF(rects.first().right(), rects.first().center().y()), 3, 3);
                    p.setBrush(Qt::NoBrush);
                }
            }
        }
        p.end();
        if (!image.save(args[3])) throw NorvexError(QStringLiteral("cannot write ") + args[3]);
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
