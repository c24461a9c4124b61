// Speed of the content database: verses of one page, a whole-ayah scan, a page's word boxes,
// the first start's install and the check at every open. Uses the real database the content builder put beside the
// executable ("assets/content_db/") when it is there, else a synthetic one of the same size.
//
//   norvex_bench --benchmark_filter=Content

#include "core/assets/asset_bundle.h"
#include "core/db/content/content_install.h"
#include "core/db/content/content_queries.h"
#include "core/db/content/content_schema.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace norvex {
namespace {

constexpr qint64 kVerses = 6236;
constexpr qint64 kPages = 604;

// A synthetic database with the real row counts of ayah and word_box, written as asset parts.
QString makeSyntheticAssets(const QString& root) {
    const QString dbPath = root + QStringLiteral("/synthetic.db");
    {
        auto connection = createContentDatabaseFile(dbPath);
        connection->transaction([&] {
            for (qint64 id = 1; id <= kVerses; ++id) {
                const qint64 page = (id - 1) * kPages / kVerses + 1;
                QStringList words;
                for (int w = 0; w < 13; ++w) words.append(QStringLiteral("كَلِمَةٌ%1").arg(w));
                const QString text = words.join(QLatin1Char(' '));
                sql::insertRow(*connection,
                               AyahRow{id, id / 55 + 1, id % 55 + 1, text, text + QStringLiteral(" ١٢"), 0, text, 0,
                                       page / 21 + 1, page / 3 + 1, 1, page, page, std::nullopt, 1, 1, 1,
                                       (id - 1) * 522 / kVerses + 1, (id - 1) * 522 / kVerses + 1});
                for (qint64 w = 1; w <= 13; ++w)
                    sql::insertRow(*connection, WordBoxRow{id / 55 + 1, id % 55 + 1, w, page, 1, 2, 3, 4, 1});
            }
        });
        finishContentDatabaseFile(*connection);
    }
    QFile file(dbPath);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    QDir().mkpath(root + QStringLiteral("/assets/content_db"));
    const qsizetype partSize = 4 * 1024 * 1024;
    QStringList parts;
    for (qsizetype offset = 0, n = 0; offset < bytes.size(); offset += partSize, ++n) {
        const QString name = QStringLiteral("content.db.%1").arg(n);
        QFile part(root + QStringLiteral("/assets/content_db/") + name);
        part.open(QIODevice::WriteOnly);
        part.write(bytes.mid(offset, partSize));
        parts.append(QLatin1Char('"') + name + QLatin1Char('"'));
    }
    QFile manifest(root + QStringLiteral("/assets/content_db/manifest.json"));
    manifest.open(QIODevice::WriteOnly);
    manifest.write(QStringLiteral("{\"sha256\": \"%1\", \"parts\": [%2], \"bytes\": %3}")
                       .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()),
                            parts.join(QLatin1String(", ")))
                       .arg(bytes.size())
                       .toUtf8());
    return root;
}

struct BenchData {
    QTemporaryDir dir;
    QString assetRoot;
    QString dbPath;
    std::shared_ptr<ContentDatabase> db;
    bool real = false;
};

BenchData& data() {
    static BenchData* shared = [] {
        auto* d = new BenchData;
        const AssetBundle app = AssetBundle::forApplication();
        d->real = app.exists(kContentManifestKey);
        d->assetRoot = d->real ? app.rootDir() : makeSyntheticAssets(d->dir.path());
        d->dbPath = d->dir.filePath(QStringLiteral("support/content.db"));
        installContentDatabaseNow(AssetBundle(d->assetRoot), d->dbPath);
        d->db = ContentDatabase::forFile(d->dbPath);
        content::surahs(*d->db).waitForFinished();  // the first statement pays for the open
        return d;
    }();
    return *shared;
}

void ContentPageVerses(benchmark::State& state) {
    const ContentDatabase& db = *data().db;
    qint64 page = 1;
    for (auto _ : state) {
        auto rows = content::hafsVersesOnPage(db, u"madina1441", page).result();
        benchmark::DoNotOptimize(rows);
        page = page % kPages + 1;
    }
    state.SetLabel(data().real ? "real database" : "synthetic database");
}
BENCHMARK(ContentPageVerses)->Unit(benchmark::kMicrosecond);

void ContentWholeAyahScan(benchmark::State& state) {
    const ContentDatabase& db = *data().db;
    for (auto _ : state) {
        auto rows = content::allVerses(db).result();
        benchmark::DoNotOptimize(rows);
        if (rows.size() != kVerses) state.SkipWithError("not a full database");
    }
}
BENCHMARK(ContentWholeAyahScan)->Unit(benchmark::kMillisecond);

void ContentPageWordBoxes(benchmark::State& state) {
    const ContentDatabase& db = *data().db;
    qint64 page = 1;
    for (auto _ : state) {
        auto rows = content::pageWordBoxes(db, page).result();
        benchmark::DoNotOptimize(rows);
        page = page % kPages + 1;
    }
}
BENCHMARK(ContentPageWordBoxes)->Unit(benchmark::kMicrosecond);

void ContentFirstStartInstall(benchmark::State& state) {
    const AssetBundle assets(data().assetRoot);
    const QString target = data().dir.filePath(QStringLiteral("install/content.db"));
    for (auto _ : state) {
        QFile::remove(target + QStringLiteral(".stamp"));
        benchmark::DoNotOptimize(installContentDatabaseNow(assets, target));
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(target).size());
}
BENCHMARK(ContentFirstStartInstall)->Unit(benchmark::kMillisecond);

// The check every open of the installed copy runs ("PRAGMA quick_check" on a read-only handle),
// with the file in the page cache as on a start after the first.
void ContentOpenCheck(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(passesQuickCheck(data().dbPath));
    state.SetLabel(data().real ? "real database" : "synthetic database");
}
BENCHMARK(ContentOpenCheck)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex

int main(int argc, char** argv) {
    // Widgets are measured too (offscreen unless a platform is asked for).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
