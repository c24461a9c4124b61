// Speed of pack verification and install: the streamed SHA-256 of a 215 MB download on a worker
// while the UI thread keeps turning its event loop (the longest gap between two turns is
// reported), and the install of a 604-page vector pack (digest, extraction, page checks, marker).
//
//   norvex_bench --benchmark_filter=Pack

#include "../tests/core/archive/test_archive_writer.h"
#include "core/archive/file_digest.h"
#include "core/json/json.h"
#include "features/mushaf/packs/page_pack_installer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

// One temporary folder for the whole process, created on first use. The archive and the big file
// are built once and kept in it, so they remain valid across benchmark runs until the program
// exits.
QTemporaryDir& benchDir() {
    static QTemporaryDir dir;
    return dir;
}

// Writes the file on the first call and returns the same path afterwards. The cost falls before
// the caller's timed loop.
QString bigFile() {
    static const QString path = [] {
        const QString file = QDir(benchDir().path()).filePath(QStringLiteral("big.bin"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        // The buffer can start uninitialised because the loop fills it completely: its size is a
        // multiple of the 4 bytes written per step.
        QByteArray chunk(1024 * 1024, Qt::Uninitialized);
        // The fixed seed gives the same bytes in each run, so results can be compared.
        QRandomGenerator random(7);
        for (qsizetype i = 0; i < chunk.size(); i += 4) {
            const quint32 value = random.generate();
            memcpy(chunk.data() + i, &value, 4);
        }
        for (int i = 0; i < 205; ++i) out.write(chunk);  // 215 MB = 205 MiB
        return file;
    }();
    return path;
}

void PackSha256Of215MB(benchmark::State& state) {
    const QString file = bigFile();
    // The maximum over all iterations of a run, not an average.
    qint64 longestGapMs = 0;
    for (auto _ : state) {
        QFuture<QString> digest = sha256OfFileAsync(file);
        QElapsedTimer gap;
        gap.start();
        while (!digest.isFinished()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            // `restart` returns the time since the previous turn and begins the next gap in one
            // step. The sleep below therefore counts towards the following gap, which puts about 1
            // ms under the reported value.
            longestGapMs = qMax(longestGapMs, gap.restart());
            // Gives up the processor between turns, so that polling does not compete with the
            // worker for it.
            QThread::msleep(1);
        }
        benchmark::DoNotOptimize(digest.result());
    }
    state.SetBytesProcessed(state.iterations() * QFile(file).size());
    state.counters["ui_longest_gap_ms"] = static_cast<double>(longestGapMs);
}
BENCHMARK(PackSha256Of215MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// A drawing the size of a real page: about 100 KB of path data once compressed.
QByteArray pageDrawing(int page) {
    // Seeded by the page number: pages differ from each other, but page 7 is the same in each run.
    QRandomGenerator random(static_cast<quint32>(page));
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 345 550\">";
    for (int path = 0; path < 160; ++path) {
        svg += "<path d=\"M";
        for (int point = 0; point < 120; ++point) {
            // Coordinates are drawn as hundredths: 0 to 34499 becomes 0.00 to 344.99 and 0 to
            // 54999 becomes 0.00 to 549.99, which keeps points inside the 345 by 550 view box.
            svg += QByteArray::number(random.bounded(34500) / 100.0, 'f', 2) + ' ' +
                   QByteArray::number(random.bounded(55000) / 100.0, 'f', 2) + (point % 3 == 2 ? " C" : " ");
        }
        svg += "Z\"/>";
    }
    return svg + "</svg>";
}

QString vectorPackArchive() {
    static const QString path = [] {
        QList<testing::ZipEntry> entries;
        Json files = Json::array();
        for (int page = 1; page <= 604; ++page) {
            // Padded to three digits, so page 7 becomes 007.svg.xz. The manifest entry and the zip
            // entry share this name and must agree.
            const QString name = QStringLiteral("%1.svg.xz").arg(page, 3, 10, QChar(u'0'));
            const QByteArray packed = testing::compressStream(pageDrawing(page));
            // The digest is taken over the compressed bytes as stored in the zip, not over the SVG
            // text.
            files.push_back(Json{
                {"file", name.toStdString()},
                {"xz_sha256", QCryptographicHash::hash(packed, QCryptographicHash::Sha256).toHex().toStdString()}});
            entries.append({name, packed});
        }
        // Added after the loop because it needs the digests of all 604 pages; the zip ends up with
        // 605 entries.
        entries.append({QStringLiteral("manifest.json"), dumpJson(Json{{"files", files}})});
        const QString file = QDir(benchDir().path()).filePath(QStringLiteral("pack.zip"));
        testing::writeZip(file, entries);
        return file;
    }();
    return path;
}

void PackInstallVector604Pages(benchmark::State& state) {
    const QString archive = vectorPackArchive();
    PagePackSpec spec;
    spec.id = QStringLiteral("pages-bench-v1");
    spec.format = PackFormat::svgXz;
    // Computed from the source archive before timing starts; each iteration installs a copy of the
    // same bytes, so the digest stays right.
    spec.sha256 = sha256OfFile(archive);
    const PagePackInstaller installer{QDir(benchDir().path()).filePath(QStringLiteral("packs")), spec};
    const QString download = QDir(benchDir().path()).filePath(QStringLiteral("download.zip"));
    for (auto _ : state) {
        state.PauseTiming();
        // QFile::copy refuses to overwrite an existing file, so any earlier copy is removed first.
        // Both steps are untimed.
        QFile::remove(download);
        QFile::copy(archive, download);
        state.ResumeTiming();
        QFuture<void> done = installer.install(download);
        while (!done.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The future has already finished here, so this does not block; it rethrows an exception
        // stored by the install, which the polling loop alone would not show.
        done.waitForFinished();
    }
    state.SetBytesProcessed(state.iterations() * QFile(archive).size());
    state.counters["archive_mb"] = static_cast<double>(QFile(archive).size()) / 1e6;
}
// The install runs off this thread's CPU clock while the loop polls, so wall time is measured. The
// count is fixed at three instead of being chosen by the library.
BENCHMARK(PackInstallVector604Pages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace norvex
