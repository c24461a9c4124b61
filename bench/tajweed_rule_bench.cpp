// Speed of the tajweed rule page's text work over the whole real text (the content database the
// build makes, or NORVEX_CONTENT_DB): the shown tokens and colour runs of every verse as if a rule
// coloured the first letter of every word (the most a rule's list can ask of it), and the parse
// of a place's letters text of 40 items.
//
//   norvex_bench --benchmark_filter=TajweedRule

#include "bench_content.h"
#include "core/db/content/content_queries.h"
#include "features/mushaf/data/tajweed/tajweed_places.h"
#include "features/share_image/domain/share_text_runs.h"
#include "features/tafsir/presentation/tajweed/place_tile.h"

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

const QList<AyahRow>* allVerseRows() {
    static const QList<AyahRow>* rows = []() -> const QList<AyahRow>* {
        if (!QFileInfo::exists(benchContentDatabasePath())) return nullptr;
        auto db = ContentDatabase::forFile(benchContentDatabasePath());
        auto* loaded = new QList<AyahRow>(content::allVerses(*db).result());
        db->close().waitForFinished();
        return loaded;
    }();
    return rows;
}

void TajweedRuleRunsAllVerses(benchmark::State& state) {
    const QList<AyahRow>* rows = allVerseRows();
    if (!rows) {
        state.SkipWithError("no content database");
        return;
    }
    QList<QList<TajweedLetterMark>> marks;
    for (const AyahRow& row : *rows) {
        QList<TajweedLetterMark> verse;
        for (qint64 w = 1; w <= countWords(row.displayText, true); ++w) verse.append({w, 0, false});
        marks.append(verse);
    }
    const QColor colour(0x8E, 0x1B, 0x1B), marker(0x1B, 0x5E, 0x20);
    qint64 runs = 0;
    for (auto _ : state) {
        runs = 0;
        for (qsizetype i = 0; i < rows->size(); ++i) {
            const AyahRow& row = (*rows)[i];
            const TajweedPlace place{
                .surah = row.surah, .ayah = row.number, .text = row.displayText, .letters = marks[i]};
            const QList<ShareTajweedLetter> letters = placeLetters(place, colour);
            for (const PlaceToken& token : shownPlaceTokens(place.text, place.letters))
                runs += colourRuns(token.text, token.verseEnd, token.firstWord, letters, marker).size();
        }
        benchmark::DoNotOptimize(runs);
    }
    state.counters["verses"] = double(rows->size());
    state.counters["runs"] = double(runs);
}
BENCHMARK(TajweedRuleRunsAllVerses)->Unit(benchmark::kMillisecond);

void TajweedRuleLetters40(benchmark::State& state) {
    QStringList items;
    for (int i = 1; i <= 40; ++i)
        items << QStringLiteral("%1:%2:%3")
                     .arg(i)
                     .arg(i % 5)
                     .arg(i % 7 ? QStringLiteral("letter") : QStringLiteral("marks"));
    const QString text = items.join(QLatin1Char(' '));
    for (auto _ : state) benchmark::DoNotOptimize(parseTajweedLetters(text));
}
BENCHMARK(TajweedRuleLetters40)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex
