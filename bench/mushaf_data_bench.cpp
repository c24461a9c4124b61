// Speed of the mushaf data on the built content database: the frame information of all 604
// pages through frameInfoProvider, one page's verses and the hizb and juz starts on a warm
// connection, and the load of a riwaya pack of realistic size (604 pages, 6,214 verses with
// outlines, 77,000 word boxes) in its worker while the calling thread turns its event loop.
//
//   norvex_bench --benchmark_filter=MushafData
// The content database is NORVEX_CONTENT_DB, else the build's tools/content_builder/content.db.

#include "core/json/json.h"
#include "features/mushaf/data/frame_info.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/riwaya_data.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

// An empty variable counts as unset. The fallback path starts from the executable's folder, so the
// working directory does not matter.
QString contentDbPath() {
    const QByteArray env = qgetenv("NORVEX_CONTENT_DB");
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/content_builder/content.db");
}

// The database opens on the first call and is then shared until the process ends. Benchmarks that
// run later therefore find it already in use by earlier ones.
std::shared_ptr<ContentDatabase> contentDb() {
    static const std::shared_ptr<ContentDatabase> db = ContentDatabase::forFile(contentDbPath());
    return db;
}

// Waits while turning the event loop; gives the longest gap between two turns in ms.
template <typename T>
qint64 turnUntil(const QFuture<T>& future) {
    QElapsedTimer gap;
    gap.start();
    qint64 longest = 0;
    // A turn includes the handlers it runs, so a slow callback on this thread lengthens the gap
    // just as a late return does. With nothing pending, processEvents returns at once and the loop
    // spins. A future that is already finished gives 0.
    while (!future.isFinished()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        longest = std::max(longest, gap.restart());
    }
    return longest;
}

void MushafDataFrameInfoAllPages(benchmark::State& state) {
    for (auto _ : state) {
        // A new container each round starts with no provider results from the round before, so the
        // frame information is read again. Only the database carries over.
        ProviderContainer container({overrideValue(contentDatabaseProvider, contentDb()),
                                     overrideValue(editionProvider, MushafEdition::madina1441)});
        QList<QFuture<std::optional<FrameInfo>>> pages;
        // All 604 reads are requested before the first wait, so the time covers them as one batch
        // rather than page after page.
        for (qint64 p = 1; p <= 604; ++p) pages.append(container.read(frameInfoProvider(p)));
        for (const auto& f : pages) turnUntil(f);
        benchmark::DoNotOptimize(pages.last().result());
    }
}
BENCHMARK(MushafDataFrameInfoAllPages)->Unit(benchmark::kMillisecond)->Iterations(3);

void MushafDataPageAyahsWarm(benchmark::State& state) {
    const MushafRepository repo(*contentDb(), nullptr, nullptr);
    // One untimed query first, so that opening the database does not count in the timed loop.
    repo.versesOnPage(1, MushafEdition::madina1441).waitForFinished();
    qint64 page = 1;
    for (auto _ : state) {
        auto f = repo.versesOnPage(page, MushafEdition::madina1441);
        f.waitForFinished();
        benchmark::DoNotOptimize(f.result());
        // Steps through the pages and wraps: 603 gives 604, and 604 gives 1.
        page = page % 604 + 1;
    }
}
BENCHMARK(MushafDataPageAyahsWarm)->Unit(benchmark::kMicrosecond);

void MushafDataHizbStarts(benchmark::State& state) {
    const MushafRepository repo(*contentDb(), nullptr, nullptr);
    repo.surahs().waitForFinished();
    for (auto _ : state) {
        auto f = repo.hizbStarts();
        f.waitForFinished();
        benchmark::DoNotOptimize(f.result());
    }
}
BENCHMARK(MushafDataHizbStarts)->Unit(benchmark::kMillisecond);

void MushafDataJuzStarts(benchmark::State& state) {
    const MushafRepository repo(*contentDb(), nullptr, nullptr);
    repo.surahs().waitForFinished();
    for (auto _ : state) {
        auto f = repo.juzStarts();
        f.waitForFinished();
        benchmark::DoNotOptimize(f.result());
    }
}
BENCHMARK(MushafDataJuzStarts)->Unit(benchmark::kMillisecond);

// Compresses through the external xz program, which must be on the search path. Closing the write
// channel marks the end of the input; without it xz would keep waiting for more.
QByteArray xz(const QByteArray& bytes) {
    QProcess process;
    process.start(QStringLiteral("xz"), {QStringLiteral("-z"), QStringLiteral("-c"), QStringLiteral("-6")});
    process.waitForStarted();
    process.write(bytes);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return process.readAllStandardOutput();
}

