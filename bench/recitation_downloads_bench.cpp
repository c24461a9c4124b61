// Speed of whole-recitation downloads: queuing the 114 surahs of a reciter with nothing on the
// device through the real downloader (a loopback server that accepts and never answers, so the
// figure is the queuing alone); one refresh of the listening page with its 114 rows (the disk and
// the records read again; nothing changed, so no row is touched); and the page made anew for
// another reciter, offscreen, the lists ready in memory.
//
//   norvex_bench --benchmark_filter='RecitationDownloads|AudioDownloadsScreen'

#include "bench_window.h"

#include "core/async/future_utils.h"
#include "core/downloads/background_downloads.h"
#include "core/downloads/file_downloader.h"
#include "core/net/qt_http_client.h"
#include "core/prefs/preference_store.h"
#include "core/settings/settings_controller.h"
#include "features/audio/data/audio_providers.h"
#include "features/audio/data/reciter_providers.h"
#include "features/audio/presentation/audio_downloads_screen.h"
#include "features/audio/presentation/reciter_picker.h"
#include "features/audio/services/background_recitations.h"
#include "features/audio/services/recitation_controller.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/packs/pack_providers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTcpServer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace norvex {
namespace {

// Each benchmark builds a local fixture, does its setup outside the timed part and then drives the
// real classes on one thread. DownloadsRun joins a downloader to the recitations' handler in its
// own folder and is made again for each iteration, while PageBench is made once per benchmark call
// and reused by the loop. Futures advance through await, which turns the event loop until they
// finish. After 20 seconds it returns without a sign of failure, so the benchmarks check the
// outcome themselves: 114 tasks queued, a last row or a picker present, an unchanged build count.
template <typename T>
void await(const QFuture<T>& future) {
    QDeadlineTimer deadline(20000);
    while (!future.isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents();
}

// The folder address must end in a slash, because file names are appended to it as they are.
ReciterRow benchReciter(quint16 port) {
    ReciterRow row;
    row.id = 7;
    row.nameAr = QStringLiteral("قارئ");
    row.nameEn = QStringLiteral("Reciter");
    row.style = QStringLiteral("murattal");
    row.folderUrl = QStringLiteral("http://127.0.0.1:%1/r7/").arg(port);
    return row;
}

// One run of the downloader over a fresh folder with the recitations' handler.
struct DownloadsRun {
    // The client is held by reference and must outlive the run. Start is awaited here, in the
    // caller's paused time, so the queuing figure leaves it out.
    explicit DownloadsRun(QtHttpClient& client) {
        DownloaderOptions options;
        options.progressIntervalMs = 0;
        downloader = std::make_shared<FileDownloader>(client, dir.path(), QDir(dir.path()).filePath("tasks.json"),
                                                      SystemClock::instance(), options);
        downloads = std::make_unique<BackgroundDownloads>(downloader);
        recitations = std::make_unique<BackgroundRecitations>(*downloads, files, nullptr);
        await(downloads->start());
    }
    // Order matters: the folder comes first because the members below use its path, and
    // destruction runs upwards, so the handler goes before the downloads it refers to and the
    // folder goes last.
    QTemporaryDir dir;
    AudioFiles files{dir.path()};
    std::shared_ptr<FileDownloader> downloader;
    std::unique_ptr<BackgroundDownloads> downloads;
    std::unique_ptr<BackgroundRecitations> recitations;
};

void RecitationDownloadsEnqueueAll(benchmark::State& state) {
    QTcpServer silent;  // connections wait in its backlog: no download ever ends
    // Port 0 lets the system choose a free port, so the reciter's address can be made only after
    // this call.
    silent.listen(QHostAddress::LocalHost, 0);
    QtHttpClient client;
    const ReciterRow reciter = benchReciter(silent.serverPort());
    const auto urlsOf = [&reciter](qint64 n) {
        // Numbers are padded to three digits: surah 7 gives 007.mp3 under the reciter's folder.
        return QList<QUrl>{QUrl(reciter.folderUrl + QStringLiteral("%1.mp3").arg(n, 3, 10, QLatin1Char('0')))};
    };
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh run per iteration starts with an empty folder; a kept one would still hold the
        // tasks and records of the iteration before.
        auto run = std::make_unique<DownloadsRun>(client);
        state.ResumeTiming();
        await(run->recitations->enqueueAll(reciter, QStringLiteral("Reciter – Murattal"), urlsOf));
        state.PauseTiming();
        // Catches a wait that ran out as well as surahs left out, since await reports neither.
        if (run->recitations->tasksOf(reciter.id).size() != 114) state.SkipWithError("not every surah was queued");
        await(run->recitations->cancelAll(reciter.id));
        run.reset();
        QCoreApplication::processEvents();
        // The clock must be running again when the iteration ends, because the next one begins by
        // pausing it.
        state.ResumeTiming();
    }
}
// The count is fixed because the library would otherwise choose it from the measured time, which
// leaves out the paused setup and cancelling.
BENCHMARK(RecitationDownloadsEnqueueAll)->Unit(benchmark::kMillisecond)->Iterations(10);

// The listening page over two reciters (half of the first one's recitation on the device), the
// lists ready in memory and a downloader with no records.
struct PageBench {
    PageBench() {
        QList<SurahRow> surahs;
        for (qint64 n = 1; n <= 114; ++n) {
            SurahRow row;
            row.id = n;
            row.nameAr = QStringLiteral("سورة %1").arg(n);
            row.nameEn = QStringLiteral("Surah %1").arg(n);
            surahs.append(row);
        }
        // Same names and address under another id; the files made below go to the first reciter's
        // folder.
        ReciterRow other = reciter;
        other.id = 8;
        const QList<ReciterRow> reciters{reciter, other};
        NorvexStyle style;
        style.id = QStringLiteral("bench");
        for (const ThemeModeId mode : allValues<ThemeModeId>()) style.modes[mode] = ModeTokens{};
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(sharedPreferencesProvider, std::make_shared<PreferenceStore>()),
            overrideValue(themeRegistryProvider, ThemeRegistry(style.id, {style})),
            overrideValue(packRootProvider, dir.path()),
            overrideFactory(fileDownloaderProvider,
                            [this](Ref&) {
                                // The factory captures this and lends out the client, so the
                                // container is declared after the folder and the client and is
                                // destroyed before them.
                                return std::make_shared<FileDownloader>(client, dir.path(),
                                                                        QDir(dir.path()).filePath("tasks.json"));
                            }),
            overrideFactory(recitationProvider, [p = player](Ref&) { return p; }),
            overrideFactory(editionProvider, [](Ref&) { return MushafEdition::madina1441; }),
            overrideFactory(surahsProvider, [surahs](Ref&) { return readyFuture(surahs); }),
            overrideFactory(allRecitersProvider, [reciters](Ref&) { return readyFuture(reciters); }),
            overrideFactory(playingReciterProvider,
                            [r = reciter](Ref&) { return QtFuture::makeReadyFuture(std::optional(r)); }),
        });
        AudioFiles& files = container->read(audioFilesProvider);
        QDir().mkpath(files.folderOf(reciter.id));
        // Odd numbers from 1 to 113 give 57 empty files of 114. They are written before the screen
        // exists, so its first look at the disk finds them.
        for (qint64 n = 1; n <= 114; n += 2) {
            QFile file(files.fileFor(reciter.id, n));
            file.open(QIODevice::WriteOnly);
        }
        window = benchWindow();
        screen = new AudioDownloadsScreen(*container, window.get());
        screen->resize(window->size());
        screen->show();
        // The last row stands for a complete page. If time runs out the constructor still returns,
        // and row 114 stays null for the caller to test.
        QDeadlineTimer deadline(20000);
        while (!screen->row(114) && !deadline.hasExpired()) QCoreApplication::processEvents();
    }
    ~PageBench() {
        // The screen was given references to the container and has the window as parent, so it is
        // deleted before both; a deleted child leaves its parent, so the window does not delete it
        // twice.
        delete screen;
        // This value lives outside the fixture and would carry the last pick into the next
        // PageBench, which the library may make when it calls a benchmark again with more
        // iterations.
        lastChosenReciterId().reset();
    }

    QTemporaryDir dir;
    QtHttpClient client;
    ReciterRow reciter = benchReciter(9);
    std::shared_ptr<RecitationController> player =
        std::make_shared<RecitationController>(std::make_shared<RecitationState>());
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    AudioDownloadsScreen* screen = nullptr;
};

