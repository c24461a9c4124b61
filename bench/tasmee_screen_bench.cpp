// Speed of what the recitation session screen does on every controller notification for its
// page: the masks, tints, marks and spoken label of a real 15-line page of the new Madina
// mushaf (page 42, about 150 words), half recited with a few mistakes, a hint and the caret.
//
//   norvex_bench --benchmark_filter=TasmeeScreen
// The content database is NORVEX_CONTENT_DB, else the build's tools/content_builder/content.db.

#include "bench_content.h"
#include "core/async/future_utils.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/page_word_boxes.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/tasmee/data/tasmee_words_repository.h"
#include "features/tasmee/presentation/tasmee_page_interaction.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

constexpr qint64 kPage = 42;

void TasmeeScreenPageInteraction(benchmark::State& state) {
    if (!QFileInfo::exists(benchContentDatabasePath())) {
        state.SkipWithError("no content database");
        return;
    }
    const std::shared_ptr<ContentDatabase> db = ContentDatabase::forFile(benchContentDatabasePath());
    ProviderContainer container(
        {overrideValue(contentDatabaseProvider, db), overrideValue(editionProvider, MushafEdition::madina1441)});
    QFuture<WordBoxes> boxesRead = container.read(pageWordBoxesProvider(kPage));
    boxesRead.waitForFinished();
    const WordBoxes boxes = boxesRead.result();
    QFuture<QList<ExpectedWord>> wordsRead = TasmeeWordsRepository(db).wordsFor(PageRange{kPage, kPage});
    wordsRead.waitForFinished();
    const QList<ExpectedWord> words = wordsRead.result();
    const qint64 half = words.size() / 2;
    QHash<qint64, WordStatus> statuses;
    for (qint64 i = 0; i < half; ++i)
        statuses.insert(i, i % 17 == 5 ? WordStatus::wrong : i % 23 == 7 ? WordStatus::doubtful : WordStatus::correct);
    const TasmeePageState pageState{
        [&statuses](qint64 i) { return statuses.value(i, WordStatus::hidden); }, {half + 3}, half, std::nullopt, false};
    const TasmeePageColours colours{
        QColor(250, 246, 238), QColor(120, 110, 100), QColor(160, 120, 30),
        TasmeeStateColors{Qt::red, QColor(220, 120, 0), Qt::darkGreen, Qt::blue, QColor(120, 0, 160)}};
    for (auto _ : state) {
        const TasmeePageLayers layers = tasmeePageLayers(words, pageState, boxes, colours);
        PageInteraction interaction = tasmeePageInteraction(layers, colours);
        benchmark::DoNotOptimize(interaction);
    }
    state.counters["words"] = double(words.size());
    state.counters["boxes"] = double(boxes.size());
    db->close().waitForFinished();
}
BENCHMARK(TasmeeScreenPageInteraction)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex
