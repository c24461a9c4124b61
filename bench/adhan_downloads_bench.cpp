// Speed of the adhan recordings' bookkeeping: a pack's state among 500 downloader records, the
// digest list of a megabyte, and the installed sizes of 15 packs on a warm disk cache.
//
//   norvex_bench --benchmark_filter=Adhan

#include "core/downloads/background_downloads.h"
#include "core/downloads/file_downloader.h"
#include "core/net/qt_http_client.h"
#include "features/prayer/data/adhan_catalog.h"
#include "features/prayer/data/adhan_catalog_mirror.h"
#include "features/prayer/services/adhan_downloads.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

// 13 muezzins with the salawat and the dua: 15 packs, 41 files.
AdhanCatalog benchCatalogue() {
    AdhanCatalog catalog;
    for (int i = 0; i < 13; ++i) {
        const QString id = QStringLiteral("voice_") + QChar(u'a' + i);
        catalog.muezzins.append({id, id, id});
    }
    catalog.salawat = AdhanExtra{QStringLiteral("one"), QStringLiteral("one"), QStringLiteral("one")};
    catalog.dua = AdhanExtra{QStringLiteral("two"), QStringLiteral("two"), QStringLiteral("two")};
    return catalog;
}

QString digestOf(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

struct Downloads {
    Downloads()
        : downloader(std::make_shared<FileDownloader>(client, dir.path(), dir.filePath(QStringLiteral("t.json")))),
          downloads(downloader),
          adhan(downloads, AdhanDownloads::Services{.supportDir = dir.path()}) {}
    QTemporaryDir dir;
    QtHttpClient client;
    std::shared_ptr<FileDownloader> downloader;
    BackgroundDownloads downloads;
    AdhanDownloads adhan;
};

// Every file of every pack queued (the downloader is not started, so nothing is fetched), and
// the rest of the 500 records other groups' tasks.
void BM_AdhanStateOf500Records(benchmark::State& state) {
    const ScopedAdhanCatalog catalog(benchCatalogue());
    Downloads d;
    (void)d.downloads.start();
    int records = 0;
    for (const QString& pack : AdhanCatalog::current().packIds())
        for (const QString& file : AdhanCatalog::current().filesOf(pack)) {
            d.downloads.enqueue(AdhanDownloads::taskFor(pack, file, digestOf(file), {}, false));
            ++records;
        }
    for (int i = records; i < 500; ++i) {
        DownloadTask task;
        task.taskId = QStringLiteral("rec-%1").arg(i);
        task.url = QUrl(QStringLiteral("http://127.0.0.1:9/%1.mp3").arg(i));
        task.filename = task.taskId + QStringLiteral(".mp3");
        task.directory = QStringLiteral("recitation-downloads");
        task.group = QStringLiteral("adhan-download");  // ours by group, not by its metadata
        d.downloads.enqueue(task);
    }
    const bool changed = state.range(0) == 1;
    int i = 0;
    for (auto _ : state) {
        if (changed) {
            // A change replaces the records: the index is built again.
            state.PauseTiming();
            if (i % 2 == 0)
                d.downloads.pause(QStringLiteral("rec-499"));
            else
                d.downloads.resume(QStringLiteral("rec-499"));
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(d.adhan.stateOf(QStringLiteral("voice_") + QChar(u'a' + (i++ % 13))));
    }
}
BENCHMARK(BM_AdhanStateOf500Records)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_AdhanDigestListOfAMegabyte(benchmark::State& state) {
    QString list;
    for (int i = 0; list.size() < 1024 * 1024; ++i)
        list += digestOf(QString::number(i)) + QStringLiteral("  voice_%1/full_%2.m4a\n").arg(i % 13).arg(i);
    for (auto _ : state) benchmark::DoNotOptimize(parseAdhanDigestList(list));
    state.SetBytesProcessed(state.iterations() * list.size());
}
BENCHMARK(BM_AdhanDigestListOfAMegabyte)->Unit(benchmark::kMillisecond);

void BM_AdhanRefresh15Packs(benchmark::State& state) {
    const ScopedAdhanCatalog catalog(benchCatalogue());
    Downloads d;
    for (const QString& pack : AdhanCatalog::current().packIds())
        for (const QString& file : AdhanCatalog::current().filesOf(pack)) {
            const QString path = d.adhan.fileFor(pack, file);
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile out(path);
            out.open(QIODevice::WriteOnly);
            out.write(QByteArray(4096, 'x'));
        }
    for (auto _ : state) benchmark::DoNotOptimize(d.adhan.refresh());
}
BENCHMARK(BM_AdhanRefresh15Packs)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex
