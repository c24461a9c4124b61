// Speed of the search screen's results over the built content database: showing the words
// results of its most frequent word (every verse that holds it; 300 cards, only those in view
// built, then one paint), and one meaning results list of 50 cards with their verses and matched
// texts (the first edition's texts of surah 2), built as the screen builds it, then one paint.
//
//   norvex_bench --benchmark_filter=SearchScreen

#include "bench_content.h"
#include "bench_window.h"
#include "core/db/content/content_queries.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "features/search/presentation/live_line.h"
#include "features/search/presentation/meaning_results.h"
#include "features/search/presentation/result_list.h"
#include "features/search/presentation/search_results.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace norvex {
namespace {

// Reads the built database once into one shared snapshot and closes it, so that both benchmarks
// fill a ResultList from memory and no query falls inside the timing. Each benchmark puts a list
// in a bench window and handles the pending events. Each round then sets the entries, repaints
// and, with the clock paused, carries out the deferred deletes. Both stop with an error when there
// is no QApplication or no snapshot.
struct SearchBenchData {
    QList<SearchVerse> index;
    QHash<VerseKey, AyahRow> verses;
    QList<SurahRow> surahs;
    QList<CommentaryEditionRow> editions;
    QList<CommentaryRow> texts;  // the first edition's, surah 2
    QString word;
    QList<SearchHit> hits;
};

// The lambda runs on the first call and later calls return the same pointer, which lives until the
// program ends. A null for a missing database is kept just the same, so callers must check for it.
const SearchBenchData* searchBenchData() {
    static const SearchBenchData* data = []() -> const SearchBenchData* {
        if (!QFileInfo::exists(benchContentDatabasePath())) return nullptr;
        registerBundledFonts(AssetBundle(QCoreApplication::applicationDirPath()));
        auto db = ContentDatabase::forFile(benchContentDatabasePath());
        auto* loaded = new SearchBenchData;
        const QList<AyahRow> rows = content::allVerses(*db).result();
        for (const AyahRow& row : rows) loaded->verses.insert(VerseKey{row.surah, row.number}, row);
        loaded->index = indexVerses(rows);
        loaded->surahs = content::surahs(*db).result();
        loaded->editions = content::commentaryEditions(*db).result();
        // With no edition, texts stays empty, and the size check in the meaning benchmark then
        // skips it.
        if (!loaded->editions.isEmpty())
            loaded->texts = content::surahCommentaries(*db, 2, {loaded->editions.first().sourceId}).result();
        db->close().waitForFinished();
        // The word found in the most verses.
        QHash<QString, int> verseCounts;
        for (const SearchVerse& verse : std::as_const(loaded->index)) {
            QStringList words = verse.text.split(u' ');
            // Counts verses, not occurrences: "ab cd ab" adds one to "ab", where without this it
            // would add two.
            words.removeDuplicates();
            for (const QString& word : std::as_const(words))
                if (word.size() >= 2) ++verseCounts[word];
        }
        int best = 0;
        // On a tie the word met first wins. QHash keeps no fixed order, so which of two equally
        // frequent words is taken is not fixed either.
        for (auto it = verseCounts.cbegin(); it != verseCounts.cend(); ++it)
            if (it.value() > best) best = it.value(), loaded->word = it.key();
        loaded->hits = searchText(loaded->index, loaded->word, WholeMushaf{});
        return loaded;
    }();
    return data;
}

// Outside a running event loop processEvents does not carry out deleteLater, so those events are
// sent by name first. Otherwise widgets released that way would pile up from round to round.
void drainDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void SearchScreenWordsResults(benchmark::State& state) {
    const SearchBenchData* data = searchBenchData();
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !data) {
        state.SkipWithError("needs a QApplication and the built content.db");
        return;
    }
    // The window owns the layout, the list and, through the list, both lines, so the plain
    // pointers below are freed with it.
    auto window = benchWindow();
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    auto* list = new ResultList(window.get());
    column->addWidget(list);
    auto* summary = new LiveLine({}, mutedLineStyle, list);
    auto* more = new LiveLine({}, mutedLineStyle, list);
    // Handles what is already pending, so that it is not charged to the first round.
    QCoreApplication::processEvents();
    const AppLocalizations& l10n = AppLocalizations::of(*list);
    ResultInputs inputs;
    inputs.hits = data->hits;
    inputs.verses = std::make_shared<const QHash<VerseKey, AyahRow>>(data->verses);
    inputs.surahs = std::make_shared<const QList<SurahRow>>(data->surahs);
    for (auto _ : state) {
        list->setEntries(resultEntries(l10n, inputs, SearchMode::words, summary, more, [](qint64, qint64) {}));
        // Paints before returning, whereas update() would only post an event and leave the
        // painting outside the timed part.
        list->repaint();
        state.PauseTiming();
        drainDeletes();
        state.ResumeTiming();
    }
    state.counters["hits"] = double(data->hits.size());
    state.counters["built"] = double(list->built().size());
}

void SearchScreenMeaningList(benchmark::State& state) {
    const SearchBenchData* data = searchBenchData();
    // At least 50 texts make texts[i] valid below, and also editions.first(), as texts is filled
    // only when there is an edition.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !data || data->texts.size() < 50) {
        state.SkipWithError("needs a QApplication and the built content.db with a translation of surah 2");
        return;
    }
    auto window = benchWindow();
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    auto* list = new ResultList(window.get());
    column->addWidget(list);
    QList<std::pair<MeaningHit, MeaningCardParts>> cards;
    const CommentaryEditionRow edition = data->editions.first();
    for (int i = 0; i < 50; ++i) {
        const CommentaryRow& text = data->texts[i];
        MeaningCardParts parts{.surahName = data->surahs[1].nameAr,
                               .verse = data->verses.value(VerseKey{text.surah, text.ayah}),
                               .edition = edition,
                               .matchedText = text.body};
        // Scores fall from 1.0 to 0.51, so the cards stand in descending order like ranked hits.
        cards.append({MeaningHit{text.surah, text.ayah, text.sourceId, 1.0 - i / 100.0}, parts});
    }
    QCoreApplication::processEvents();
    for (auto _ : state) {
        // As the meaning results make their list: one entry a hit, built when in view.
        QList<ResultList::Entry> entries;
        for (const auto& [hit, parts] : cards)
            entries.append({.build = [hit, parts](QWidget* parent) -> QWidget* {
                                // The lambda holds its own copies of the hit and parts, and the
                                // card belongs to the parent it is given.
                                return new MeaningResultCard(hit, parts, {}, parent);
                            },
                            .estimate = 160});
        list->setEntries(entries);
        list->repaint();
        state.PauseTiming();
        drainDeletes();
        state.ResumeTiming();
    }
    state.counters["built"] = double(list->built().size());
}

BENCHMARK(SearchScreenWordsResults)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(SearchScreenMeaningList)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
}  // namespace norvex
