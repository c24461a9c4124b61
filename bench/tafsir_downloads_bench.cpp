// Speed of the commentary downloads list over a catalogue as large as the program's: the 34
// library packs (20 of them installed, their verse counts read once from their packs), the 8
// book packs and the English pack. Building the rows (target: at most 5 ms), and rebuilding the
// library mode's list after one keystroke of its search, laid out and painted (target: at most
// 8 ms).
//
//   norvex_bench --benchmark_filter=TafsirDownloads
//
// Titles and authors are neutral placeholders; the downloader's client never answers, so no
// request leaves the machine.

#include "../tests/features/downloads/presentation/download_fakes.h"
#include "../tests/fixtures/texts/text_pack_builder.h"
#include "bench_window.h"
#include "core/settings/settings_test_support.h"
#include "features/tafsir/data/tafsir_download_items.h"
#include "features/tafsir/data/tafsir_pack_providers.h"
#include "features/tafsir/data/text_pack_catalogue.h"
#include "features/tafsir/presentation/tafsir_downloads_section.h"
#include "features/tafsir/services/tafsir_library.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

constexpr int kInstalled = 20;

const char* const kBookWords[] = {"one", "two", "three", "four", "five", "six", "seven", "eight"};

TextPackCatalogue benchCatalogue() {
    TextPackCatalogue catalogue;
    int n = 0;
    for (const LibraryPackFacts& facts : libraryPackFacts()) {
        ++n;
        catalogue.library.append({QString::fromLatin1(facts.id), QStringLiteral("Library pack %1").arg(n),
                                  QStringLiteral("Author %1").arg(n)});
    }
    for (int place = 1; place <= bookPackFacts().size(); ++place)
        catalogue.books.append(
            {place,
             QStringLiteral("test-%1-bench-%2")
                 .arg(QLatin1String(bookPackFacts()[place - 1].kindWord), QLatin1String(kBookWords[place - 1])),
             QStringLiteral("Book pack %1").arg(place)});
    return catalogue;
}

struct Fixture {
    Fixture() {
        const QString support = QDir(root.path()).filePath(QStringLiteral("support"));
        downloader =
            std::make_shared<FileDownloader>(client, support, QDir(support).filePath(QStringLiteral("tasks.json")),
                                             SystemClock::instance(), DownloaderOptions{});
        downloader->setNotifier(&notifier);
        // No count in the catalogue: the installed packs' own counts stand in.
        QList<TafsirTextPackSpec> library = tafsirLibrarySpecs();
        for (TafsirTextPackSpec& spec : library) spec.coveredVerses.reset();
        const QString packs = packsDirOf(root.path());
        const QByteArray file = testing::tafsirPack(testing::tafsirIndex(), {{1, 1}, {1, 2}, {2, 255}}).bytes();
        for (int i = 0; i < kInstalled; ++i) {
            const QString dir = QDir(packs).filePath(library[i].id);
            QDir().mkpath(dir);
            QFile db(QDir(dir).filePath(QStringLiteral("book.db")));
            if (db.open(QIODevice::WriteOnly)) db.write(file);
            QFile marker(QDir(dir).filePath(QStringLiteral(".installed")));
            if (marker.open(QIODevice::WriteOnly)) marker.write("2026-03-01T09:00:00.000");
        }
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(themeRegistryProvider, testing::standardRegistry()),
            overrideValue(sharedPreferencesProvider, prefs), overrideValue(packRootProvider, root.path()),
            overrideValue(fileDownloaderProvider, downloader), overrideValue(tafsirLibrarySpecsProvider, library)});
        (void)container->read(backgroundPacksProvider);
        // The counts are read once, then kept while the installed packs stay as they are.
        container->read(tafsirDownloadItemsProvider);
        while (container->read(libraryVerseCountsProvider).state().size() < kInstalled)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    ~Fixture() {
        container.reset();
        downloader.reset();
    }

    ScopedTextPackCatalogue catalogue{benchCatalogue()};
    QTemporaryDir root;
    testing::StalledClient client;
    testing::RecordingNotifier notifier;
    std::shared_ptr<FileDownloader> downloader;
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    std::unique_ptr<ProviderContainer> container;
};

void BM_TafsirDownloadsItems(benchmark::State& state) {
    Fixture f;
    qsizetype rows = 0;
    for (auto _ : state) {
        f.container->invalidate(tafsirDownloadItemsProvider);
        const QList<TafsirDownloadItem>& items = f.container->read(tafsirDownloadItemsProvider);
        rows = items.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_TafsirDownloadsItems)->Unit(benchmark::kMillisecond);

// One keystroke, the search growing by a letter and losing it again. state.range(0): 0 = every
// row still matches ("pac", "pack"); 1 = the letter narrows the library to 11 of its 34 packs
// ("Author", "Author 1"), so 23 rows and their headers hide and show at each keystroke.
// state.range(1): 1 = laid out and painted (the events run), 0 = laid out only.
void BM_TafsirDownloadsLibraryKeystroke(benchmark::State& state) {
    Fixture f;
    const std::unique_ptr<QWidget> window = benchWindow();
    auto* section = new TafsirDownloadsSection(*f.container, true, {}, window.get());
    section->resize(window->size());
    section->show();
    const QString shorter = state.range(0) ? QStringLiteral("Author") : QStringLiteral("pac");
    const QString longer = state.range(0) ? QStringLiteral("Author 1") : QStringLiteral("pack");
    // Both lists made once, as a user typing back and forth has them.
    section->setSearchText(longer);
    QApplication::processEvents();
    section->setSearchText(shorter);
    QApplication::processEvents();
    bool narrow = false;
    qsizetype shown = 0;
    for (auto _ : state) {
        narrow = !narrow;
        section->setSearchText(narrow ? longer : shorter);
        if (state.range(1)) {
            QApplication::processEvents();
        } else {
            // Laid out, not painted.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        shown += section->visibleRows().size();
    }
    state.counters["rows"] = double(shown) / double(state.iterations());
}
BENCHMARK(BM_TafsirDownloadsLibraryKeystroke)->Args({0, 1})->Args({1, 1})->Args({1, 0})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
