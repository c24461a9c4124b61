// norvex_page_builder: typesets the vector pages of the Hafs 1441 edition and adds their
// geometry to the content database.
//
//   norvex_page_builder --base content-text.db --database content.db --font AmiriQuran.ttf
//                       --pages bin/assets/pages/hafs-1441 --source tools/page_builder
//                       [--cache DIR] [--threads N] [--report FILE]
//   norvex_page_builder --verify --database content.db --pages DIR
//   norvex_page_builder --render --pages DIR --out DIR PAGE...   (PNGs on plain paper)

#include "page_builder/page_layout.h"
#include "page_builder/page_pack.h"
#include "page_builder/page_verify.h"
#include "page_builder/xz_codec.h"

#include "core/errors/errors.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>
#include <exception>

using namespace norvex;
using namespace norvex::page_builder;

namespace {

// Paints each requested page to a PNG with its empty places framed in blue. The first page that
// cannot be read or written throws, which main turns into exit code 1; pages saved before it stay
// on disk.
int render(const QString& pagesDir, const QString& outDir, const QStringList& pages) {
    QDir().mkpath(outDir);
    for (const QString& p : pages) {
        const int page = p.toInt();
        // The number is padded to three digits, so 7 reads 007.svg.xz. An argument that is not a
        // number becomes 0 and asks for 000.svg.xz.
        QFile file(QDir(pagesDir).filePath(QStringLiteral("%1.svg.xz").arg(page, 3, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::ReadOnly)) throw StateError(file.fileName() + QStringLiteral(": cannot be read"));
        const QByteArray svg = xzDecompress(file.readAll());
        const double scale = 3.0;
        // Three pixels per page unit. A new QImage is uninitialised, so the fill has to come
        // before any painting.
        QImage image(int(layout::kViewWidth * scale), int(layout::kViewHeight * scale), QImage::Format_RGB32);
        image.fill(QColor(0xfd, 0xf8, 0xec));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Pages 1 and 2 have one opening frame instead of the line grid. The boxes are painted
        // before the SVG, so the page's ink lies over them.
        if (page > 2) {
            painter.setPen(QPen(QColor(0x3a, 0x7b, 0xd5), 1.0));
            for (int line = 0; line < layout::kLines; ++line) {
                // A slot counts as drawn when the SVG holds a group with its line or basmala id.
                // The match includes the closing quote and bracket, so line-1 is not found in
                // line-12, but it also means the id must be written exactly this way by whatever
                // makes the SVG.
                const bool drawn = svg.contains("<g id=\"line-" + QByteArray::number(line) + "\">") ||
                                   svg.contains("<g id=\"basmala-" + QByteArray::number(line) + "\">");
                if (drawn) continue;
                const double c = layout::centreOf(line);
                // The box stays one unit, or three pixels, inside the slot at top and bottom, so
                // neighbouring empty slots show as separate boxes.
                painter.drawRect(QRectF(layout::kColumnLeft * scale, (c - layout::kPitch / 2 + 1) * scale,
                                        layout::kColumnWidth * scale, (layout::kPitch - 2) * scale));
            }
        } else {
            painter.setPen(QPen(QColor(0x3a, 0x7b, 0xd5), 1.0));
            painter.drawRect(QRectF(QPointF(layout::kOpeningLeft, layout::kOpeningTop) * scale,
                                    QPointF(layout::kOpeningRight, layout::kOpeningBottom) * scale));
        }
        // The SVG's view box is stretched over the whole image, so the boxes line up with the ink
        // only while that view box spans kViewWidth by kViewHeight from the origin.
        QSvgRenderer renderer(svg);
        renderer.render(&painter, QRectF(0, 0, image.width(), image.height()));
        painter.end();
        const QString out = QDir(outDir).filePath(QStringLiteral("page-%1.png").arg(page, 3, 10, QLatin1Char('0')));
        if (!image.save(out)) throw StateError(out + QStringLiteral(": cannot be written"));
    }
    return 0;
}

}  // namespace

// Runs one of three modes, with rendering tested before verifying and building as the default. It
// exits with 0 on success, 1 on an exception or a failed verification, and 2 when a build lacks a
// required option.
int main(int argc, char** argv) {
    // Must be set before the application object, which chooses its platform when constructed;
    // "offscreen" lets the tool draw without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QHash<QString, QString> options;
    QStringList rest;
    bool verify = false, renderMode = false;
    // The two mode flags stand alone, while any other --name takes the next argument as its value,
    // whatever that looks like. A repeated option keeps its last value, and what remains, such as
    // the page numbers for --render, goes to rest.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--verify")) {
            verify = true;
        } else if (args[i] == QLatin1String("--render")) {
            renderMode = true;
        } else if (args[i].startsWith(QLatin1String("--")) && i + 1 < args.size()) {
            options.insert(args[i].mid(2), args[i + 1]);
            ++i;
        } else {
            rest.append(args[i]);
        }
    }
    QTextStream out(stdout);
    try {
        if (renderMode)
            return render(options.value(QStringLiteral("pages")), options.value(QStringLiteral("out")), rest);
        if (verify) {
            // Opened read-only, so verifying cannot change the database it checks.
            auto db = sql::SqliteConnection::open(options.value(QStringLiteral("database")),
                                                  {sql::OpenMode::readOnly, false});
            const QStringList problems = verifyPack(options.value(QStringLiteral("pages")), *db);
            for (const QString& p : problems) out << p << '\n';
            out << (problems.isEmpty() ? "all 604 pages verified\n" : "verification failed\n");
            return problems.isEmpty() ? 0 : 1;
        }
        // An option that was not given reads as an empty string here, which the joint check below
        // turns into the usage text. The cache directory and thread count have defaults and so are
        // not part of that check.
        PackOptions pack;
        pack.baseDatabase = options.value(QStringLiteral("base"));
        pack.database = options.value(QStringLiteral("database"));
        pack.fontFile = options.value(QStringLiteral("font"));
        pack.pagesDir = options.value(QStringLiteral("pages"));
        pack.sourceDir = options.value(QStringLiteral("source"));
        pack.cacheDir = options.value(QStringLiteral("cache"), defaultCacheDir());
        // Text that is not a number becomes 0 and is handed to buildPack as such.
        pack.threads = options.value(QStringLiteral("threads"), QStringLiteral("2")).toInt();
        if (pack.baseDatabase.isEmpty() || pack.database.isEmpty() || pack.fontFile.isEmpty() ||
            pack.pagesDir.isEmpty() || pack.sourceDir.isEmpty()) {
            std::fputs(
                "usage: norvex_page_builder --base <db> --database <db> --font <ttf> --pages <dir> --source <dir> "
                "[--cache <dir>] [--threads <n>] [--report <file>]\n",
                stderr);
            return 2;
        }
        QElapsedTimer timer;
        timer.start();
        const PackResult result = buildPack(pack);
        // arg() fills the lowest-numbered marker left, so the nested SVG size is filled in before
        // it is inserted; a leftover %1 would otherwise swallow the key. A time of 12345 ms prints
        // as 12.3 s.
        const QString summary =
            QStringLiteral("%1 pages %2 in %3 s: %4 bytes compressed%5 (cache key %6)")
                .arg(kPageCount)
                .arg(result.fromCache ? QStringLiteral("copied from the cache") : QStringLiteral("set"))
                .arg(timer.elapsed() / 1000.0, 0, 'f', 1)
                .arg(result.packBytes)
                .arg(result.fromCache ? QString() : QStringLiteral(", %1 bytes of SVG").arg(result.svgBytes))
                .arg(result.key);
        out << "norvex_page_builder: " << summary << '\n';
        const QString reportFile = options.value(QStringLiteral("report"));
        if (!reportFile.isEmpty()) {
            // QSaveFile replaces the old report only on commit, so an interrupted write leaves
            // that one whole. The report is an extra: the exit code does not depend on it.
            QSaveFile file(reportFile);
            if (file.open(QIODevice::WriteOnly)) {
                file.write(
                    (summary + QLatin1Char('\n') + result.report.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
                file.commit();
            }
        }
        // The console gets just the report lines that hold a bracket; the full report goes to the
        // file.
        for (const QString& line : result.report)
            if (line.contains(QLatin1Char('['))) out << "  " << line << '\n';
        return 0;
    } catch (const std::exception& e) {
        // Pushes out buffered normal output first, so it appears ahead of the error message.
        out.flush();
        std::fprintf(stderr, "norvex_page_builder: %s\n", e.what());
        return 1;
    }
}