// A generated pack of the size of a real riwaya pack.
QString realisticPack() {
    // Both statics live until the process ends: the pack is written on the first call, later calls
    // only return its path, and the folder is removed at exit.
    static QTemporaryDir dir;
    static const bool written = [] {
        Json surahs = Json::array();
        for (int s = 1; s <= 114; ++s) surahs.push_back(Json::array({55, 1 + (s - 1) * 5}));
        Json verses = Json::array(), polygons = Json::array(), entries = Json::array();
        const QString word = QStringLiteral(u"ٱلْحَمْدُ");
        int made = 0;
        // The count of 6,214 ends the loops before the surahs run out: 112 surahs of 55 make
        // 6,160, and the 113th stops after 54.
        for (int s = 1; s <= 114 && made < 6214; ++s) {
            for (int a = 1; a <= 55 && made < 6214; ++a, ++made) {
                // Integer division spreads the verses evenly over the pages: verse 0 falls on page
                // 1 and verse 6213 on page 604.
                const int page = 1 + made * 604 / 6214;
                // 77000 % 6214 is 2432, so 2,432 verses get 13 words and the other 3,782 get 12:
                // 31,616 + 45,384 = 77,000.
                const int words = made < 77000 % 6214 ? 13 : 12;  // 77,000 boxes in all
                QStringList text;
                for (int w = 0; w < words; ++w) text.append(word);
                // The closing sign is one more token in the text but gets no box, so a verse of 12
                // words has 13 tokens and 12 boxes.
                text.append(QStringLiteral(u"ﰀ"));
                verses.push_back(Json::array({s, a, page, 1 + made / 208, a, a, text.join(' ').toStdString()}));
                polygons.push_back(Json::array(
                    {page, s, a,
                     "M 10.5 20.25 L 300.5 20.25 L 300.5 55.75 L 10.5 55.75 Z M 20 60 L 200 60 L 200 90 L 20 90 Z",
                     150.5, 40.25}));
                Json boxes = Json::array();
                // Boxes run from right to left, 18 wide with a gap of 2: the first spans 300 to
                // 318, the thirteenth 60 to 78.
                for (int w = 0; w < words; ++w)
                    boxes.push_back(Json::array({page, 300 - 20 * w, 20.5, 318 - 20 * w, 54.5}));
                entries.push_back(Json::array({s, a, nullptr, words, boxes}));
            }
        }
        Json cuts = Json::object();
        for (int p = 1; p <= 604; ++p) {
            Json ys = Json::array();
            // Fourteen rising values, from 44.05 to 508.8, spaced by the same 35.75 that the grid
            // entry holds.
            for (int k = 1; k <= 14; ++k) ys.push_back(8.3 + 35.75 * k);
            cuts[std::to_string(p)] = ys;
        }
        Json doc = {{"id", "bench"},           {"name_ar", "ورش"},         {"name_en", "Warsh"}, {"pages", 604},
                    {"grid", {26.175, 35.75}}, {"opening", Json::array()}, {"font", "font.ttf"}, {"surahs", surahs},
                    {"verses", verses},        {"polygons", polygons},     {"cuts", cuts}};
        // Both files are closed when the lambda returns, which flushes them before any caller gets
        // the folder.
        QFile r(QDir(dir.path()).filePath(QStringLiteral("riwaya.json.xz")));
        r.open(QIODevice::WriteOnly);
        r.write(xz(dumpJson(doc, false)));
        QFile w(QDir(dir.path()).filePath(QStringLiteral("words.json.xz")));
        w.open(QIODevice::WriteOnly);
        w.write(xz(dumpJson(Json{{"format", 1}, {"verses", entries}}, false)));
        return true;
    }();
    (void)written;
    return dir.path();
}

void MushafDataRiwayaLoad(benchmark::State& state) {
    // Generating and compressing the pack stays outside the timed loop.
    const QString folder = realisticPack();
    qint64 longestGap = 0;
    qsizetype boxes = 0;
    for (auto _ : state) {
        auto f = RiwayaData::load(folder);
        longestGap = std::max(longestGap, turnUntil(f));
        // Reset each round, so the counter reports the boxes of one load and not the sum of all
        // five. The longest gap, by contrast, is the worst over all rounds.
        boxes = 0;
        for (const WordBoxes& page : f.result()->wordBoxesByPage) boxes += page.size();
    }
    state.counters["uiGapMs"] = double(longestGap);
    state.counters["wordBoxes"] = double(boxes);
}
BENCHMARK(MushafDataRiwayaLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace norvex
