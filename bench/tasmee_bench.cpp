// Speed of recitation checking: normalising every display word of the Quran, reading the
// expected words of a juz (verse index included), one heard word at the alignment's worst case,
// and a whole juz recited exactly. Uses the real database installed beside the executable
// ("assets/content_db/"); while it has no word boxes, a copy gets one generated box per display
// word on the verse's page.
//
//   norvex_bench --benchmark_filter=Tasmee

#include "core/assets/asset_bundle.h"
#include "core/db/content/content_install.h"
#include "core/db/content/content_queries.h"
#include "features/tasmee/data/tasmee_words_repository.h"
#include "features/tasmee/domain/tasmee_engine.h"
#include "features/tasmee/domain/tasmee_normalizer.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace norvex {
namespace {

struct TasmeeBenchData {
    QTemporaryDir dir;
    std::shared_ptr<ContentDatabase> db;
    QStringList displayWords;  // every display word, in order
    QList<ExpectedWord> juz1;
};

// Null when the real database is not installed beside the executable.
TasmeeBenchData* benchData() {
    static TasmeeBenchData* shared = []() -> TasmeeBenchData* {
        const AssetBundle app = AssetBundle::forApplication();
        if (!app.exists(kContentManifestKey)) return nullptr;
        auto* d = new TasmeeBenchData;
        const QString path = d->dir.filePath(QStringLiteral("content.db"));
        installContentDatabaseNow(app, path);
        {
            auto connection = sql::SqliteConnection::open(path, {sql::OpenMode::readWrite, false});
            const auto counted = connection->select(QStringLiteral("SELECT count(*) AS n FROM word_box"));
            if (counted.first().integer(u"n") == 0) {
                connection->transaction([&] {
                    connection->forEachRow(QStringLiteral("SELECT surah, number, page, display_text FROM ayah"), {},
                                           [&](sql::SqliteStatement& s) {
                                               AyahRow row;
                                               row.displayText = s.columnText(3);
                                               const qsizetype words = row.displayWords().size();
                                               for (qint64 w = 1; w <= words; ++w)
                                                   sql::insertRow(*connection,
                                                                  WordBoxRow{s.columnInt64(0), s.columnInt64(1), w,
                                                                             s.columnInt64(2), 0, 0, 1, 1, 1});
                                           });
                });
            }
        }
        d->db = ContentDatabase::forFile(path);
        for (const AyahRow& row : content::allVerses(*d->db).result())
            d->displayWords += splitExpectedWords(row.displayText);
        d->juz1 = TasmeeWordsRepository(d->db).wordsFor(JuzRange{1}).result();
        return d;
    }();
    return shared;
}

void TasmeeNormaliseEveryDisplayWord(benchmark::State& state) {
    TasmeeBenchData* d = benchData();
    if (!d) {
        state.SkipWithError("the content database is not installed beside the executable");
        return;
    }
    for (auto _ : state) {
        qsizetype letters = 0;
        for (const QString& word : d->displayWords) letters += normalizeForTasmee(word).size();
        benchmark::DoNotOptimize(letters);
    }
    state.SetItemsProcessed(state.iterations() * d->displayWords.size());
    state.SetLabel(std::to_string(d->displayWords.size()) + " words");
}
BENCHMARK(TasmeeNormaliseEveryDisplayWord)->Unit(benchmark::kMillisecond);

void TasmeeWordsForJuz(benchmark::State& state) {
    TasmeeBenchData* d = benchData();
    if (!d) {
        state.SkipWithError("the content database is not installed beside the executable");
        return;
    }
    for (auto _ : state) {
        const TasmeeWordsRepository repository(d->db);  // a new object reads the verse index again
        auto words = repository.wordsFor(JuzRange{1}).result();
        benchmark::DoNotOptimize(words);
    }
}
BENCHMARK(TasmeeWordsForJuz)->Unit(benchmark::kMillisecond);

// Six pending words that fit nowhere, then a seventh: the alignment runs over P = 7 heard words
// and W = 49 window words.
void TasmeeHeardWordWorstCase(benchmark::State& state) {
    TasmeeBenchData* d = benchData();
    if (!d) {
        state.SkipWithError("the content database is not installed beside the executable");
        return;
    }
    TasmeeEngineOptions options;
    TasmeeEngine prepared(d->juz1, options);
    for (const ExpectedWord& w : d->juz1.mid(0, 10)) prepared.feed({w.normalized});
    for (const char16_t* noise : {u"زخز", u"ظغظ", u"ثشث", u"خزخ", u"غظغ", u"شثش"})
        prepared.feed({QString::fromUtf16(noise)});
    const QStringList seventh{QStringLiteral(u"ززز")};
    for (auto _ : state) {
        state.PauseTiming();
        TasmeeEngine engine = prepared;
        state.ResumeTiming();
        auto events = engine.feed(seventh);
        benchmark::DoNotOptimize(events);
    }
}
BENCHMARK(TasmeeHeardWordWorstCase)->Unit(benchmark::kMicrosecond);

void TasmeeJuzRecitedExactly(benchmark::State& state) {
    TasmeeBenchData* d = benchData();
    if (!d) {
        state.SkipWithError("the content database is not installed beside the executable");
        return;
    }
    for (auto _ : state) {
        TasmeeEngine engine(d->juz1, TasmeeEngineOptions{});
        for (const ExpectedWord& w : d->juz1) engine.feed({w.normalized});
        engine.flush();
        if (!engine.isDone()) state.SkipWithError("the juz did not end");
    }
    state.SetLabel(std::to_string(d->juz1.size()) + " words");
}
BENCHMARK(TasmeeJuzRecitedExactly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