void AudioDownloadsScreenRefresh(benchmark::State& state) {
    PageBench bench;
    if (!bench.screen->row(114)) {
        state.SkipWithError("the page did not show its rows");
        return;
    }
    // Taken after the page is complete, so the first build is not counted as one caused by a
    // refresh.
    const int builds = bench.screen->builds();
    for (auto _ : state) {
        bench.screen->refreshNow();
        benchmark::DoNotOptimize(bench.screen->refreshes());
    }
    if (bench.screen->builds() != builds) state.SkipWithError("the page was built again");
}
BENCHMARK(AudioDownloadsScreenRefresh)->Unit(benchmark::kMillisecond);

// Choosing the other reciter in the picker: the picker, the header and the 114 rows made anew.
void AudioDownloadsScreenNewReciter(benchmark::State& state) {
    PageBench bench;
    if (!bench.screen->picker()) {
        state.SkipWithError("the page did not show its picker");
        return;
    }
    for (auto _ : state) {
        // With two reciters, picking the one not shown alternates between them, so each iteration
        // is a real change. The loop stops right after the click, since the click may replace the
        // picker whose items are being walked.
        for (ReciterPickerItem* item : bench.screen->picker()->items())
            if (!item->shown()) {
                item->click();
                break;
            }
        // Brings the new page's work into the timed part instead of leaving it to the event loop,
        // which runs while the clock is paused.
        bench.screen->refreshNow();
        benchmark::DoNotOptimize(bench.screen->row(114));
        state.PauseTiming();
        QCoreApplication::processEvents();  // the replaced widgets go
        state.ResumeTiming();
    }
}
BENCHMARK(AudioDownloadsScreenNewReciter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
