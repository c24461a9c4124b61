// Speed of finding verses by words, place and root over the content database the build makes
// (or NORVEX_CONTENT_DB): one words query over every verse for a table of queries drawn from the
// text itself (p99 of single runs as the counter "p99_us"), building the verse index, parsing a
// place with the 114 surah names, and the verses of a root of 1,500 words in a generated
// full-size morphology table.
//
//   norvex_bench --benchmark_filter=Search

#include "bench_content.h"
#include "core/db/content/content_queries.h"
#include "core/db/content/content_schema.h"
#include "features/search/domain/query_forms.h"
#include "features/search/domain/text_search.h"
#include "features/word_study/data/word_study_repository.h"

#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace norvex {
namespace {

struct Corpus {
    QList<AyahRow> rows;
    QList<SearchVerse> index;
    SurahNames names;
};

const Corpus* corpus() {
    static const Corpus* loaded = []() -> const Corpus* {
        if (!QFileInfo::exists(benchContentDatabasePath())) return nullptr;
        auto db = ContentDatabase::forFile(benchContentDatabasePath());
        auto* c = new Corpus;
        c->rows = content::allVerses(*db).result();
        c->index = indexVerses(c->rows);
        for (const SurahRow& surah : content::surahs(*db).result())
            c->names.insert(surah.id, {surah.nameAr, surah.nameEn});
        db->close().waitForFinished();
        return c;
    }();
    return loaded;
}

// The queries come from the text, so none is typed here: 0 the most frequent two-letter run
// inside words, 1 the most frequent word, 2 the first two words of the longest verse, 3 the
// least (by code units) of the words of more than three letters that occur once, 4 a text that
// occurs nowhere.
QString queryOf(const Corpus& c, int kind) {
    QHash<QString, int> words;
    QHash<QString, int> pairs;
    for (const SearchVerse& v : c.index)
        for (const QString& w : v.text.split(u' ')) {
            ++words[w];
            for (qsizetype i = 0; i + 2 <= w.size(); ++i) ++pairs[w.mid(i, 2)];
        }
    const auto mostFrequent = [](const QHash<QString, int>& counts) {
        return std::max_element(counts.cbegin(), counts.cend()).key();
    };
    switch (kind) {
        case 0:
            return mostFrequent(pairs);
        case 1:
            return mostFrequent(words);
        case 2: {
            const auto longest = std::max_element(c.index.cbegin(), c.index.cend(), [](const auto& a, const auto& b) {
                return a.text.size() < b.text.size();
            });
            return longest->text.section(u' ', 0, 1);
        }
        case 3: {
            // The least such word, so every run asks the same.
            QString rare;
            for (auto it = words.cbegin(); it != words.cend(); ++it)
                if (it.value() == 1 && it.key().size() > 3 && (rare.isEmpty() || it.key() < rare)) rare = it.key();
            return rare;
        }
        default:
            return QStringLiteral("zqxj");
    }
}

void SearchMatchVerses(benchmark::State& state) {
    const Corpus* c = corpus();
    if (!c) return state.SkipWithError("no content database");
    const QString query = queryOf(*c, int(state.range(0)));
    std::vector<double> micros;
    qsizetype hits = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QList<SearchHit> found = matchVerses(c->index, query);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        hits = found.size();
        benchmark::DoNotOptimize(found);
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["hits"] = double(hits);
    state.SetLabel(query.toStdString());
}
BENCHMARK(SearchMatchVerses)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void SearchBuildIndex(benchmark::State& state) {
    const Corpus* c = corpus();
    if (!c) return state.SkipWithError("no content database");
    for (auto _ : state) benchmark::DoNotOptimize(indexVerses(c->rows));
}
BENCHMARK(SearchBuildIndex)->Unit(benchmark::kMillisecond);

// A name that matches none of the 114 surahs reads every name's key: the slowest case.
void SearchParsePlace(benchmark::State& state) {
    const Corpus* c = corpus();
    if (!c) return state.SkipWithError("no content database");
    const QString query =
        state.range(0) == 0 ? QStringLiteral("zqxj 5") : c->names.last().second + QStringLiteral(" 3");
    for (auto _ : state) benchmark::DoNotOptimize(parseVerseReference(query, c->names));
}
BENCHMARK(SearchParsePlace)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

constexpr int kWordsPerVerse = 13;  // 6,236 verses of 13 words: about the Quran's 77,000 words
constexpr int kRootWords = 1500;

// Every verse, with a generated root on each word: one root on 1,500 words spread over the
// mushaf, the others cycling through 1,700 made-up roots.
std::shared_ptr<ContentDatabase> rootDatabase(const QString& path) {
    const Corpus* c = corpus();
    auto connection = createContentDatabaseFile(path);
    const QString letters = QStringLiteral(u"ابتثجحخدذرزسشصضطظعغفقكلمنهوي");
    const auto madeUp = [&](int n) {
        return QString(letters[n % 28]) + u' ' + letters[(n / 28) % 28] + u' ' + letters[(n / 784) % 28];
    };
    connection->transaction([&] {
        sql::insertRows(*connection, c->rows);
        const qint64 total = qint64(c->rows.size()) * kWordsPerVerse;
        qint64 n = 0;
        for (const AyahRow& row : c->rows)
            for (qint64 word = 1; word <= kWordsPerVerse; ++word, ++n) {
                const bool target = n * kRootWords / total != (n + 1) * kRootWords / total;
                sql::insertRow(*connection, WordRootRow{row.surah, row.number, word,
                                                        target ? QStringLiteral("target") : madeUp(int(n % 1700)),
                                                        std::nullopt, QStringLiteral("N")});
            }
    });
    finishContentDatabaseFile(*connection);
    return ContentDatabase::forFile(path);
}

void SearchRootOccurrences(benchmark::State& state) {
    if (!corpus()) return state.SkipWithError("no content database");
    QTemporaryDir dir;
    const auto db = rootDatabase(dir.filePath(QStringLiteral("roots.db")));
    const WordStudyRepository repository(*db);
    qint64 words = 0;
    for (auto _ : state) words = repository.rootOccurrences(QStringLiteral("target")).result().wordCount;
    state.counters["words"] = double(words);
    db->close().waitForFinished();
}
BENCHMARK(SearchRootOccurrences)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
